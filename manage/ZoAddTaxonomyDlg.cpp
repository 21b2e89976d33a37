// The taxonomy editor and its category list.
#include "manage/ZoAddTaxonomyDlg.h"

#include <vector>

#include "host/ZoEngineer.h"
#include "manage/CategoryEdits.h"
#include "manage/DialogMessages.h"
#include "manage/IdentifierRule.h"
#include "manage/ListRows.h"
#include "manage/ZoAddCategoryDlg.h"
#include "resources/resource.h"

namespace {

// Edits a taxonomy in local members and passes the result to the host in one call when OK is
// pressed; Cancel leaves the host's taxonomy untouched. The list rows hold the addresses of
// entries in m_categories, so the add, edit and delete handlers change the map first and then
// rebuild the rows with _fillCategoryList. The format radio buttons set m_categoryFormat, which
// decides whether the category controls are enabled and is sent along with the map. The same
// dialog serves both modes, told apart by whether a taxonomy was given.
enum CategoryColumn { kNameColumn, kDescriptionColumn };
constexpr int kNameColumnWidth = 100;
constexpr int kDescriptionColumnWidth = 140;

}  // namespace

BEGIN_MESSAGE_MAP(CZoAddTaxonomyDlg, CDialog)
    ON_BN_CLICKED(IDC_FORMAT_CATEGORY, &CZoAddTaxonomyDlg::OnFormatClicked)
    ON_BN_CLICKED(IDC_FORMAT_TAG, &CZoAddTaxonomyDlg::OnFormatClicked)
    ON_BN_CLICKED(IDC_CATEGORY_ADD, &CZoAddTaxonomyDlg::OnAddCategory)
    ON_BN_CLICKED(IDC_CATEGORY_EDIT, &CZoAddTaxonomyDlg::OnEditCategory)
    ON_BN_CLICKED(IDC_CATEGORY_DELETE, &CZoAddTaxonomyDlg::OnDeleteCategory)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_CATEGORY_LIST, &CZoAddTaxonomyDlg::OnCategoryItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_CATEGORY_LIST, &CZoAddTaxonomyDlg::OnCategoryDoubleClick)
END_MESSAGE_MAP()

CZoAddTaxonomyDlg::CZoAddTaxonomyDlg(const CString& postTypeIdentifier, CZoTaxonomy* taxonomy, CWnd* parent)
    : CDialog(IDD_ADD_TAXONOMY, parent), m_postTypeIdentifier(postTypeIdentifier), m_taxonomy(taxonomy) {}

void CZoAddTaxonomyDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TAXONOMY_IDENTIFIER, m_identifier);
    DDX_Text(dx, IDC_TAXONOMY_LABEL, m_label);
    DDX_Control(dx, IDC_FORMAT_CATEGORY, m_categoryFormatRadio);
    DDX_Control(dx, IDC_FORMAT_TAG, m_tagFormatRadio);
    DDX_Control(dx, IDC_CATEGORY_LIST, m_categoryList);
}

BOOL CZoAddTaxonomyDlg::OnInitDialog() {
    // Attaches the radio buttons and the list to their members, so nothing below may touch those
    // controls before it.
    CDialog::OnInitDialog();
    m_categoryFormatRadio.SetCheck(BST_CHECKED);
    m_tagFormatRadio.SetCheck(BST_UNCHECKED);
    m_categoryList.InsertColumn(kNameColumn, u"カテゴリー名", LVCFMT_LEFT, kNameColumnWidth);
    m_categoryList.InsertColumn(kDescriptionColumn, u"説明", LVCFMT_LEFT, kDescriptionColumnWidth);
    zowp::useFullRowSelection(m_categoryList);

    if (isEditMode()) {
        m_identifier = _shownIdentifier();
        m_label = m_taxonomy->getLabel();
        if (!m_taxonomy->isCategoryFormat()) {
            m_tagFormatRadio.SetCheck(BST_CHECKED);
            m_categoryFormatRadio.SetCheck(BST_UNCHECKED);
        }
        _loadCategories();
        CString caption;
        caption.LoadString(IDS_TAXONOMY_CAPTION_CHANGE);
        SetWindowText(caption);
        if (CWnd* identifierEdit = GetDlgItem(IDC_TAXONOMY_IDENTIFIER)) identifierEdit->EnableWindow(FALSE);
    }
    // Runs after the radio buttons have their final state, because it derives m_categoryFormat
    // from them.
    _updateFormatControls();
    _fillCategoryList(CString());
    // The base call has already copied the empty members to the controls, so the identifier and
    // label loaded since then need this second transfer.
    UpdateData(FALSE);
    return TRUE;
}

