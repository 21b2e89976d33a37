// The login button's property panel.
#include "parts/loginbutton/ZoPartWpLoginButtonDlg.h"

#include "parts/common/PropertyPanelLook.h"
#include "parts/loginbutton/ZoPartWpLoginButton.h"
#include "resources/resource.h"

// Runs a panel that consists of a coloured header. The constructor prepares colour and brush and
// then creates the window; layout and OnCtlColor leave the band's place and the header's colours
// to the helpers shared by the property panels.
BEGIN_MESSAGE_MAP(CZoPartWpLoginButtonDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CZoPartWpLoginButtonDlg::CZoPartWpLoginButtonDlg(CZoPartWpLoginButton* part, CWnd* parent)
    : CZoPartDlg(part, IDD_LOGINBUTTON_PROPERTIES, parent, -1), m_headerColour(PropertyPanelLook::HEADER_COLOUR) {
    // The brush exists before the window, which may ask for its colours while it is
    // being made.
    m_headerBrush.CreateSolidBrush(m_headerColour);
    // When this fails the object exists without a window, which the dialog factory detects through
    // GetSafeHwnd and answers by deleting it.
    Create(IDD_LOGINBUTTON_PROPERTIES, parent);
}

CZoPartWpLoginButtonDlg::~CZoPartWpLoginButtonDlg() = default;

void CZoPartWpLoginButtonDlg::DoDataExchange(CDataExchange* dx) { CZoPartDlg::DoDataExchange(dx); }

BOOL CZoPartWpLoginButtonDlg::OnInitDialog() {
    CZoPartDlg::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CZoPartWpLoginButtonDlg::refresh() {}

void CZoPartWpLoginButtonDlg::layout(int dx, int /*dy: the panel does not grow downwards*/, BOOL repaint) {
    if (dx != 0) {
        for (int id : {IDC_HEADER_CAPTION, IDC_HEADER_BAND})
            if (CWnd* item = GetDlgItem(id)) _resizeDlgItems(item, dx, true, true, repaint);
    }
    // Runs after the loop, also when dx is 0, and so has the last word: the band ends at full
    // client width and fixed height.
    PropertyPanelLook::placeHeaderBand(*this, repaint);
    if (repaint) Invalidate(TRUE);
}

HBRUSH CZoPartWpLoginButtonDlg::OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) {
    // The base class is asked first because its brush is the answer for everything but the
    // caption.
    const HBRUSH base = CZoPartDlg::OnCtlColor(dc, control, ctlType);
    return PropertyPanelLook::headerControlColour(*this, dc, control, ctlType, m_headerColour, base);
}
