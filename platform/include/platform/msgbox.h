// Message boxes: the text, an optional caption (AfxGetAppName without one) and the
// MB_ flags; the answer is IDOK, IDYES, IDNO or IDCANCEL. The box is owned by the
// thread's active window, which it disables until it is answered.
#pragma once

#include "platform/wnd.h"

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text of string id from the resource chain.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);
