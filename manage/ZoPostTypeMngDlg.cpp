// The post type manager.
#include "manage/ZoPostTypeMngDlg.h"

#include <vector>

#include "host/ZoEngineer.h"
#include "manage/DialogMessages.h"
#include "manage/ListRows.h"
#include "manage/ZoAddPostTypeDlg.h"
#include "manage/ZoTaxonomyMngDlg.h"
#include "resources/resource.h"

namespace {

// Shows the host's post types in a list and carries out the commands on the selected row.
// _fillList asks the host for the post types and stores a pointer to each one shown as its row's
// data; the commands read that pointer back. Adding and editing go through the post type editor,
// which makes the host call itself, after which the handler looks the post type up again and
// touches a single row. Deleting calls the host first and removes the row when that succeeds.
// Selection changes lead to _updateButtons, which keeps the buttons in step with the selected post
// type.
enum Column { kIdentifierColumn, kLabelColumn, kKindColumn };

// The first column: the identifier, marked with "*" when the post type has posts.
CString displayIdentifier(const CZoPostType& postType) {
    CString text = postType.getIdentifier();
    if (postType.getCount() > 0) text += u'*';
    return text;
}

const char16_t* kindText(bool builtIn) { return builtIn ? u"システム" : u"ユーザー定義"; }

}  // namespace

BEGIN_MESSAGE_MAP(CZoPostTypeMngDlg, CDialog)
    ON_BN_CLICKED(IDC_USER_DEFINED_ONLY, &CZoPostTypeMngDlg::OnUserDefinedOnly)
    ON_BN_CLICKED(IDC_POSTTYPE_ADD, &CZoPostTypeMngDlg::OnAdd)
    ON_BN_CLICKED(IDC_POSTTYPE_EDIT, &CZoPostTypeMngDlg::OnEdit)
    ON_BN_CLICKED(IDC_POSTTYPE_DELETE, &CZoPostTypeMngDlg::OnDelete)
    ON_BN_CLICKED(IDC_MANAGE_TAXONOMIES, &CZoPostTypeMngDlg::OnTaxonomies)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_POSTTYPE_LIST, &CZoPostTypeMngDlg::OnListItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_POSTTYPE_LIST, &CZoPostTypeMngDlg::OnListDoubleClick)
END_MESSAGE_MAP()

CZoPostTypeMngDlg::CZoPostTypeMngDlg(CWnd* parent) : CDialog(IDD_POSTTYPE_MANAGER, parent) {}

void CZoPostTypeMngDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_POSTTYPE_LIST, m_list);
    DDX_Control(dx, IDC_POSTTYPE_EDIT, m_editButton);
    DDX_Control(dx, IDC_POSTTYPE_DELETE, m_deleteButton);
    DDX_Control(dx, IDC_MANAGE_TAXONOMIES, m_taxonomiesButton);
    DDX_Control(dx, IDC_USER_DEFINED_ONLY, m_userDefinedOnlyCheck);
}

BOOL CZoPostTypeMngDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    _initColumns();
    // The columns must exist first, since the rows write text into columns 1 and 2. The filter
    // comes from m_userDefinedOnly, not from the check box, so the box can be set afterwards.
    _fillList();
    m_userDefinedOnlyCheck.SetCheck(m_userDefinedOnly ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CZoPostTypeMngDlg::_initColumns() {
    // The ids stand in the order of the Column enum, as their position here becomes the column
    // index used by SetItemText.
    zowp::addEqualColumns(m_list, {IDS_POSTTYPE_COLUMN_IDENTIFIER, IDS_POSTTYPE_COLUMN_LABEL, IDS_COLUMN_KIND});
}

void CZoPostTypeMngDlg::_fillList() {
    m_list.DeleteAllItems();
    std::vector<CZoPostType*> postTypes;
    CZoEngineer* engineer = CZoEngineer::getInstance();
    const int count = engineer ? engineer->getAllPostTypes(postTypes) : 0;
    for (const CZoPostType* postType : postTypes) {
        if (!postType) continue;
        if (m_userDefinedOnly && postType->isBuiltIn()) continue;
        _insertRow(*postType);
    }
    // _insertRow selects the row it has just added, so the first row is selected here at the end.
    // The count includes post types that the filter hid; if no row is left, selectRow does
    // nothing.
    if (count > 0) zowp::selectRow(m_list, 0);
    _updateButtons();
}

void CZoPostTypeMngDlg::_insertRow(const CZoPostType& postType) {
    // In a sorted list the new row need not be the last, so the returned index is used for the
    // other columns. A negative index means that the insertion failed.
    const int row = zowp::insertRow(m_list, displayIdentifier(postType), &postType);
    if (row < 0) return;
    m_list.SetItemText(row, kLabelColumn, postType.getLabel());
    m_list.SetItemText(row, kKindColumn, kindText(postType.isBuiltIn()));
    zowp::selectRow(m_list, row);
}

void CZoPostTypeMngDlg::_updateRow(int row, CZoPostType& postType) {
    // Compares the text as displayed, including a possible "*", so that a row showing something
    // else is not overwritten.
    if (m_list.GetItemText(row, kIdentifierColumn) != displayIdentifier(postType)) return;
    m_list.SetItemText(row, kLabelColumn, postType.getLabel());
    // The post type was looked up again after the edit, so the row takes the pointer that the host
    // returned this time.
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&postType));
}

