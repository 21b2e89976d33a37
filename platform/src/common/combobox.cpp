// CComboBox over the backend.
#include "platform/combobox.h"

#include "window_registry.h"

using namespace zo::platform;

// Entries, selection and item data stay in the backend's control; adding and inserting turn null
// text into empty text, and the exact search is built here from GetCount and GetLBText.
int CComboBox::AddString(LPCTSTR text) { return backend().comboAdd(idOf(this), text ? text : u""); }
int CComboBox::InsertString(int index, LPCTSTR text) {
    return backend().comboInsert(idOf(this), index, text ? text : u"");
}
int CComboBox::DeleteString(UINT index) { return backend().comboDelete(idOf(this), static_cast<int>(index)); }
void CComboBox::ResetContent() { backend().comboReset(idOf(this)); }
int CComboBox::GetCount() const { return backend().comboCount(idOf(this)); }
int CComboBox::GetCurSel() const { return backend().comboSelection(idOf(this)); }
int CComboBox::SetCurSel(int index) { return backend().comboSetSelection(idOf(this), index); }
void CComboBox::GetLBText(int index, CString& text) const { text = CString(backend().comboText(idOf(this), index)); }
int CComboBox::GetLBTextLen(int index) const {
    // The backend answers empty text out of range, so this check tells a bad index from an empty
    // entry.
    if (index < 0 || index >= GetCount()) return CB_ERR;
    return static_cast<int>(backend().comboText(idOf(this), index).size());
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return backend().comboSetData(idOf(this), index, static_cast<std::uintptr_t>(data)) ? 0 : CB_ERR;
}
DWORD_PTR CComboBox::GetItemData(int index) const {
    // Stored data equal to this cast CB_ERR looks the same as a bad index.
    if (index < 0 || index >= GetCount()) return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(backend().comboData(idOf(this), index));
}

int CComboBox::FindStringExact(int start, LPCTSTR text) const {
    const int count = GetCount();
    if (count <= 0) return CB_ERR;
    const CString wanted(text);
    // The search begins after start and wraps, so start itself is tried last: with 3 entries and
    // start 1 the order is 2, 0, 1.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (first + k) % count;
        CString entry;
        GetLBText(i, entry);
        if (entry.CompareNoCase(wanted) == 0) return i;
    }
    return CB_ERR;
}
