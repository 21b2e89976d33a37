// CComboBox: drop-down lists. With CBS_SORT, AddString puts the entry at its place
// by a case-insensitive comparison; InsertString always puts it where it is told.
// Indexes count from 0; CB_ERR (-1) means "none" or a failure.
#pragma once

#include "platform/wnd.h"

class CComboBox : public CWnd {
public:
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // The first entry from start + 1 on (wrapping) whose text equals text, ignoring case.
    int FindStringExact(int start, LPCTSTR text) const;
};
