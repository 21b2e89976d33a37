// The post list panel's filter list: its rows (each owning one FilterRow), the
// taxonomy column kept up to date with the post type, the menu of the "分類(&A)"
// button and the adding, changing and deleting of display filters.
#include <vector>

#include "host/ZoEngineer.h"
#include "parts/postlist/FilterRow.h"
#include "parts/postlist/ZoAddFilterCategoryDlg.h"
#include "parts/postlist/ZoPartPostListDlg.h"
#include "resources/resource.h"

namespace {

enum Column { kValueColumn = 0, kTaxonomyColumn = 1 };

const char16_t kUndefined[] = u"未定義";

CString knownLabel(const CString& identifier, const CZoTaxonomy& taxonomy) {
    return CString::Formatted(u"%s(%s)", identifier, taxonomy.getLabel());
}

// A row whose taxonomy the post type does not have.
CString foreignLabel(const CString& identifier) { return CString::Formatted(u"×%s(%s)", identifier, kUndefined); }

// The taxonomy column of a row that the user has just chosen: "identifier(label)"
// when the taxonomy belongs to the post type, the identifier alone otherwise.
CString chosenLabel(const FilterRow& row, const CString& postTypeIdentifier) {
    std::vector<CZoTaxonomy*> all;
    if (CZoEngineer* engineer = CZoEngineer::getInstance()) engineer->getAllTaxonomies(all, CString());
    for (const CZoTaxonomy* taxonomy : all) {
        if (taxonomy && taxonomy->getPostType() == postTypeIdentifier && taxonomy->getIdentifier() == row.taxonomy)
            return knownLabel(row.taxonomy, *taxonomy);
    }
    return row.taxonomy;
}

// The row the display-filter dialog chose. A value written alone reads back as a
// value of the post type's category taxonomy, so only a row of that taxonomy may be
// written so: a row of another built-in taxonomy (the blog's tags) keeps its
// taxonomy in the text instead of turning into a category filter.
FilterRow chosenRow(const CZoAddFilterCategoryDlg& editor, const CString& postTypeIdentifier) {
    CZoEngineer* engineer = CZoEngineer::getInstance();
    const CZoPostType* postType = engineer ? engineer->getPostType(postTypeIdentifier) : nullptr;
    const CString taxonomy = editor.getTaxonomyIdentifier();
    const bool bare = editor.isBuiltIn() && postType && postType->getCategoryKey() == taxonomy;
    return FilterRow{taxonomy, editor.getFilterValue(), bare};
}

CZoTaxonomy* hostTaxonomy(const CString& identifier) {
    CZoEngineer* engineer = CZoEngineer::getInstance();
    return engineer ? engineer->getTaxonomy(identifier) : nullptr;
}

}  // namespace

FilterRow* CZoPartPostListDlg::rowAt(int item) const {
    return reinterpret_cast<FilterRow*>(m_filterList.GetItemData(item));
}

int CZoPartPostListDlg::selectedFilterRow() const { return m_filterList.GetNextItem(-1, LVNI_SELECTED); }

