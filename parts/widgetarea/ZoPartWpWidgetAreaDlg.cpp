// The widget area's property panel.
#include "parts/widgetarea/ZoPartWpWidgetAreaDlg.h"

#include "host/ZoEditBracket.h"
#include "parts/common/PropertyPanelLook.h"
#include "parts/widgetarea/ZoPartWpWidgetArea.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CZoPartWpWidgetAreaDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_EN_UPDATE(IDC_WIDGETAREA_NAME, &CZoPartWpWidgetAreaDlg::OnNameUpdate)
END_MESSAGE_MAP()

CZoPartWpWidgetAreaDlg::CZoPartWpWidgetAreaDlg(CZoPartWpWidgetArea* part, CWnd* parent)
    : CZoPartDlg(part, IDD_WIDGETAREA_PROPERTIES, parent, -1), m_headerColour(PropertyPanelLook::HEADER_COLOUR) {
    // The brush exists before the window, which may ask for its colours while it is
    // being made.
    m_headerBrush.CreateSolidBrush(m_headerColour);
    Create(IDD_WIDGETAREA_PROPERTIES, parent);
}

CZoPartWpWidgetAreaDlg::~CZoPartWpWidgetAreaDlg() = default;

CZoPartWpWidgetArea* CZoPartWpWidgetAreaDlg::widgetArea() const {
    // The factory of CZoPartWpWidgetArea is the only maker of this panel.
    return static_cast<CZoPartWpWidgetArea*>(getPart());
}

void CZoPartWpWidgetAreaDlg::DoDataExchange(CDataExchange* dx) {
    CZoPartDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_WIDGETAREA_NAME, m_name);
    DDX_Control(dx, IDC_WIDGETAREA_NAME, m_nameEdit);
}

BOOL CZoPartWpWidgetAreaDlg::OnInitDialog() {
    CZoPartDlg::OnInitDialog();
    m_reload = true;
    loadName();
    return TRUE;
}

void CZoPartWpWidgetAreaDlg::loadName() {
    if (CZoPartWpWidgetArea* part = widgetArea()) m_name = part->getWidgetAreaName();
    showName();
}

void CZoPartWpWidgetAreaDlg::showName() {
    const bool wasShowing = m_showingName;
    m_showingName = true;
    UpdateData(FALSE);
    m_showingName = wasShowing;
}

void CZoPartWpWidgetAreaDlg::OnNameUpdate() {
    CZoPartWpWidgetArea* part = widgetArea();
    // Opening the panel or a refresh would otherwise store the name it just read
    // (creating the name element for a new widget area) as an edit of the part.
    if (!part || m_showingName) return;
    m_nameEdit.GetWindowText(m_name);
    CZoEditBracket bracket(*part);
    m_reload = false;  // the next refresh comes from this change: keep the text as typed
    part->setWidgetAreaName(m_name);
    showName();
}

void CZoPartWpWidgetAreaDlg::refresh() {
    if (m_reload) loadName();
    showName();
    m_reload = true;
    // Disabling and re-enabling the main window hands the keyboard back to the panel.
    if (CWnd* main = AfxGetMainWnd()) {
        main->EnableWindow(FALSE);
        main->EnableWindow(TRUE);
    }
    m_nameEdit.SetFocus();
}

void CZoPartWpWidgetAreaDlg::layout(int dx, int /*dy: the panel does not grow downwards*/, BOOL repaint) {
    if (dx != 0) {
        for (int id : {IDC_HEADER_CAPTION, IDC_HEADER_BAND, IDC_WIDGETAREA_NAME})
            if (CWnd* item = GetDlgItem(id)) _resizeDlgItems(item, dx, true, true, repaint);
    }
    PropertyPanelLook::placeHeaderBand(*this, repaint);
    if (repaint) Invalidate(TRUE);
}

HBRUSH CZoPartWpWidgetAreaDlg::OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) {
    const HBRUSH base = CZoPartDlg::OnCtlColor(dc, control, ctlType);
    return PropertyPanelLook::headerControlColour(*this, dc, control, ctlType, m_headerColour, base);
}

BOOL CZoPartWpWidgetAreaDlg::PreTranslateMessage(MSG* msg) {
    if (PropertyPanelLook::isUndoRedoKey(*msg)) return CWnd::PreTranslateMessage(msg);
    return CDialog::PreTranslateMessage(msg);
}
