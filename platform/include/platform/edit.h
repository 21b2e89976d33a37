// CEdit: single- and multi-line edit controls.
#pragma once

#include "platform/wnd.h"

class CEdit : public CWnd {
public:
    // A read-only edit stays enabled: it can take the focus, but the user cannot type.
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    bool isReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
};