void CZoPartPostListDlg::selectFilterItem(int item) {
    if (item < 0 || item >= m_filterList.GetItemCount()) return;
    m_filterList.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CZoPartPostListDlg::insertFilterItem(int index, FilterRow* row, const CString& label) {
    const int item = m_filterList.InsertItem(index, row->value);
    if (item < 0) {
        delete row;
        return;
    }
    m_filterList.SetItemText(item, kTaxonomyColumn, label);
    m_filterList.SetItemData(item, reinterpret_cast<DWORD_PTR>(row));
    selectFilterItem(item);
}

void CZoPartPostListDlg::_clearFilterList() {
    if (!m_filterList.GetSafeHwnd()) return;
    for (int i = 0; i < m_filterList.GetItemCount(); ++i) {
        delete rowAt(i);
        m_filterList.SetItemData(i, 0);
    }
    m_filterList.DeleteAllItems();
}

void CZoPartPostListDlg::_fillFilterList(const std::vector<FilterRow>& rows) {
    if (m_postTypeCombo.GetCurSel() == CB_ERR) return;
    _clearFilterList();
    const CString postTypeIdentifier = selectedPostTypeIdentifier();
    for (const FilterRow& row : rows) {
        const CZoTaxonomy* taxonomy = hostTaxonomy(row.taxonomy);
        const CString label = taxonomy && taxonomy->getPostType() == postTypeIdentifier
                                  ? knownLabel(row.taxonomy, *taxonomy)
                                  : foreignLabel(row.taxonomy);
        const int item = m_filterList.InsertItem(m_filterList.GetItemCount(), row.value);
        if (item < 0) continue;
        m_filterList.SetItemText(item, kTaxonomyColumn, label);
        m_filterList.SetItemData(item, reinterpret_cast<DWORD_PTR>(new FilterRow(row)));
    }
    selectFilterItem(0);
}

void CZoPartPostListDlg::_refreshFilterList(int keep) {
    const int count = m_filterList.GetItemCount();
    const int select = keep > 0 && keep < count ? keep : 0;
    const CZoPostType* postType = selectedPostType();
    if (!postType) return;
    for (int i = 0; i < count; ++i) {
        FilterRow* row = rowAt(i);
        if (!row) continue;
        CString label;
        if (!row->builtIn) {
            const CZoTaxonomy* taxonomy = hostTaxonomy(row->taxonomy);
            label = taxonomy && taxonomy->getPostType() == postType->getIdentifier()
                        ? knownLabel(row->taxonomy, *taxonomy)
                        : foreignLabel(row->taxonomy);
        } else if (const CString& key = postType->getCategoryKey(); key != row->taxonomy) {
            // A bare value means a category of the post type: it follows the post type.
            if (const CZoTaxonomy* categories = hostTaxonomy(key)) {
                row->taxonomy = key;
                label = knownLabel(key, *categories);
            }
        }
        if (!label.IsEmpty()) m_filterList.SetItemText(i, kTaxonomyColumn, label);
    }
    selectFilterItem(select);
}

CString CZoPartPostListDlg::_buildFilterText() const {
    std::vector<FilterRow> rows;
    for (int i = 0; i < m_filterList.GetItemCount(); ++i)
        if (const FilterRow* row = rowAt(i)) rows.push_back(*row);
    return buildFilterText(rows);
}

void CZoPartPostListDlg::OnFilterMenu() {
    CMenu menu;
    if (!menu.LoadMenu(IDR_FILTER_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    const UINT rowCommands = selectedFilterRow() < 0 ? MF_GRAYED : MF_ENABLED;
    popup->EnableMenuItem(ID_FILTER_CHANGE, MF_BYCOMMAND | rowCommands);
    popup->EnableMenuItem(ID_FILTER_DELETE, MF_BYCOMMAND | rowCommands);

    // Drops down from the button's lower-left corner.
    CRect button;
    if (CWnd* filterButton = GetDlgItem(IDC_FILTER_BUTTON)) filterButton->GetWindowRect(&button);
    const UINT command =
        static_cast<UINT>(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, button.left, button.bottom - 1, this));
    switch (command) {
    case ID_FILTER_ADD: addFilter(); break;
    case ID_FILTER_CHANGE: changeFilter(); break;
    case ID_FILTER_DELETE: deleteFilter(); break;
    default: break;
    }
}

void CZoPartPostListDlg::OnFilterDoubleClick(NMHDR* /*header*/, LRESULT* result) {
    if (result) *result = 0;
    changeFilter();
}

void CZoPartPostListDlg::addFilter() {
    UpdateData(TRUE);
    const CString postTypeIdentifier = selectedPostTypeIdentifier();
    CZoAddFilterCategoryDlg editor(postTypeIdentifier, CString(), CString(), nullptr);
    if (editor.DoModal() != IDOK) {
        showData();
        return;
    }
    const FilterRow row = chosenRow(editor, postTypeIdentifier);
    if (row.value.IsEmpty() || row.taxonomy.IsEmpty()) return;
    insertFilterItem(m_filterList.GetItemCount(), new FilterRow(row), chosenLabel(row, postTypeIdentifier));
    _applySettings();
    showData();
}

void CZoPartPostListDlg::changeFilter() {
    UpdateData(TRUE);
    const int item = selectedFilterRow();
    if (item < 0) return;
    FilterRow* old = rowAt(item);
    if (!old) return;
    const CString postTypeIdentifier = selectedPostTypeIdentifier();
    CZoAddFilterCategoryDlg editor(postTypeIdentifier, old->taxonomy, old->value, this);
    if (editor.DoModal() != IDOK) {
        showData();
        return;
    }
    const FilterRow row = chosenRow(editor, postTypeIdentifier);
    if (row.value.IsEmpty() || row.taxonomy.IsEmpty()) return;
    delete old;
    m_filterList.SetItemData(item, 0);
    m_filterList.DeleteItem(item);
    insertFilterItem(item, new FilterRow(row), chosenLabel(row, postTypeIdentifier));
    _applySettings();
    showData();
}

void CZoPartPostListDlg::deleteFilter() {
    UpdateData(TRUE);
    const int item = selectedFilterRow();
    if (item < 0) return;
    delete rowAt(item);
    m_filterList.SetItemData(item, 0);
    m_filterList.DeleteItem(item);
    showData();
    _applySettings();
}
