// CSpinButtonCtrl: up-down controls. With UDS_SETBUDDYINT the buddy (the control
// before it, with UDS_AUTOBUDDY) shows the position as a decimal number.
#pragma once

#include "platform/wnd.h"

class CSpinButtonCtrl : public CWnd {
public:
    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    int SetPos32(int pos);
    int GetPos32() const;
    CWnd* GetBuddy() const;
};
