// Small operations on the list views of the management dialogs: columns of equal
// width, the selected row, selecting a row.
#pragma once

#include <initializer_list>

#include "platform/afx.h"

namespace zowp {

// Adds one left-aligned column per string id, all of the same width: the list's
// window width less its two edges and a vertical scroll bar, shared out evenly.
// Switches on full-row selection, keeping the other extended-style bits.
void addEqualColumns(CListCtrl& list, std::initializer_list<unsigned> headingIds);

// Switches on full-row selection, keeping the other extended-style bits.
void useFullRowSelection(CListCtrl& list);

// The selected row, or -1.
int selectedRow(const CListCtrl& list);

// Selects and focuses row (nothing when there is no such row).
void selectRow(CListCtrl& list, int row);

// The data of the selected row as a pointer to T; null without a selection or data.
template <typename T>
T* selectedData(const CListCtrl& list) {
    const int row = selectedRow(list);
    return row < 0 ? nullptr : reinterpret_cast<T*>(list.GetItemData(row));
}

// A text as a list cell can show it: a cell draws line breaks as boxes, so every run
// of CR and LF becomes one space.
CString singleLine(const CString& text);

// Appends a row (a sorted list puts it at its place) with its data; answers its index.
int insertRow(CListCtrl& list, const CString& firstColumn, const void* data);

}  // namespace zowp
