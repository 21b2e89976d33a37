// Message boxes through the test seam, owned by the thread's active window.
#include "platform/msgbox.h"

#include "seams.h"
#include "window_registry.h"

using namespace zo::platform;

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    // Owned by the window the user works in: the main window may be none at all.
    return seams::showMessageBox(0, CString(text), CString(AfxGetAppName()), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type, helpId);
}
