// PropertyPane: zohost's property panel window, a top-level window that holds one
// part's property dialog as its child, fills its client area with it and so passes
// every resize on to the dialog's layout.
#pragma once

#include <cstdint>

#include "host/ZoPartDlg.h"
#include "platform/afx.h"

namespace zohost {

class PropertyPane : public CWnd {
public:
    // Makes dialog the pane's content and sizes the pane around it.
    void setDialog(CZoPartDlg* dialog);
    CZoPartDlg* dialog() const { return m_dialog; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CZoPartDlg* m_dialog = nullptr;  // deletes itself with its window
};

// The window layer's pre-translation of a message for window and the windows it
// lies in (a dialog's keys); true when one of them consumed it.
bool preTranslateForWindows(std::uintptr_t window, unsigned message, std::uintptr_t wParam, long lParam);

}  // namespace zohost
