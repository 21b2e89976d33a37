// zohost's property panel window.
#include "session/property_pane.h"

namespace zohost {

// Fits the window around a part's dialog once, then stretches the dialog over the client area on
// each resize. A separate function offers a message to a window and its ancestors before normal
// dispatch.
BEGIN_MESSAGE_MAP(PropertyPane, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void PropertyPane::setDialog(CZoPartDlg* dialog) {
    m_dialog = dialog;
    if (!dialog) return;
    CRect dialogRect, paneRect, client;
    dialog->GetWindowRect(&dialogRect);
    GetWindowRect(&paneRect);
    GetClientRect(&client);
    // The pane's frame around a client area of the dialog's size.
    const int width = dialogRect.Width() + paneRect.Width() - client.Width();
    // The difference between window and client size is the frame: a dialog 300 high in a pane of
    // 240 with a client of 200 gives 340.
    const int height = dialogRect.Height() + paneRect.Height() - client.Height();
    MoveWindow(paneRect.left, paneRect.top, width, height, TRUE);
    dialog->MoveWindow(0, 0, dialogRect.Width(), dialogRect.Height(), TRUE);
    dialog->ShowWindow(SW_SHOW);
}

void PropertyPane::OnSize(UINT /*type*/, int cx, int cy) {
    // A resize can arrive before setDialog has stored a dialog.
    if (m_dialog && m_dialog->GetSafeHwnd()) m_dialog->MoveWindow(0, 0, cx, cy, TRUE);
}

bool preTranslateForWindows(std::uintptr_t window, unsigned message, std::uintptr_t wParam, long lParam) {
    MSG msg;
    msg.hwnd = reinterpret_cast<HWND>(window);
    msg.message = message;
    msg.wParam = static_cast<WPARAM>(wParam);
    msg.lParam = lParam;
    for (CWnd* w = CWnd::FromHandle(msg.hwnd); w; w = w->GetParent()) {
        // FromHandle may return a temporary wrapper without the program's overrides, so only a
        // permanently attached object is asked, innermost window first.
        if (CWnd* own = CWnd::FromHandlePermanent(w->GetSafeHwnd()))
            if (own->PreTranslateMessage(&msg)) return true;
    }
    return false;
}

}  // namespace zohost
