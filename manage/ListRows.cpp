// Small operations on the list views of the management dialogs.
#include "manage/ListRows.h"

namespace zowp {

// Helpers that the manager dialogs share for report-style lists. A row's data is a bare pointer
// stored by insertRow and read back through selectedData, so the object behind it has to outlive
// the row or be replaced in it.
void useFullRowSelection(CListCtrl& list) {
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
}

void addEqualColumns(CListCtrl& list, std::initializer_list<unsigned> headingIds) {
    CRect window;
    list.GetWindowRect(&window);
    const int count = static_cast<int>(headingIds.size());
    // With a 320-pixel window, 2-pixel edges and a 17-pixel scroll bar, three columns get (320 - 4
    // - 17) / 3 = 99 pixels. The count is the divisor, so at least one heading id is required.
    const int width = (window.Width() - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL)) / count;
    int column = 0;
    for (unsigned id : headingIds) {
        CString heading;
        heading.LoadString(id);
        list.InsertColumn(column++, heading, LVCFMT_LEFT, width);
    }
    useFullRowSelection(list);
}

int selectedRow(const CListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }

void selectRow(CListCtrl& list, int row) {
    if (row < 0 || row >= list.GetItemCount()) return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

CString singleLine(const CString& text) {
    CString out;
    bool inBreak = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text.GetAt(i);
        const bool isBreak = c == u'\r' || c == u'\n';
        // The first character of a run writes the space and the rest are dropped: "a\r\n\r\nb"
        // becomes "a b".
        if (isBreak && !inBreak) out.AppendChar(u' ');
        if (!isBreak) out.AppendChar(c);
        inBreak = isBreak;
    }
    return out;
}

int insertRow(CListCtrl& list, const CString& firstColumn, const void* data) {
    return list.InsertItem(LVIF_TEXT | LVIF_PARAM, list.GetItemCount(), firstColumn, 0, 0, 0,
                           reinterpret_cast<LPARAM>(const_cast<void*>(data)));
}

}  // namespace zowp