// Editing needs just a selected row, built-in post types included, because their label can be
// changed. Deleting needs a user-defined post type, and the taxonomy manager is offered for any
// post type but "post".
void CZoPostTypeMngDlg::_updateButtons() {
    const CZoPostType* postType = zowp::selectedData<const CZoPostType>(m_list);
    const bool selected = zowp::selectedRow(m_list) >= 0;
    m_editButton.EnableWindow(selected);
    m_deleteButton.EnableWindow(postType && !postType->isBuiltIn());
    m_taxonomiesButton.EnableWindow(postType && postType->getIdentifier() != u"post");
}

void CZoPostTypeMngDlg::OnUserDefinedOnly() {
    m_userDefinedOnly = m_userDefinedOnlyCheck.GetCheck() == BST_CHECKED;
    _fillList();
}

void CZoPostTypeMngDlg::OnAdd() {
    CZoAddPostTypeDlg editor(CString(), nullptr);
    if (editor.DoModal() != IDOK) return;
    CZoEngineer* engineer = CZoEngineer::getInstance();
    // The editor has already added the post type; this lookup fetches the host's object for the
    // new row. If none is found, the list stays as it is.
    if (CZoPostType* postType = engineer ? engineer->getPostType(editor.getIdentifier()) : nullptr)
        _insertRow(*postType);
}

void CZoPostTypeMngDlg::OnEdit() {
    const int row = zowp::selectedRow(m_list);
    const CZoPostType* postType = zowp::selectedData<const CZoPostType>(m_list);
    if (!postType) return;
    CZoAddPostTypeDlg editor(postType->getIdentifier(), this);
    if (editor.DoModal() != IDOK) return;
    CZoEngineer* engineer = CZoEngineer::getInstance();
    if (CZoPostType* current = engineer ? engineer->getPostType(editor.getIdentifier()) : nullptr)
        _updateRow(row, *current);
}

void CZoPostTypeMngDlg::OnDelete() {
    const int row = zowp::selectedRow(m_list);
    const CZoPostType* postType = zowp::selectedData<const CZoPostType>(m_list);
    if (!postType || postType->isBuiltIn()) return;
    // A copy: the host deletes the object that holds the identifier.
    const CString identifier = postType->getIdentifier();
    if (!zowp::confirmDeletion(IDS_POSTTYPE_DELETE_ASK)) return;
    CZoEngineer* engineer = CZoEngineer::getInstance();
    // If the host does not delete the post type, the row stays, so the list keeps showing what the
    // host still has.
    if (!engineer || !engineer->deleteUserPostType(identifier, false)) return;
    m_list.DeleteItem(row);
    // The rows below move up by one, so the same index now means the next row: after deleting row
    // 2 of 0 to 4, the former row 3 is selected. After deleting the last row the index is out of
    // range and selectRow does nothing.
    zowp::selectRow(m_list, row);
    _updateButtons();
}

void CZoPostTypeMngDlg::OnTaxonomies() {
    CZoPostType* postType = zowp::selectedData<CZoPostType>(m_list);
    if (!postType) return;
    CZoTaxonomyMngDlg manager(postType, nullptr);
    // No refresh follows, as the columns show nothing about taxonomies.
    manager.DoModal();
}

void CZoPostTypeMngDlg::OnListItemChanged(NMHDR*, LRESULT* result) {
    // Inserting and selecting rows in code raises this notification too, not just the user's
    // clicks.
    _updateButtons();
    if (result) *result = 0;
}

void CZoPostTypeMngDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    OnEdit();
    if (result) *result = 0;
}
