// CEdit over the backend.
#include "platform/edit.h"

#include "window_registry.h"

using namespace zo::platform;

// Switches an edit control's read-only state through the backend, failing without a window.
BOOL CEdit::SetReadOnly(BOOL readOnly) {
    if (!m_hWnd) return FALSE;
    backend().editSetReadOnly(idOf(this), readOnly != FALSE);
    return TRUE;
}
