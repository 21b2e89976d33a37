// The taxonomy manager.
#include "manage/ZoTaxonomyMngDlg.h"

#include <vector>

#include "host/ZoEngineer.h"
#include "manage/DialogMessages.h"
#include "manage/ListRows.h"
#include "manage/ZoAddTaxonomyDlg.h"
#include "resources/resource.h"

namespace {

// Manages the taxonomies of the one post type passed to the constructor, whose pointer is used for
// as long as the dialog is open. _fillList loads them from the host, and each row keeps a pointer
// to its taxonomy, which the commands read back through the selection. Adding and editing open the
// taxonomy editor, which calls the host itself; the handlers then add or rewrite one row. Deleting
// calls the host directly and drops the row on success. Each of these handlers ends in
// _updateButtons, because the selection or the taxonomy behind it may have changed.
enum Column { kIdentifierColumn, kLabelColumn, kFormatColumn, kKindColumn };

const char16_t* formatText(bool categoryFormat) { return categoryFormat ? u"カテゴリー形式" : u"タグ形式"; }
const char16_t* kindText(bool builtIn) { return builtIn ? u"システム" : u"ユーザー定義"; }

// Used for new and for changed rows alike. The identifier column is left to the callers, because
// insertRow already sets it when the row is created.
void writeColumns(CListCtrl& list, int row, const CZoTaxonomy& taxonomy) {
    list.SetItemText(row, kLabelColumn, taxonomy.getLabel());
    list.SetItemText(row, kFormatColumn, formatText(taxonomy.isCategoryFormat()));
    list.SetItemText(row, kKindColumn, kindText(taxonomy.isBuiltIn()));
}

}  // namespace

BEGIN_MESSAGE_MAP(CZoTaxonomyMngDlg, CDialog)
    ON_BN_CLICKED(IDC_USER_DEFINED_ONLY, &CZoTaxonomyMngDlg::OnUserDefinedOnly)
    ON_BN_CLICKED(IDC_TAXONOMY_ADD, &CZoTaxonomyMngDlg::OnAdd)
    ON_BN_CLICKED(IDC_TAXONOMY_EDIT, &CZoTaxonomyMngDlg::OnEdit)
    ON_BN_CLICKED(IDC_TAXONOMY_DELETE, &CZoTaxonomyMngDlg::OnDelete)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TAXONOMY_LIST, &CZoTaxonomyMngDlg::OnListItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_TAXONOMY_LIST, &CZoTaxonomyMngDlg::OnListDoubleClick)
END_MESSAGE_MAP()

CZoTaxonomyMngDlg::CZoTaxonomyMngDlg(CZoPostType* postType, CWnd* parent)
    : CDialog(IDD_TAXONOMY_MANAGER, parent), m_postType(postType) {}

void CZoTaxonomyMngDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAXONOMY_LIST, m_list);
    DDX_Control(dx, IDC_TAXONOMY_ADD, m_addButton);
    DDX_Control(dx, IDC_TAXONOMY_EDIT, m_editButton);
    DDX_Control(dx, IDC_TAXONOMY_DELETE, m_deleteButton);
    DDX_Control(dx, IDC_USER_DEFINED_ONLY, m_userDefinedOnlyCheck);
}

BOOL CZoTaxonomyMngDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    _initColumns();
    if (m_postType) {
        // A post type labelled "Book" gives the title "Bookの分類". The list's label also gets
        // "(&T)", which makes Alt+T its access key.
        SetWindowText(m_postType->getLabel() + u"の分類");
        if (CWnd* label = GetDlgItem(IDC_TAXONOMY_LIST_LABEL)) label->SetWindowText(m_postType->getLabel() + u"の分類(&T)");
    }
    _fillList();
    _updateButtons();
    m_userDefinedOnlyCheck.SetCheck(m_userDefinedOnly ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CZoTaxonomyMngDlg::_initColumns() {
    // The position of each id becomes its column index, so the order has to match the Column enum.
    zowp::addEqualColumns(m_list, {IDS_TAXONOMY_COLUMN_IDENTIFIER, IDS_TAXONOMY_COLUMN_LABEL,
                                   IDS_TAXONOMY_COLUMN_FORMAT, IDS_COLUMN_KIND});
}

void CZoTaxonomyMngDlg::_fillList() {
    const CZoTaxonomy* selected = zowp::selectedData<const CZoTaxonomy>(m_list);
    const bool remembers = selected != nullptr;
    // The identifier is copied before the rows are deleted, since the selection and the row data
    // go with them. On the first fill the list is empty, so nothing is remembered.
    const CString remembered = remembers ? selected->getIdentifier() : CString();

    m_list.DeleteAllItems();
    CZoEngineer* engineer = CZoEngineer::getInstance();
    if (m_postType && engineer) {
        std::vector<CZoTaxonomy*> taxonomies;
        engineer->getAllTaxonomies(taxonomies, m_postType->getIdentifier());
        for (const CZoTaxonomy* taxonomy : taxonomies) {
            if (!taxonomy) continue;
            if (m_userDefinedOnly && taxonomy->isBuiltIn()) continue;
            _insertRow(*taxonomy);
        }
    }
    if (m_list.GetItemCount() > 0) {
        int row = 0;
        // Looks for the remembered taxonomy among the new rows. If it has gone, for example a
        // built-in one after the user-defined filter was switched on, row 0 is selected.
        for (int i = 0; remembers && i < m_list.GetItemCount(); ++i) {
            const auto* taxonomy = reinterpret_cast<const CZoTaxonomy*>(m_list.GetItemData(i));
            if (taxonomy && taxonomy->getIdentifier() == remembered) {
                row = i;
                break;
            }
        }
        zowp::selectRow(m_list, row);
    }
    _updateButtons();
}

void CZoTaxonomyMngDlg::_insertRow(const CZoTaxonomy& taxonomy) {
    // Stores the address of the host's object, not a copy, so the row depends on that object
    // staying alive.
    const int row = zowp::insertRow(m_list, taxonomy.getIdentifier(), &taxonomy);
    if (row < 0) return;
    writeColumns(m_list, row, taxonomy);
    zowp::selectRow(m_list, row);
}

// Rewrites all four columns and the row data without checking what the row showed before, so the
// caller must pass the index of the row that belongs to this taxonomy.
void CZoTaxonomyMngDlg::_updateRow(int row, const CZoTaxonomy& taxonomy) {
    m_list.SetItemText(row, kIdentifierColumn, taxonomy.getIdentifier());
    writeColumns(m_list, row, taxonomy);
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&taxonomy));
}

