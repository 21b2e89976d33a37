// CButton: push buttons, check boxes and radio buttons.
#pragma once

#include "platform/wnd.h"

class CButton : public CWnd {
public:
    // BST_CHECKED or BST_UNCHECKED.
    int GetCheck() const;
    void SetCheck(int check);
};
