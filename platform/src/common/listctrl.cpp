// CListCtrl over the backend.
#include "platform/listctrl.h"

#include "window_registry.h"

using namespace zo::platform;

// Forwards list-control operations to the backend, naming the list by the id that idOf gives for
// this object. Nothing about the items is stored here, so each call works on the backend's current
// list. Null texts go on as empty strings, and the backend's yes-or-no answers become TRUE or
// FALSE.
int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int) {
    return backend().listInsertColumn(idOf(this), column, heading ? heading : u"", format, width);
}
int CListCtrl::GetColumnWidth(int column) const { return backend().listColumnWidth(idOf(this), column); }
DWORD CListCtrl::GetExtendedStyle() const { return backend().listExtendedStyle(idOf(this)); }
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    return backend().listSetExtendedStyle(idOf(this), static_cast<std::uint32_t>(style));
}

// LVIF_TEXT marks only the text as given, so the zero state, mask and parameter are mere fillers.
int CListCtrl::InsertItem(int index, LPCTSTR text) {
    return backend().listInsertItem(idOf(this), LVIF_TEXT, index, text ? text : u"", 0, 0, 0);
}

// The caller's mask decides which of the values count; the unnamed int is not passed on.
int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int, LPARAM param) {
    return backend().listInsertItem(idOf(this), mask, index, text ? text : u"", state, stateMask, param);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    return backend().listSetItemText(idOf(this), item, subItem, text ? text : u"") ? TRUE : FALSE;
}
CString CListCtrl::GetItemText(int item, int subItem) const {
    return CString(backend().listItemText(idOf(this), item, subItem));
}
BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    return backend().listSetItemParam(idOf(this), item, static_cast<long>(data)) ? TRUE : FALSE;
}
DWORD_PTR CListCtrl::GetItemData(int item) const {
    return static_cast<DWORD_PTR>(backend().listItemParam(idOf(this), item));
}
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    return backend().listSetItemState(idOf(this), item, state, mask) ? TRUE : FALSE;
}
UINT CListCtrl::GetItemState(int item, UINT mask) const { return backend().listItemState(idOf(this), item, mask); }
int CListCtrl::GetNextItem(int start, int flags) const {
    return backend().listNextItem(idOf(this), start, static_cast<unsigned>(flags));
}
int CListCtrl::GetItemCount() const { return backend().listItemCount(idOf(this)); }
// Counts by walking the selection: -1 starts before the first item, and each hit is the start of
// the next search. With items 1 and 4 selected it visits 1, then 4, then gets a negative index and
// returns 2.
int CListCtrl::GetSelectedCount() const {
    int n = 0;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) ++n;
    return n;
}
BOOL CListCtrl::DeleteItem(int item) { return backend().listDeleteItem(idOf(this), item) ? TRUE : FALSE; }
BOOL CListCtrl::DeleteAllItems() { return backend().listDeleteAll(idOf(this)) ? TRUE : FALSE; }
BOOL CListCtrl::EnsureVisible(int item, BOOL partialOk) {
    return backend().listEnsureVisible(idOf(this), item, partialOk != FALSE) ? TRUE : FALSE;
}