void CZoTaxonomyMngDlg::_updateButtons() {
    const CZoTaxonomy* taxonomy = zowp::selectedData<const CZoTaxonomy>(m_list);
    m_editButton.EnableWindow(taxonomy != nullptr);
    // Built-in taxonomies can be edited but not deleted; OnDelete tests the same condition again.
    m_deleteButton.EnableWindow(taxonomy && !taxonomy->isBuiltIn());
}

void CZoTaxonomyMngDlg::OnUserDefinedOnly() {
    m_userDefinedOnly = m_userDefinedOnlyCheck.GetCheck() == BST_CHECKED;
    // The list is refilled from the host, because rows hidden by the filter are not kept anywhere
    // in the dialog.
    _fillList();
}

void CZoTaxonomyMngDlg::OnAdd() {
    if (m_postType) {
        const CString postTypeIdentifier = m_postType->getIdentifier();
        CZoAddTaxonomyDlg editor(postTypeIdentifier, nullptr, nullptr);
        if (editor.DoModal() == IDOK) {
            // In add mode the editor returns the identifier as typed, so the full one is put
            // together in the same way as in the editor's OnOK: "book" and "genre" give
            // "book_genre". Without the prefix the lookup would ask for a different name.
            const CString identifier = postTypeIdentifier + u"_" + editor.getIdentifier();
            CZoEngineer* engineer = CZoEngineer::getInstance();
            if (const CZoTaxonomy* taxonomy = engineer ? engineer->getTaxonomy(identifier) : nullptr)
                _insertRow(*taxonomy);
        }
    }
    _updateButtons();
}

void CZoTaxonomyMngDlg::OnEdit() {
    const int row = zowp::selectedRow(m_list);
    CZoTaxonomy* taxonomy = zowp::selectedData<CZoTaxonomy>(m_list);
    if (taxonomy && m_postType) {
        CZoAddTaxonomyDlg editor(m_postType->getIdentifier(), taxonomy, nullptr);
        // Uses the same pointer as before the editor ran, so it relies on the host changing the
        // taxonomy in place. The row index also stays valid, as nothing here adds or removes rows
        // while the modal editor is open.
        if (editor.DoModal() == IDOK) _updateRow(row, *taxonomy);
    }
    _updateButtons();
}

void CZoTaxonomyMngDlg::OnDelete() {
    const int row = zowp::selectedRow(m_list);
    const CZoTaxonomy* taxonomy = zowp::selectedData<const CZoTaxonomy>(m_list);
    if (!taxonomy || taxonomy->isBuiltIn()) return;
    // A copy: the host deletes the object that holds the identifier.
    const CString identifier = taxonomy->getIdentifier();
    if (!zowp::confirmDeletion(IDS_TAXONOMY_DELETE_ASK)) return;
    CZoEngineer* engineer = CZoEngineer::getInstance();
    if (m_postType && engineer) {
        // The row is removed after the host reports success; otherwise it stays, with its
        // selection.
        if (engineer->deleteUserTaxonomy(m_postType->getIdentifier(), identifier)) {
            m_list.DeleteItem(row);
            // The next row has moved up to this index and becomes the selected one. If the last
            // row was deleted, no row has this index and the call does nothing, so the update
            // below disables both buttons.
            zowp::selectRow(m_list, row);
        }
    }
    _updateButtons();
}

void CZoTaxonomyMngDlg::OnListItemChanged(NMHDR*, LRESULT* result) {
    _updateButtons();
    if (result) *result = 0;
}

void CZoTaxonomyMngDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    // OnEdit checks the selection itself, so a double click beside the rows opens no editor when
    // nothing is selected.
    OnEdit();
    if (result) *result = 0;
}