// For the post type "book" the prefix is "book_", so both "book_genre" and "Book_genre" are shown
// as "genre". A built-in identifier, or one without the prefix, is shown whole.
CString CZoAddTaxonomyDlg::_shownIdentifier() const {
    const CString& identifier = m_taxonomy->getIdentifier();
    if (m_taxonomy->isBuiltIn()) return identifier;
    const CString prefix = m_postTypeIdentifier + u"_";
    // Sites written by hand may spell the prefix in another case.
    if (identifier.GetLength() >= prefix.GetLength() &&
        identifier.Left(prefix.GetLength()).CompareNoCase(prefix) == 0)
        return identifier.Mid(prefix.GetLength());
    return identifier;
}

// Copies the categories by value, so edits in the dialog do not reach the taxonomy before OK. A
// name for which the taxonomy returns no category is skipped, and a tag-format taxonomy leaves the
// map empty.
void CZoAddTaxonomyDlg::_loadCategories() {
    m_categories.clear();
    if (!m_taxonomy->isCategoryFormat()) return;
    std::vector<CString> names;
    m_taxonomy->getCategoryNames(names);
    for (const CString& name : names) {
        if (const CZoCategory* category = m_taxonomy->getCategory(name)) m_categories[name] = *category;
    }
}

void CZoAddTaxonomyDlg::_updateFormatControls() {
    m_categoryFormat = m_categoryFormatRadio.GetCheck() == BST_CHECKED;
    // Switching to the tag format keeps the categories entered so far in the working map.
    if (CWnd* label = GetDlgItem(IDC_CATEGORY_LABEL)) label->EnableWindow(m_categoryFormat);
    m_categoryList.EnableWindow(m_categoryFormat);
    if (CWnd* add = GetDlgItem(IDC_CATEGORY_ADD)) add->EnableWindow(m_categoryFormat);
    // Edit and delete need a selected row as well as the category format, while the add button
    // depends on the format alone.
    _enableCategoryCommands(m_categoryFormat && zowp::selectedRow(m_categoryList) >= 0);
}

void CZoAddTaxonomyDlg::_enableCategoryCommands(bool enable) {
    if (CWnd* edit = GetDlgItem(IDC_CATEGORY_EDIT)) edit->EnableWindow(enable);
    if (CWnd* remove = GetDlgItem(IDC_CATEGORY_DELETE)) remove->EnableWindow(enable);
}

// Has to run after any change to m_categories, as the rows carry pointers into the map and their
// order and indentation follow the parent links.
void CZoAddTaxonomyDlg::_fillCategoryList(const CString& select) {
    m_categoryList.DeleteAllItems();
    _addCategoryRows(CString(), 0);
    const int count = m_categoryList.GetItemCount();
    if (count == 0) {
        _enableCategoryCommands(false);
        return;
    }
    int row = 0;
    // An empty name skips the search and leaves row 0, which is what happens after a top-level
    // category is deleted, since its former parent is empty.
    for (int i = 0; !select.IsEmpty() && i < count; ++i) {
        const auto* category = reinterpret_cast<const CZoCategory*>(m_categoryList.GetItemData(i));
        if (category && category->name == select) {
            row = i;
            break;
        }
    }
    zowp::selectRow(m_categoryList, row);
    m_categoryList.EnsureVisible(row, TRUE);
    _enableCategoryCommands(true);
}

// Scans the whole map for the children of parent and descends into each one before going on to its
// next sibling. With A and C at the top and B under A, the rows are A, B, C at depths 0, 1, 0. The
// first call passes an empty parent, so a category is listed when its chain of parents ends in an
// empty name.
void CZoAddTaxonomyDlg::_addCategoryRows(const CString& parent, int depth) {
    for (auto& [name, category] : m_categories) {
        if (category.parent != parent) continue;
        // The address stored is that of the map entry itself, which is why the loop binds by
        // reference; a copy would be gone after the iteration.
        const int row = zowp::insertRow(m_categoryList, zowp::categoryIndent(depth) + category.name, &category);
        m_categoryList.SetItemText(row, kDescriptionColumn, zowp::singleLine(category.description));
        // The children of an unnamed category would be the top level again.
        if (!category.name.IsEmpty()) _addCategoryRows(category.name, depth + 1);
    }
}

