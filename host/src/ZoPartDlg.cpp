// The property-panel base.
#include "host/ZoPartDlg.h"

// Only WM_SIZE and WM_CTLCOLOR are routed through this map; the other handlers below override
// base-class functions.
BEGIN_MESSAGE_MAP(CZoPartDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CZoPartDlg::CZoPartDlg(CZoPart* part, UINT templateId, CWnd* parent, int number)
    : CDialog(templateId, parent), m_part(part), m_number(number) {}

void CZoPartDlg::refresh() {}
// OnSize passes the change in width and height here, not the new size; this version moves nothing.
void CZoPartDlg::layout(int, int, BOOL) {}

BOOL CZoPartDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // These are the sizes against which OnSize measures its first change.
    m_lastWidth = client.Width();
    m_lastHeight = client.Height();
    return TRUE;
}

void CZoPartDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

BOOL CZoPartDlg::PreTranslateMessage(MSG* msg) {
    // Ctrl+Z and Ctrl+Y without Shift skip CDialog's keyboard handling and get only the CWnd step.
    // The high bit of GetKeyState tells that a key is down.
    if (msg->message == WM_KEYDOWN && (msg->wParam == 'Z' || msg->wParam == 'Y') && (GetKeyState(VK_CONTROL) & 0x8000) &&
        !(GetKeyState(VK_SHIFT) & 0x8000))
        return CWnd::PreTranslateMessage(msg);
    return CDialog::PreTranslateMessage(msg);
}

bool CZoPartDlg::isEditFocused() const {
    CWnd* focus = CWnd::GetFocus();
    // Only a direct child of the panel counts, and the cast tests the C++ object rather than the
    // window class.
    return focus && focus->GetParent() == this && dynamic_cast<CEdit*>(focus) != nullptr;
}

// A panel is not a modal dialog: Enter and Escape leave it as it is.
void CZoPartDlg::OnOK() {}
void CZoPartDlg::OnCancel() {}

// The panel frees itself once its window is gone, so it must be created with new and not used
// after its window is destroyed.
void CZoPartDlg::PostNcDestroy() { delete this; }

void CZoPartDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_lastWidth < 0) return;  // before initialisation
    const int dx = cx - m_lastWidth;
    const int dy = cy - m_lastHeight;
    // Stored before layout runs, so a size message arriving meanwhile is measured from the new
    // size. Going from 300x200 to 320x200 calls layout(20, 0, TRUE).
    m_lastWidth = cx;
    m_lastHeight = cy;
    if (dx != 0 || dy != 0) layout(dx, dy, TRUE);
}

HBRUSH CZoPartDlg::OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) { return CDialog::OnCtlColor(dc, control, ctlType); }

void CZoPartDlg::_resizeDlgItems(CWnd* item, int delta, bool horizontal, bool stretch, BOOL repaint) {
    if (!item || !item->m_hWnd) return;
    CRect r;
    item->GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates, while MoveWindow takes a child's place in its
    // parent's client coordinates.
    ScreenToClient(&r);
    if (horizontal) {
        // Stretching moves only the far edge: with delta 20, a right edge at 100 goes to 120 and
        // the left edge stays.
        if (stretch) r.right += delta;
        else r.OffsetRect(delta, 0);
    } else {
        if (stretch) r.bottom += delta;
        else r.OffsetRect(0, delta);
    }
    item->MoveWindow(&r, repaint);
}
