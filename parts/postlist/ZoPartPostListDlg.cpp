// The post list's property panel: loading and writing the settings, refresh, layout,
// colours and keys. The filter list is handled in ZoPartPostListDlgFilters.cpp.
#include "parts/postlist/ZoPartPostListDlg.h"

#include <climits>

#include "host/ZoEditBracket.h"
#include "host/ZoEngineer.h"
#include "host/ZoSite.h"
#include "manage/ZoPostTypeMngDlg.h"
#include "parts/common/PropertyPanelLook.h"
#include "parts/postlist/FilterRow.h"
#include "parts/postlist/PostListDialogTables.h"
#include "parts/postlist/ZoPartPostList.h"
#include "resources/resource.h"

namespace {

// Sets a flag for the lifetime of the object and restores it afterwards.
class ScopedFlag {
public:
    // The old value is kept, not assumed false, so nested use leaves the flag set until the
    // outermost object ends.
    explicit ScopedFlag(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    ~ScopedFlag() { m_flag = m_was; }

private:
    bool& m_flag;
    bool m_was;
};

CString loadString(unsigned id) {
    CString text;
    text.LoadString(id);
    return text;
}

// A control that the dialog does not have is passed over.
void enableItem(CWnd& dialog, int id, bool enable) {
    if (CWnd* item = dialog.GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

// The leading decimal number of text (an optional sign, then digits); 0 without one.
long long leadingNumber(const CString& text) {
    // Reading stops at the first character that is not a digit: "12abc" gives 12, "-5" gives -5,
    // and "abc" or an empty text gives 0. Leading blanks are not skipped, so the caller trims
    // first.
    int i = 0;
    const int length = text.GetLength();
    bool negative = false;
    if (i < length && (text.GetAt(i) == u'-' || text.GetAt(i) == u'+')) negative = text.GetAt(i++) == u'-';
    long long number = 0;
    for (; i < length && text.GetAt(i) >= u'0' && text.GetAt(i) <= u'9'; ++i) {
        number = number * 10 + (text.GetAt(i) - u'0');
        // Capping after each digit also keeps the next multiplication by ten well inside long
        // long. "99999999999" ends as 2147483647.
        if (number > INT_MAX) number = INT_MAX;  // no wrap-around for a long row of digits
    }
    return negative ? -number : number;
}

// Controls that move and stretch when the panel grows.
constexpr int kMovedHorizontally[] = {IDC_MANAGE_POSTTYPES, IDC_FILTER_BUTTON, IDC_MAXPOSTS_EDIT, IDC_MAXPOSTS_SPIN,
                                      IDC_ORDER_ASC,        IDC_ORDER_DESC,    IDC_PAGING_ON,     IDC_PAGING_OFF};
constexpr int kStretchedHorizontally[] = {IDC_POSTTYPE_COMBO, IDC_TITLE_EDIT,     IDC_VIEWTYPE_COMBO,
                                          IDC_FILTER_LIST,    IDC_ORDER_GROUP,    IDC_ORDERKEY_COMBO,
                                          IDC_PAGING_GROUP,   IDC_HEADER_CAPTION, IDC_HEADER_BAND};
// Everything listed here moves down by the full height gained, because the filter list alone takes
// up that height. A control may stand in a horizontal and a vertical table; layout handles the two
// directions one after the other.
constexpr int kMovedVertically[] = {IDC_FILTER_BUTTON, IDC_MAXPOSTS_LABEL, IDC_MAXPOSTS_EDIT,  IDC_MAXPOSTS_SPIN,
                                    IDC_ORDER_GROUP,   IDC_ORDERKEY_LABEL, IDC_ORDERKEY_COMBO, IDC_ORDER_ASC,
                                    IDC_ORDER_DESC,    IDC_PAGING_GROUP,   IDC_PAGING_ON,      IDC_PAGING_OFF};
constexpr int kStretchedVertically[] = {IDC_FILTER_LIST};

}  // namespace

// EN_UPDATE also arrives when the program itself changes an edit's text, for example through
// UpdateData(FALSE) or the spin control. OnSettingChanged therefore checks m_showing before it
// treats a notice as the user's change.
BEGIN_MESSAGE_MAP(CZoPartPostListDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_CBN_SELCHANGE(IDC_POSTTYPE_COMBO, &CZoPartPostListDlg::OnPostTypeChanged)
    ON_BN_CLICKED(IDC_MANAGE_POSTTYPES, &CZoPartPostListDlg::OnManagePostTypes)
    ON_BN_CLICKED(IDC_FILTER_BUTTON, &CZoPartPostListDlg::OnFilterMenu)
    ON_NOTIFY(NM_DBLCLK, IDC_FILTER_LIST, &CZoPartPostListDlg::OnFilterDoubleClick)
    ON_CBN_SELCHANGE(IDC_ORDERKEY_COMBO, &CZoPartPostListDlg::OnOrderKeyChanged)
    ON_EN_UPDATE(IDC_MAXPOSTS_EDIT, &CZoPartPostListDlg::OnSettingChanged)
    ON_EN_UPDATE(IDC_TITLE_EDIT, &CZoPartPostListDlg::OnSettingChanged)
    ON_CBN_SELCHANGE(IDC_VIEWTYPE_COMBO, &CZoPartPostListDlg::OnSettingChanged)
    ON_BN_CLICKED(IDC_ORDER_ASC, &CZoPartPostListDlg::OnSettingChanged)
    ON_BN_CLICKED(IDC_ORDER_DESC, &CZoPartPostListDlg::OnSettingChanged)
    ON_BN_CLICKED(IDC_PAGING_ON, &CZoPartPostListDlg::OnSettingChanged)
    ON_BN_CLICKED(IDC_PAGING_OFF, &CZoPartPostListDlg::OnSettingChanged)
END_MESSAGE_MAP()

CZoPartPostListDlg::CZoPartPostListDlg(CZoPartPostList* part, CWnd* parent)
    : CZoPartDlg(part, IDD_POSTLIST_PROPERTIES, parent, 100),
      m_postTypeCombo(false, false),
      m_viewTypeCombo(false, false),
      m_orderKeyCombo(false, false),
      m_headerColour(PropertyPanelLook::HEADER_COLOUR) {
    // The brush exists before the window, which may ask for its colours while it is
    // being made.
    m_headerBrush.CreateSolidBrush(m_headerColour);
    // Create runs OnInitDialog before it returns, so the settings are loaded while this
    // constructor is still at work. Whatever the loading needs must be initialised above this
    // line.
    Create(IDD_POSTLIST_PROPERTIES, parent);
}

CZoPartPostListDlg::~CZoPartPostListDlg() = default;

// The cast is unchecked, so a panel made for another class of part would read wrong memory. A null
// part stays null, and the callers test for it.
CZoPartPostList* CZoPartPostListDlg::postList() const {
    // The factories of the post list and of its post content are the only makers of
    // this panel.
    return static_cast<CZoPartPostList*>(getPart());
}

// False as well when there is no part or no site, so the WordPress settings are then not offered.
bool CZoPartPostListDlg::siteFlag() const {
    const CZoPartPostList* part = postList();
    const CZoSite* site = part ? part->getSite() : nullptr;
    return site && site->isWordPress();
}

void CZoPartPostListDlg::DoDataExchange(CDataExchange* dx) {
    CZoPartDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_POSTTYPE_COMBO, m_postTypeCombo);
    DDX_Control(dx, IDC_TITLE_EDIT, m_titleEdit);
    DDX_Control(dx, IDC_VIEWTYPE_COMBO, m_viewTypeCombo);
    DDX_Control(dx, IDC_FILTER_LIST, m_filterList);
    DDX_Control(dx, IDC_MAXPOSTS_EDIT, m_maxPostsEdit);
    DDX_Control(dx, IDC_MAXPOSTS_SPIN, m_maxPostsSpin);
    DDX_Control(dx, IDC_ORDER_ASC, m_ascendingRadio);
    DDX_Control(dx, IDC_ORDER_DESC, m_descendingRadio);
    DDX_Control(dx, IDC_ORDERKEY_COMBO, m_orderKeyCombo);
    DDX_Control(dx, IDC_PAGING_ON, m_pagingOnRadio);
    DDX_Control(dx, IDC_PAGING_OFF, m_pagingOffRadio);
    // The title is the one setting exchanged as a value. The others are read from and written to
    // their controls directly, in _loadSettings and _applySettings.
    DDX_Text(dx, IDC_TITLE_EDIT, m_title);
}

// The base call comes first because it binds the control members, which _initColumns and
// _loadSettings use. Both the base call and the loading run with m_showing set, so that filling
// the controls is not stored as a change.
BOOL CZoPartPostListDlg::OnInitDialog() {
    {
        ScopedFlag showing(m_showing);
        CZoPartDlg::OnInitDialog();
    }
    m_reload = true;
    _initColumns();
    {
        ScopedFlag showing(m_showing);
        _loadSettings();
    }
    showData();
    return TRUE;
}

// Puts m_title into its edit without starting _applySettings. Callers that changed m_title call
// this before applying, since _applySettings reads the edit back into m_title.
void CZoPartPostListDlg::showData() {
    ScopedFlag showing(m_showing);
    UpdateData(FALSE);
}

void CZoPartPostListDlg::_initColumns() {
    CRect rect;
    m_filterList.GetWindowRect(&rect);
    // Leaves out both borders and the room for a scroll bar, so that the two columns fit side by
    // side. For a list 300 wide with edges of 2 and a scroll bar of 17, 279 remain and each column
    // gets 139.
    const int width = rect.Width() - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXHSCROLL);
    m_filterList.InsertColumn(0, loadString(IDS_FILTER_COLUMN_VALUE), LVCFMT_LEFT, width / 2);
    m_filterList.InsertColumn(1, loadString(IDS_FILTER_COLUMN_TAXONOMY), LVCFMT_LEFT, width / 2);
    m_filterList.SetExtendedStyle(m_filterList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
}

// Copies the part's settings into the members and fills the controls from them. Callers hold
// m_showing meanwhile. The post types come first because parsing the filter text needs the
// selected one, and the order keys come before the radios that depend on them.
void CZoPartPostListDlg::_loadSettings() {
    CZoPartPostList* part = postList();
    m_postType = part ? part->getPostType() : CString();
    _fillPostTypes(m_postType);

    if (part) {
        m_viewType = part->getViewType();
        m_displayFilter = part->getDisplayFilter();
        m_postsPerPage = part->getPostsPerPage();
        m_order = part->getOrder();
        m_orderKey = part->getOrderKey();
        m_pagination = part->getPagination();
    }

    // What the placement does not let the user change.
    const CString target = part ? part->getTarget() : CString();
    const bool entry = target == u"entry";
    if (target == u"archive") {
        // An archive keeps its title, view type, order and paging open to change; an entry, below,
        // has all of its settings locked.
        for (int id : {IDC_POSTTYPE_COMBO, IDC_FILTER_LIST, IDC_FILTER_BUTTON, IDC_MAXPOSTS_EDIT, IDC_MAXPOSTS_SPIN})
            enableItem(*this, id, false);
    } else if (entry) {
        for (int id : {IDC_POSTTYPE_COMBO, IDC_VIEWTYPE_COMBO, IDC_TITLE_EDIT, IDC_FILTER_LIST, IDC_FILTER_BUTTON,
                       IDC_MAXPOSTS_EDIT, IDC_MAXPOSTS_SPIN, IDC_ORDER_ASC, IDC_ORDER_DESC, IDC_ORDERKEY_COMBO,
                       IDC_PAGING_ON, IDC_PAGING_OFF})
            enableItem(*this, id, false);
    }

    // Inserted at fixed places, so the sorted combo keeps the table's order.
    m_viewTypeCombo.ResetContent();
    const auto& viewTypes = PostListDialogTables::viewTypes();
    // A view type that the table does not hold selects the first entry, and the next
    // _applySettings then stores that entry's type.
    int viewSelection = 0;
    for (std::size_t i = 0; i < viewTypes.size(); ++i) {
        const int index = m_viewTypeCombo.InsertString(static_cast<int>(i), loadString(viewTypes[i].stringId));
        // The combo holds a pointer into the table, not a copy, so the table must stay in place as
        // long as the combo is in use. The const is cast away only to fit the call; the readers
        // cast it back.
        m_viewTypeCombo.SetItemDataPtr(index, const_cast<int*>(&viewTypes[i].viewType));
        if (viewTypes[i].viewType == m_viewType) viewSelection = index;
    }
    m_viewTypeCombo.SetCurSel(viewSelection);

    std::vector<FilterRow> rows;
    if (!m_displayFilter.IsEmpty()) parseFilterText(m_displayFilter, rows, selectedPostType());
    _fillFilterList(rows);

    if (m_postsPerPage < 0) m_postsPerPage = 0;
    m_maxPostsSpin.SetRange32(0, 5000);
    m_maxPostsSpin.SetPos32(m_postsPerPage);

    // Comment counts are a WordPress query; other sites do not offer them.
    const bool wordPress = siteFlag();
    m_orderKeyCombo.ResetContent();
    const auto& orderKeys = PostListDialogTables::orderKeys();
    for (std::size_t j = 0; j < orderKeys.size(); ++j) {
        // The table index doubles as the insert position, so the skipped entry has to be the last
        // one: an entry after it would be given a position one beyond the end of the combo.
        if (j == PostListDialogTables::COMMENT_COUNT_POSITION && !wordPress) continue;
        const int index = m_orderKeyCombo.InsertString(static_cast<int>(j), loadString(orderKeys[j].stringId));
        m_orderKeyCombo.SetItemDataPtr(index, const_cast<CString*>(&orderKeys[j].key));
    }
    // The search goes through the combo and not the table, since the combo may lack an entry. A
    // key that is not offered, such as comment count on a site without WordPress, falls back to
    // the first entry.
    int keySelection = 0;
    for (int i = 0; i < m_orderKeyCombo.GetCount(); ++i) {
        if (*static_cast<const CString*>(m_orderKeyCombo.GetItemDataPtr(i)) == m_orderKey) {
            keySelection = i;
            break;
        }
    }
    m_orderKeyCombo.SetCurSel(keySelection);

    // Descending is the default: with no key, or with any order other than exactly "ASC", the
    // descending radio is checked.
    const bool ascending = !m_orderKey.IsEmpty() && m_order == u"ASC";
    m_ascendingRadio.SetCheck(ascending ? BST_CHECKED : BST_UNCHECKED);
    m_descendingRadio.SetCheck(ascending ? BST_UNCHECKED : BST_CHECKED);
    // For an entry this call would enable the radios that were just locked above.
    if (!entry) enableOrderRadios();

    m_pagingOnRadio.SetCheck(m_pagination ? BST_CHECKED : BST_UNCHECKED);
    m_pagingOffRadio.SetCheck(m_pagination ? BST_UNCHECKED : BST_CHECKED);
    if (!wordPress) {
        m_pagingOnRadio.EnableWindow(FALSE);
        m_pagingOffRadio.EnableWindow(FALSE);
    }

    if (part) m_title = part->getTitle();
}

// CB_ERR is -1, so having no selection disables the radios just as position 0 does.
void CZoPartPostListDlg::enableOrderRadios() {
    // Without an order key there is no direction to choose.
    const BOOL enable = m_orderKeyCombo.GetCurSel() > 0 ? TRUE : FALSE;
    m_ascendingRadio.EnableWindow(enable);
    m_descendingRadio.EnableWindow(enable);
}

// Rebuilds the combo from the host's current post types and selects the one named. The items hold
// the host's own pointers, so the combo must be refilled whenever post types may have been
// deleted.
void CZoPartPostListDlg::_fillPostTypes(const CString& identifier) {
    m_postTypeCombo.ResetContent();
    std::vector<CZoPostType*> postTypes;
    if (CZoEngineer* engineer = CZoEngineer::getInstance()) engineer->getAllPostTypes(postTypes);
    for (CZoPostType* postType : postTypes) {
        if (!postType) continue;
        const int index = m_postTypeCombo.AddString(postType->getLabel(), 0, 0);
        if (index >= 0) m_postTypeCombo.SetItemDataPtr(index, postType);
    }
    // Only the combo's selection changes here; m_postType stays empty until _applySettings takes
    // the selection over.
    if (identifier.IsEmpty()) {
        if (m_postTypeCombo.GetCount() > 0) m_postTypeCombo.SetCurSel(0);
        return;
    }
    for (int i = 0; i < m_postTypeCombo.GetCount(); ++i) {
        const auto* postType = static_cast<const CZoPostType*>(m_postTypeCombo.GetItemDataPtr(i));
        if (!postType || postType->getIdentifier() != identifier) continue;
        m_postTypeCombo.SetCurSel(i);
        // _loadSettings passes m_postType itself, so the two are equal there and the stored title
        // survives. They differ after the manager when the selected type had not been stored, for
        // example because its filters were refused; the label then becomes the title.
        if (m_postType != identifier) {
            m_postType = identifier;
            m_title = postType->getLabel();
        }
        return;
    }
    // A post type the host no longer knows.
    const int undefined = m_postTypeCombo.AddString(u"未定義", 0, 0);
    // The null pointer marks this entry: selectedPostType answers null for it, and _applySettings
    // then leaves the stored identifier as it was.
    m_postTypeCombo.SetItemDataPtr(undefined, nullptr);
    m_postTypeCombo.SetCurSel(undefined);
}

CZoPostType* CZoPartPostListDlg::selectedPostType() const {
    const int selected = m_postTypeCombo.GetCurSel();
    if (selected == CB_ERR) return nullptr;
    return static_cast<CZoPostType*>(m_postTypeCombo.GetItemDataPtr(selected));
}

CString CZoPartPostListDlg::selectedPostTypeIdentifier() const {
    const CZoPostType* postType = selectedPostType();
    return postType ? postType->getIdentifier() : CString();
}

// The new type's label replaces the title, even one the user typed. The title is shown before the
// settings are applied, because _applySettings reads it from the edit.
void CZoPartPostListDlg::OnPostTypeChanged() {
    UpdateData(TRUE);
    const CZoPostType* postType = selectedPostType();
    m_title = postType ? postType->getLabel() : CString();
    _refreshFilterList(-1);
    showData();
    _applySettings();
}

void CZoPartPostListDlg::OnManagePostTypes() {
    UpdateData(TRUE);
    CString remembered;
    const int selected = m_postTypeCombo.GetCurSel();
    if (selected != CB_ERR) {
        // An entry without a post type is remembered by its text. Used as an identifier, that text
        // normally matches nothing, so _fillPostTypes selects the undefined entry again.
        if (const CZoPostType* postType = selectedPostType()) remembered = postType->getIdentifier();
        else m_postTypeCombo.GetLBText(selected, remembered);
    }
    CZoPostTypeMngDlg manager(nullptr);
    manager.DoModal();
    // The manager may have deleted post types: the combo's pointers are taken anew.
    _fillPostTypes(remembered);
    // Nothing is applied here: what the refill changed reaches the part with the next setting the
    // user changes.
    const int row = selectedFilterRow();
    _refreshFilterList(row < 0 ? 0 : row);
    showData();
}

void CZoPartPostListDlg::OnOrderKeyChanged() {
    UpdateData(TRUE);
    enableOrderRadios();
    showData();
    _applySettings();
}

void CZoPartPostListDlg::OnSettingChanged() {
    if (m_showing) return;
    _applySettings();
}

// Checks the filters, gathers the controls into the members and hands them to the part, which
// writes them to the page.
void CZoPartPostListDlg::_applySettings() {
    // Notices can arrive while the dialog is being made, before the combos are bound to their
    // windows.
    if (!m_postTypeCombo.GetSafeHwnd() || !m_viewTypeCombo.GetSafeHwnd() || !m_orderKeyCombo.GetSafeHwnd()) return;
    if (m_postTypeCombo.GetCurSel() == CB_ERR) return;
    const CString postTypeIdentifier = selectedPostTypeIdentifier();

    // A filter of a taxonomy that the post type does not have would list nothing.
    CZoEngineer* engineer = CZoEngineer::getInstance();
    for (int i = 0; i < m_filterList.GetItemCount(); ++i) {
        const FilterRow* row = rowAt(i);
        if (!row) continue;
        const CZoTaxonomy* taxonomy = engineer ? engineer->getTaxonomy(row->taxonomy) : nullptr;
        if (!taxonomy || taxonomy->getPostType() != postTypeIdentifier) {
            // Leaving here means that nothing reaches the part; the controls keep what the user
            // chose, and the next change tries again.
            AfxMessageBox(IDS_FILTER_WRONG_POSTTYPE, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }

    if (!postTypeIdentifier.IsEmpty()) m_postType = postTypeIdentifier;
    const int viewSelection = m_viewTypeCombo.GetCurSel();
    if (viewSelection != CB_ERR) m_viewType = *static_cast<const int*>(m_viewTypeCombo.GetItemDataPtr(viewSelection));
    m_displayFilter = _buildFilterText();
    const int keySelection = m_orderKeyCombo.GetCurSel();
    if (keySelection == CB_ERR) return;
    m_orderKey = *static_cast<const CString*>(m_orderKeyCombo.GetItemDataPtr(keySelection));
    // Without a key no direction is kept either, which _loadSettings later shows as descending.
    if (m_orderKey.IsEmpty()) m_order.Empty();
    else m_order = m_ascendingRadio.GetCheck() == BST_CHECKED ? u"ASC" : u"DESC";
    m_pagination = m_pagingOffRadio.GetCheck() != BST_CHECKED;

    CZoPartPostList* part = postList();
    if (!part) return;
    UpdateData(TRUE);
    CZoEditBracket bracket(*part);
    m_reload = false;  // the next refresh comes from this change: keep the controls as they are
    // The setters change only the part's fields. storeSettings carries them to the page's element,
    // so it has to follow all of them.
    part->setPostType(m_postType);
    part->setTitle(m_title);
    part->setViewType(m_viewType);
    part->setPostsPerPage(_readMaxPosts());
    part->setOrder(m_order);
    part->setOrderKey(m_orderKey);
    part->setDisplayFilter(m_displayFilter);
    part->setPagination(m_pagination);
    part->storeSettings();
    showData();
}

// " 12 posts" gives 12, while "-3" and an empty edit give 0. The cast to int cannot overflow
// because leadingNumber stops at INT_MAX.
int CZoPartPostListDlg::_readMaxPosts() const {
    CString text;
    m_maxPostsEdit.GetWindowText(text);
    text.Trim();
    // The arrows stop at 5000; a typed number is taken as it is.
    const long long number = leadingNumber(text);
    return number < 0 ? 0 : static_cast<int>(number);
}

// Shows the part's settings again, then restores the keyboard focus to the control that had it.
void CZoPartPostListDlg::refresh() {
    HWND focused = nullptr;
    {
        ScopedFlag showing(m_showing);
        // After the panel's own change the reload is skipped, since refilling the controls would
        // disturb the one being used. Only one refresh is skipped, as the flag is set again below.
        if (m_reload) _loadSettings();
        if (CWnd* focus = CWnd::GetFocus()) focused = focus->GetSafeHwnd();
        UpdateData(FALSE);
    }
    m_reload = true;
    // Disabling and re-enabling the main window hands the keyboard back to the panel.
    if (CWnd* main = AfxGetMainWnd()) {
        main->EnableWindow(FALSE);
        main->EnableWindow(TRUE);
    }
    // Focus passes through both edits before it returns to the earlier window. If no window of the
    // program had it, it stays in the title edit.
    m_maxPostsEdit.SetFocus();
    m_titleEdit.SetFocus();
    if (CWnd* back = focused ? CWnd::FromHandle(focused) : nullptr) back->SetFocus();
}

// dx and dy are the changes in size since the last layout, not the new size, so each change must
// be passed exactly once.
void CZoPartPostListDlg::layout(int dx, int dy, BOOL repaint) {
    auto resize = [&](const auto& ids, int delta, bool horizontal, bool stretch) {
        for (int id : ids)
            if (CWnd* item = GetDlgItem(id)) _resizeDlgItems(item, delta, horizontal, stretch, repaint);
    };
    if (dx != 0) {
        resize(kMovedHorizontally, dx, true, false);
        resize(kStretchedHorizontally, dx, true, true);
    }
    if (dy != 0) {
        resize(kMovedVertically, dy, false, false);
        resize(kStretchedVertically, dy, false, true);
    }
    if (repaint) Invalidate(TRUE);
}

HBRUSH CZoPartPostListDlg::OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) {
    // The base answer is passed on as the brush to fall back on.
    const HBRUSH base = CZoPartDlg::OnCtlColor(dc, control, ctlType);
    return PropertyPanelLook::headerControlColour(*this, dc, control, ctlType, m_headerColour, base);
}

BOOL CZoPartPostListDlg::PreTranslateMessage(MSG* msg) {
    // CDialog would offer the key to the focused control as dialog input. Going straight to CWnd
    // lets the message travel on to the parent windows, where accelerators can take it.
    if (PropertyPanelLook::isUndoRedoKey(*msg)) return CWnd::PreTranslateMessage(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CZoPartPostListDlg::OnDestroy() {
    // The list control still exists at this point, as Windows destroys child windows after their
    // parent's WM_DESTROY; its rows can therefore still be reached.
    _clearFilterList();
    CWnd::OnDestroy();
}
