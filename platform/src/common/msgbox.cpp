// Message boxes through the test seam.
#include "platform/msgbox.h"

#include "seams.h"
#include "window_registry.h"

using namespace zo::platform;

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    return seams::showMessageBox(idOf(AfxGetMainWnd()), CString(text), CString(AfxGetAppName()), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type, helpId);
}