void CZoAddTaxonomyDlg::OnFormatClicked() { _updateFormatControls(); }

void CZoAddTaxonomyDlg::OnAddCategory() {
    // The editor gets the working map, so the duplicate check and the parent choices cover
    // categories not yet sent to the host.
    CZoAddCategoryDlg editor(nullptr, &m_categories, nullptr);
    if (editor.DoModal() != IDOK) return;
    const CString name = editor.getEnteredName();
    m_categories[name] = CZoCategory{name, editor.getParentName(), editor.getDescription()};
    _fillCategoryList(name);
}

void CZoAddTaxonomyDlg::OnEditCategory() {
    CZoCategory* category = zowp::selectedData<CZoCategory>(m_categoryList);
    if (!category) return;
    CZoAddCategoryDlg editor(category, &m_categories, nullptr);
    if (editor.DoModal() != IDOK) return;
    // Writes straight into the map entry through the row's pointer. The name is the map key and is
    // read-only in the editor, so it is not taken back.
    category->parent = editor.getParentName();
    category->description = editor.getDescription();
    _fillCategoryList(category->name);
}

void CZoAddTaxonomyDlg::OnDeleteCategory() {
    const CZoCategory* category = zowp::selectedData<const CZoCategory>(m_categoryList);
    if (!category) return;
    if (!zowp::confirmDeletion(IDS_CATEGORY_DELETE_ASK)) return;
    // Copies: the category goes with the map entry.
    const CString name = category->name;
    const CString formerParent = category->parent;
    zowp::removeCategoryKeepingChildren(m_categories, name);
    // The deleted category's row still holds the address of the removed entry, so the list is
    // rebuilt at once. The selection moves to the former parent.
    _fillCategoryList(formerParent);
}

void CZoAddTaxonomyDlg::OnCategoryItemChanged(NMHDR*, LRESULT* result) {
    _enableCategoryCommands(zowp::selectedRow(m_categoryList) >= 0);
    if (result) *result = 0;
}

void CZoAddTaxonomyDlg::OnCategoryDoubleClick(NMHDR*, LRESULT* result) {
    // A double click on the empty part of the list arrives here too; without a selected row
    // OnEditCategory returns at once.
    OnEditCategory();
    if (result) *result = 0;
}

void CZoAddTaxonomyDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CString identifier;
    if (isEditMode()) {
        // The edit box may show the identifier without its prefix, so the host is given the
        // taxonomy's own full one.
        identifier = m_taxonomy->getIdentifier();
    } else {
        // The rule holds for the whole identifier, the post type's prefix included.
        identifier = m_postTypeIdentifier + u"_" + m_identifier;
        // The typed part needs its own empty test, because "book_" alone would satisfy the rule.
        // With a limit of 20 characters, the prefix "book_" leaves 15 for the typed part.
        if (m_identifier.IsEmpty() || !isValidIdentifier(identifier)) {
            zowp::rejectEntry(*this, IDS_TAXONOMY_IDENTIFIER_RULE, IDC_TAXONOMY_IDENTIFIER);
            return;
        }
    }
    if (m_label.IsEmpty()) {
        zowp::rejectEntry(*this, IDS_TAXONOMY_LABEL_EMPTY, IDC_TAXONOMY_LABEL);
        return;
    }
    CZoEngineer* engineer = CZoEngineer::getInstance();
    if (isEditMode()) {
        // The working map is passed in the tag format as well; m_categoryFormat tells the host
        // which format was chosen.
        if (engineer) engineer->editTaxonomy(m_postTypeIdentifier, identifier, m_label, m_categories, m_categoryFormat);
        EndDialog(IDOK);
        return;
    }
    // When the host does not add the taxonomy, the dialog stays open with the entries in place, so
    // another identifier can be tried.
    if (!engineer || !engineer->addUserTaxonomy(m_postTypeIdentifier, identifier, m_label, m_categories, m_categoryFormat)) {
        zowp::rejectEntry(*this, IDS_TAXONOMY_IDENTIFIER_DUPLICATE, IDC_TAXONOMY_IDENTIFIER);
        return;
    }
    EndDialog(IDOK);
}
