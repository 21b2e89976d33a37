// CListCtrl: list views in report view. With LVS_SORTASCENDING, InsertItem puts a
// row before the first row whose text compares greater or equal (the index passed
// is ignored). Item data is a pointer-sized value the dialog owns.
#pragma once

#include "platform/wnd.h"

class CListCtrl : public CWnd {
public:
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int GetColumnWidth(int column) const;
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD style);

    int InsertItem(int index, LPCTSTR text);
    int InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    // The next item after start (-1: from the first) that has the LVNI_ flags.
    int GetNextItem(int start, int flags) const;
    int GetItemCount() const;
    int GetSelectedCount() const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    BOOL EnsureVisible(int item, BOOL partialOk);
};
