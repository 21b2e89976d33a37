// The behaviour of the controls that the dialogs rely on: which notifications an
// action sends and in what order, selection after changes and deletions, focus,
// enabling, visibility, radio groups, the up-down control's buddy.
#include <functional>

#include "dialog_fixture.h"

namespace {

using zo::testing::checked;
using zo::testing::focusId;
using zo::testing::selection;

// Used both as the new state and as the mask, so that selection and focus are set together and the
// other state bits stay as they are.
constexpr UINT kSelFocus = LVIS_SELECTED | LVIS_FOCUSED;

class ControlsTest : public ProbeTest {
protected:
    // Each row is inserted at index 0, yet the list sorts them, so the rows end up as a, b, c. The
    // data is set only afterwards, by final position: a has 100, b 101, c 102. The notes are
    // cleared because setting the data is itself reported; a test starts with an empty record and
    // no row selected.
    CListCtrl* fillSortedList(ProbeDialog& dlg) {
        auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_POSTTYPE_LIST));
        for (const char16_t* t : {u"b", u"a", u"c"}) list->InsertItem(0, t);
        for (int i = 0; i < 3; ++i) list->SetItemData(i, static_cast<DWORD_PTR>(100 + i));
        dlg.notes.clear();
        return list;
    }
};

// The old row gives up its state in two steps, first the selection and then the focus, and only
// then does the new row report. A handler thus gets three calls for one change of row, and going
// by the reports no row is selected between the first and the last. Code that reacts to a
// selection should look at the new state of each report.
TEST_F(ControlsTest, SelectingARowReportsTheOldRowThenTheNewOne) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    CListCtrl* list = fillSortedList(dlg);
    list->SetItemState(0, kSelFocus, kSelFocus);
    EXPECT_EQ(describe(dlg.notes), describe({{IDC_POSTTYPE_LIST, LVN_ITEMCHANGED, 0, 0, kSelFocus, LVIF_STATE}}));
    dlg.notes.clear();
    list->SetItemState(2, kSelFocus, kSelFocus);
    const std::vector<Note> expected = {
        {IDC_POSTTYPE_LIST, LVN_ITEMCHANGED, 0, kSelFocus, LVIS_FOCUSED, LVIF_STATE},
        {IDC_POSTTYPE_LIST, LVN_ITEMCHANGED, 0, LVIS_FOCUSED, 0, LVIF_STATE},
        {IDC_POSTTYPE_LIST, LVN_ITEMCHANGED, 2, 0, kSelFocus, LVIF_STATE},
    };
    EXPECT_EQ(describe(dlg.notes), describe(expected));
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 2);
    EXPECT_EQ(list->GetSelectedCount(), 1);
}

// A report is sent for a change of state, not for the call, so selecting the row that is already
// selected does not run a handler again.
TEST_F(ControlsTest, SettingTheSameStateReportsNothing) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    CListCtrl* list = fillSortedList(dlg);
    list->SetItemState(1, kSelFocus, kSelFocus);
    dlg.notes.clear();
    list->SetItemState(1, kSelFocus, kSelFocus);
    EXPECT_EQ(describe(dlg.notes), "");
}

// The helper for the user's action leads to the same single report as SetItemState, but it also
// moves the keyboard focus to the list.
TEST_F(ControlsTest, TheUserSelectingARowSendsTheSameAsTheProgram) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    fillSortedList(dlg);
    ASSERT_TRUE(zo::testing::selectListRow(dlg, IDC_POSTTYPE_LIST, 1));
    EXPECT_EQ(describe(dlg.notes), describe({{IDC_POSTTYPE_LIST, LVN_ITEMCHANGED, 1, 0, kSelFocus, LVIF_STATE}}));
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 1);
    EXPECT_EQ(focusId(), IDC_POSTTYPE_LIST);
}

// Only the last note is compared, because the selection reports come before it. By the time the
// double click arrives the row is already selected, so a handler can work from the selection or
// from the row in the note.
TEST_F(ControlsTest, DoubleClickSelectsThenReportsTheRow) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    fillSortedList(dlg);
    ASSERT_TRUE(zo::testing::doubleClickListRow(dlg, IDC_POSTTYPE_LIST, 2));
    ASSERT_FALSE(dlg.notes.empty());
    EXPECT_EQ(dlg.notes.back().code, NM_DBLCLK);
    EXPECT_EQ(dlg.notes.back().item, 2);
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 2);
}

// The deleted row reports the loss of its state under its old index 1. Row c then moves up from 2
// to 1 and brings its data 102 along. It takes over the focus but not the selection, and no report
// tells of that, so code that relies on a selected row has to select one itself after a deletion.
TEST_F(ControlsTest, DeletingTheSelectedRowLeavesNoSelection) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    CListCtrl* list = fillSortedList(dlg);
    list->SetItemState(1, kSelFocus, kSelFocus);
    dlg.notes.clear();
    ASSERT_TRUE(list->DeleteItem(1));
    EXPECT_EQ(describe(dlg.notes), describe({{IDC_POSTTYPE_LIST, LVN_ITEMCHANGED, 1, kSelFocus, 0, LVIF_STATE}}));
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 1) << "the focus passes silently to the next row";
    EXPECT_EQ(list->GetItemText(1, 0), u"c");
    EXPECT_EQ(list->GetItemData(1), 102u);
    // Zero as the state with the focus bit as the mask clears the focus alone. The next deletion
    // therefore removes a row without focus, and the remaining row does not receive any.
    list->SetItemState(1, 0, LVIS_FOCUSED);
    list->DeleteItem(1);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), -1) << "no focus, none to pass on";
}

// The selection belongs to the row and not to the index: when a is deleted, c stays selected and
// its index falls from 2 to 1. An index remembered from before the deletion would point past the
// end.
TEST_F(ControlsTest, DeletingARowBeforeTheSelectionKeepsTheSelectedRow) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    CListCtrl* list = fillSortedList(dlg);
    list->SetItemState(2, kSelFocus, kSelFocus);
    ASSERT_TRUE(list->DeleteItem(0));
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list->GetItemText(1, 0), u"c");
}

// DeleteItem on the emptied list returns false, so the result can tell whether a row was there.
TEST_F(ControlsTest, DeleteAllItemsEmptiesTheList) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    CListCtrl* list = fillSortedList(dlg);
    list->SetItemState(0, kSelFocus, kSelFocus);
    ASSERT_TRUE(list->DeleteAllItems());
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_FALSE(list->DeleteItem(0));
}

TEST_F(ControlsTest, ColumnsSubItemsAndExtendedStyle) {
    ProbeDialog& dlg = open(IDD_ADD_TAXONOMY);
    auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_CATEGORY_LIST));
    EXPECT_EQ(list->InsertColumn(0, u"名前", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(list->InsertColumn(1, u"説明", LVCFMT_LEFT, 60), 1);
    EXPECT_EQ(list->GetColumnWidth(0), 80);
    const DWORD old = list->GetExtendedStyle();
    // The new flag is combined with the styles already set, since SetExtendedStyle replaces the
    // whole value.
    list->SetExtendedStyle(old | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list->GetExtendedStyle() & LVS_EX_FULLROWSELECT, static_cast<DWORD>(LVS_EX_FULLROWSELECT));
    // InsertItem fills only the first column; the second one needs SetItemText with the returned
    // row index.
    const int row = list->InsertItem(0, u"W");
    EXPECT_TRUE(list->SetItemText(row, 1, u"desc"));
    EXPECT_TRUE(list->EnsureVisible(row, FALSE));
    const std::vector<std::vector<CString>> expected = {{u"W", u"desc"}};
    EXPECT_EQ(zo::testing::rows(dlg, IDC_CATEGORY_LIST), expected);
    EXPECT_EQ(zo::testing::columnHeadings(dlg, IDC_CATEGORY_LIST), (std::vector<CString>{u"名前", u"説明"}));
}

// The selected and deleted values are indices into a, b, c before the deletion; the expected
// selection is the index after it, or -1 for none.
struct ComboDeleteCase {
    int selected;
    UINT deleted;
    int expectedSelection;
};

TEST_F(ControlsTest, ComboSelectionFollowsDeletionsAndInsertions) {
    // Deleting the selected entry clears the selection instead of moving it to a neighbour.
    // Deleting entry 0 while entry 2 is selected shifts the selection to 1, and deleting an entry
    // behind the selected one changes nothing.
    const ComboDeleteCase cases[] = {{1, 1, -1}, {2, 0, 1}, {0, 2, 0}};
    for (const auto& c : cases) {
        ProbeDialog& dlg = open(IDD_ADD_CATEGORY);
        auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CATEGORY_PARENT));
        for (const char16_t* t : {u"a", u"b", u"c"}) combo->AddString(t);
        combo->SetCurSel(c.selected);
        // DeleteString returns the number of entries left, which is 2 of 3 here.
        EXPECT_EQ(combo->DeleteString(c.deleted), 2);
        EXPECT_EQ(combo->GetCurSel(), c.expectedSelection) << "selected " << c.selected << " deleted " << c.deleted;
        // Ends the round by hand so that the next one opens its own dialog. The framework calls
        // TearDown again after the test body.
        TearDown();
    }
    ProbeDialog& dlg = open(IDD_ADD_CATEGORY);
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CATEGORY_PARENT));
    combo->AddString(u"a");
    combo->AddString(u"b");
    combo->SetCurSel(1);
    // An insertion before the selected entry moves the index from 1 to 2, so b stays selected.
    combo->InsertString(0, u"first");
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->SetCurSel(7), CB_ERR);
#if defined(ZO_BACKEND_WIN32)
    EXPECT_EQ(combo->GetCurSel(), 2) << "Wine keeps the selection (docs/platform.md)";
#else
    EXPECT_EQ(combo->GetCurSel(), -1) << "an index out of range clears the selection";
#endif
    // CB_ERR is also the answer when -1 is passed on purpose to clear the selection, so here the
    // return value does not mean that the call failed.
    EXPECT_EQ(combo->SetCurSel(-1), CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), -1);
}

TEST_F(ControlsTest, ComboItemDataAndTextOfTheSelection) {
    ProbeDialog& dlg = open(IDD_ADD_CATEGORY);
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CATEGORY_PARENT));
    int value = 7;
    const int i = combo->AddString(u"親");
    // The combo box keeps just the address, so the object pointed to has to live as long as the
    // entry is used.
    combo->SetItemDataPtr(i, &value);
    EXPECT_EQ(combo->GetItemDataPtr(i), &value);
    // An index out of range gives CB_ERR converted to an unsigned value, with all bits set. It
    // cannot be told apart from an entry whose data is really -1.
    EXPECT_EQ(combo->GetItemData(5), static_cast<DWORD_PTR>(CB_ERR));
    combo->SetCurSel(i);
    CString shown;
    combo->GetWindowText(shown);
    EXPECT_EQ(shown, u"親");
    // Starting after index -1 means that the search begins with the first entry.
    EXPECT_EQ(combo->FindStringExact(-1, u"親"), i);
    EXPECT_EQ(combo->FindStringExact(-1, u"子"), CB_ERR);
    dlg.notes.clear();
    combo->SetCurSel(0);
    EXPECT_TRUE(dlg.notes.empty()) << "SetCurSel is not the user's choice: " << describe(dlg.notes);
    // The entry picked is the one already selected, and the user's choice is reported all the
    // same. A handler may therefore run without any change of value.
    ASSERT_TRUE(zo::testing::pickComboEntry(dlg, IDC_CATEGORY_PARENT, 0));
    EXPECT_EQ(describe(dlg.notes), describe({{IDC_CATEGORY_PARENT, CBN_SELCHANGE}}));
}

// The codes are those expected in the record, in this order; an empty list means that the change
// goes unreported.
struct EditCase {
    int id;
    bool byUser;
    std::vector<UINT> codes;
};

// A single-line edit reports a program's SetWindowText; a multi-line edit only the user's typing.
TEST_F(ControlsTest, EditChangeNotifications) {
    const EditCase cases[] = {
        {IDC_CATEGORY_NAME, false, {EN_UPDATE, EN_CHANGE}},
        {IDC_CATEGORY_NAME, true, {EN_UPDATE, EN_CHANGE}},
        {IDC_CATEGORY_DESCRIPTION, false, {}},
        {IDC_CATEGORY_DESCRIPTION, true, {EN_UPDATE, EN_CHANGE}},
    };
    for (const EditCase& c : cases) {
        ProbeDialog& dlg = open(IDD_ADD_CATEGORY);
        // Drops whatever was recorded while the dialog was opening, so that only the change below
        // is compared.
        dlg.notes.clear();
        if (c.byUser) ASSERT_TRUE(zo::testing::typeText(dlg, c.id, u"abc"));
        else dlg.GetDlgItem(c.id)->SetWindowText(u"abc");
        std::vector<Note> expected;
        for (UINT code : c.codes) expected.push_back({c.id, code});
        EXPECT_EQ(describe(dlg.notes), describe(expected)) << "control " << c.id << (c.byUser ? " typed" : " set");
        EXPECT_EQ(zo::testing::text(dlg, c.id), u"abc");
        TearDown();
    }
}

// Read-only differs from disabled: typing is refused and the text stays, but the control still
// counts as enabled and can take the focus, so its text remains reachable for the user.
TEST_F(ControlsTest, AReadOnlyEditStaysEnabledButTakesNoTyping) {
    ProbeDialog& dlg = open(IDD_ADD_CATEGORY);
    auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(IDC_CATEGORY_NAME));
    edit->SetWindowText(u"W");
    ASSERT_TRUE(edit->SetReadOnly(TRUE));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(zo::testing::enabled(dlg, IDC_CATEGORY_NAME));
    EXPECT_FALSE(zo::testing::typeText(dlg, IDC_CATEGORY_NAME, u"X"));
    EXPECT_EQ(zo::testing::text(dlg, IDC_CATEGORY_NAME), u"W");
    edit->SetFocus();
    EXPECT_EQ(focusId(), IDC_CATEGORY_NAME);
}

// The two buttons chosen first belong to different groups, so both stay checked. Choosing the
// descending order then clears the ascending one, yet only the clicked button sends BN_CLICKED. A
// dialog that reacts to a choice has to update everything from that single note.
TEST_F(ControlsTest, RadioButtonsOfAGroupExcludeEachOther) {
    ProbeDialog& dlg = open(IDD_POSTLIST_PROPERTIES);
    ASSERT_TRUE(zo::testing::checkRadio(dlg, IDC_ORDER_ASC));
    ASSERT_TRUE(zo::testing::checkRadio(dlg, IDC_PAGING_OFF));
    EXPECT_TRUE(checked(dlg, IDC_ORDER_ASC));
    EXPECT_TRUE(checked(dlg, IDC_PAGING_OFF));
    dlg.notes.clear();
    ASSERT_TRUE(zo::testing::checkRadio(dlg, IDC_ORDER_DESC));
    EXPECT_FALSE(checked(dlg, IDC_ORDER_ASC));
    EXPECT_TRUE(checked(dlg, IDC_ORDER_DESC));
    EXPECT_TRUE(checked(dlg, IDC_PAGING_OFF)) << "another group is left alone";
    EXPECT_EQ(describe(dlg.notes), describe({{IDC_ORDER_DESC, BN_CLICKED}}));
    EXPECT_EQ(focusId(), IDC_ORDER_DESC);
}

// The exclusion within a group comes from the user's click and not from SetCheck: after these two
// calls both buttons are checked. Code that presets a choice must clear the other button itself.
TEST_F(ControlsTest, SetCheckSendsNothingAndAffectsOnlyThatButton) {
    ProbeDialog& dlg = open(IDD_ADD_TAXONOMY);
    auto* category = static_cast<CButton*>(dlg.GetDlgItem(IDC_FORMAT_CATEGORY));
    auto* tag = static_cast<CButton*>(dlg.GetDlgItem(IDC_FORMAT_TAG));
    category->SetCheck(BST_CHECKED);
    tag->SetCheck(BST_CHECKED);
    EXPECT_EQ(category->GetCheck(), BST_CHECKED);
    EXPECT_EQ(tag->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(dlg.notes.empty()) << describe(dlg.notes);
}

TEST_F(ControlsTest, CheckBoxToggles) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    ASSERT_TRUE(zo::testing::click(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_TRUE(checked(dlg, IDC_USER_DEFINED_ONLY));
    ASSERT_TRUE(zo::testing::click(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_FALSE(checked(dlg, IDC_USER_DEFINED_ONLY));
    // One note for each click, whether it sets or clears the mark, so a handler has to read the
    // state from the box.
    EXPECT_EQ(dlg.notes.size(), 2u) << describe(dlg.notes);
}

// The click helper answers false when the control is disabled, hidden or absent, and nothing
// reaches the dialog. The record is checked for emptiness before the control is shown again,
// because the working click after that would add a note.
TEST_F(ControlsTest, DisabledOrHiddenControlsCannotBeUsed) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    dlg.GetDlgItem(IDC_POSTTYPE_ADD)->EnableWindow(FALSE);
    EXPECT_FALSE(zo::testing::click(dlg, IDC_POSTTYPE_ADD));
    dlg.GetDlgItem(IDC_POSTTYPE_ADD)->EnableWindow(TRUE);
    dlg.GetDlgItem(IDC_POSTTYPE_ADD)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(zo::testing::visible(dlg, IDC_POSTTYPE_ADD));
    EXPECT_FALSE(zo::testing::click(dlg, IDC_POSTTYPE_ADD));
    EXPECT_TRUE(dlg.notes.empty()) << describe(dlg.notes);
    dlg.GetDlgItem(IDC_POSTTYPE_ADD)->ShowWindow(SW_SHOW);
    EXPECT_TRUE(zo::testing::click(dlg, IDC_POSTTYPE_ADD));
    EXPECT_FALSE(zo::testing::click(dlg, 4242));
}

TEST_F(ControlsTest, FocusLeavesADisabledControlAndAHiddenOne) {
    ProbeDialog& dlg = open(IDD_ADD_CATEGORY);
    CWnd* name = dlg.GetDlgItem(IDC_CATEGORY_NAME);
    name->SetFocus();
    ASSERT_EQ(focusId(), IDC_CATEGORY_NAME);
    // Disabling the focused control makes the focus go elsewhere. The test does not say where, so
    // dialog code that cares should set the focus explicitly.
    name->EnableWindow(FALSE);
    EXPECT_NE(focusId(), IDC_CATEGORY_NAME);
    // SetFocus normally returns the window that had the focus before, and null can also mean that
    // there was none; the focus is therefore checked separately afterwards.
    EXPECT_EQ(name->SetFocus(), nullptr);
    EXPECT_NE(focusId(), IDC_CATEGORY_NAME) << "a disabled control takes no focus";
    name->EnableWindow(TRUE);
    CWnd* description = dlg.GetDlgItem(IDC_CATEGORY_DESCRIPTION);
    description->SetFocus();
    ASSERT_EQ(focusId(), IDC_CATEGORY_DESCRIPTION);
    description->ShowWindow(SW_HIDE);
    EXPECT_NE(focusId(), IDC_CATEGORY_DESCRIPTION);
}

// The result describes the state before the call: false for the first call, as the button was
// enabled, then true for the second, and true again for the call that enables it, since it was
// disabled until then.
TEST_F(ControlsTest, EnableWindowAnswersWhetherItWasDisabled) {
    ProbeDialog& dlg = open(IDD_ADD_CATEGORY);
    CWnd* ok = dlg.GetDlgItem(IDOK);
    EXPECT_FALSE(ok->EnableWindow(FALSE));
    EXPECT_TRUE(ok->EnableWindow(FALSE));
    EXPECT_FALSE(ok->IsWindowEnabled());
    EXPECT_TRUE(ok->EnableWindow(TRUE));
    EXPECT_TRUE(ok->IsWindowEnabled());
}

TEST_F(ControlsTest, SpinWritesItsPositionIntoTheBuddy) {
    ProbeDialog& dlg = open(IDD_POSTLIST_PROPERTIES);
    auto* spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_MAXPOSTS_SPIN));
    // A fatal check, since the next line goes through this pointer.
    ASSERT_NE(spin->GetBuddy(), nullptr);
    EXPECT_EQ(spin->GetBuddy()->GetDlgCtrlID(), IDC_MAXPOSTS_EDIT);
    spin->SetRange32(0, 5000);
    int lo = -1, hi = -1;
    spin->GetRange32(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 5000);
    dlg.notes.clear();
    // Setting the position writes the text into the edit control, and that edit reports it like
    // any other change. An EN_CHANGE handler of the dialog thus runs although the user did
    // nothing.
    spin->SetPos32(1234);
    EXPECT_EQ(zo::testing::text(dlg, IDC_MAXPOSTS_EDIT), u"1234") << "no thousands separator";
    EXPECT_EQ(spin->GetPos32(), 1234);
    EXPECT_EQ(describe(dlg.notes), describe({{IDC_MAXPOSTS_EDIT, EN_UPDATE}, {IDC_MAXPOSTS_EDIT, EN_CHANGE}}));
    // A position above the range is cut to its upper end, 9000 to 5000, and the edit control shows
    // the cut value too.
    spin->SetPos32(9000);
    EXPECT_EQ(spin->GetPos32(), 5000);
    EXPECT_EQ(zo::testing::text(dlg, IDC_MAXPOSTS_EDIT), u"5000");
}

TEST_F(ControlsTest, GeometryOfControlsInTheDialog) {
    ProbeDialog& dlg = open(IDD_POSTLIST_PROPERTIES);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.left, 0);
    EXPECT_GT(client.Width(), 0);
    CWnd* edit = dlg.GetDlgItem(IDC_TITLE_EDIT);
    CRect r;
    edit->GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates, while MoveWindow expects those of the parent's
    // client area for a child control. Without the conversion the control would be shifted by the
    // dialog's position on the screen.
    dlg.ScreenToClient(&r);
    EXPECT_GT(r.left, 0);
    edit->MoveWindow(r.left, r.top, r.Width() + 30, r.Height());
    CRect after;
    edit->GetWindowRect(&after);
    dlg.ScreenToClient(&after);
    EXPECT_EQ(after.Width(), r.Width() + 30);
    EXPECT_EQ(after.left, r.left);
    EXPECT_EQ(after.top, r.top);
}

TEST(SystemMetrics, EdgeAndScrollArrowArePositive) {
    EXPECT_GT(GetSystemMetrics(SM_CXEDGE), 0);
    EXPECT_GT(GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CXEDGE));
}

TEST(Brushes, SolidBrushIsCreatedOnceAndDeleted) {
    CBrush brush;
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    EXPECT_TRUE(brush.CreateSolidBrush(RGB(65, 66, 61)));
    EXPECT_NE(brush.GetSafeHandle(), nullptr);
    // An object that already holds a brush refuses to create another one and keeps the first, so
    // the brush has to be deleted before the colour can change.
    EXPECT_FALSE(brush.CreateSolidBrush(RGB(1, 2, 3)));
    EXPECT_TRUE(brush.DeleteObject());
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);
    // Red is in the lowest byte and blue in the highest of the three: 65 is 0x41, 66 is 0x42 and
    // 61 is 0x3D, read from the right.
    EXPECT_EQ(RGB(65, 66, 61), 0x3D4241u);
}

}  // namespace

namespace {

// A typed text stays whole however narrow the edit (every single-line edit of the
// templates scrolls horizontally).
TEST_F(ControlsTest, TypedTextIsKeptWhole) {
    const std::pair<UINT, int> edits[] = {{IDD_ADD_TAXONOMY, IDC_TAXONOMY_IDENTIFIER},
                                          {IDD_ADD_POSTTYPE, IDC_POSTTYPE_IDENTIFIER},
                                          {IDD_ADD_CATEGORY, IDC_CATEGORY_NAME}};
    // These are 64 characters. An edit without the ES_AUTOHSCROLL style takes typed text only as
    // far as its width allows, which is why the style is checked before the typing.
    const CString text(u"abcdefghijklmnopqrstuvwxyz_0123456789_abcdefghijklmnopqrstuvwxyz");
    for (const auto& [templateId, id] : edits) {
        ProbeDialog& dlg = open(templateId);
        EXPECT_NE(zo::testing::style(dlg, id) & ES_AUTOHSCROLL, 0u) << "control " << id;
        ASSERT_TRUE(zo::testing::typeText(dlg, id, text));
        EXPECT_EQ(zo::testing::text(dlg, id), text) << "control " << id;
        TearDown();
    }
}

}  // namespace

namespace {

// Each change is applied to a list with a single row whose text is "a" and whose data is 100.
struct ChangeCase {
    const char* name;
    std::function<void(CListCtrl&)> change;
    std::vector<UINT> changedFlags;  // uChanged of each LVN_ITEMCHANGED, in order
};

// Which changes of a row (other than its state) the list reports.
TEST_F(ControlsTest, ChangesOfTextAndDataThatAListReports) {
    // The "same" cases write again what the row already holds and are not reported. A new sub-item
    // text and an inserted row do alter the list, yet they send no LVN_ITEMCHANGED either, so a
    // handler cannot rely on that note to learn of them.
    const ChangeCase cases[] = {
        {"new item text", [](CListCtrl& l) { l.SetItemText(0, 0, u"x"); }, {LVIF_TEXT}},
        {"same item text", [](CListCtrl& l) { l.SetItemText(0, 0, u"a"); }, {}},
        {"sub-item text", [](CListCtrl& l) { l.SetItemText(0, 1, u"x"); }, {}},
        {"new data", [](CListCtrl& l) { l.SetItemData(0, 7); }, {LVIF_PARAM}},
        {"same data", [](CListCtrl& l) { l.SetItemData(0, 100); }, {}},
        {"insert", [](CListCtrl& l) { l.InsertItem(1, u"m"); }, {}},
    };
    for (const ChangeCase& c : cases) {
        ProbeDialog& dlg = open(IDD_ADD_TAXONOMY);
        auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_CATEGORY_LIST));
        list->InsertColumn(0, u"名前", LVCFMT_LEFT, 80);
        list->InsertColumn(1, u"説明", LVCFMT_LEFT, 80);
        list->InsertItem(0, u"a");
        list->SetItemData(0, 100);
        // Needed because storing 100 as the row's data has just been reported, and that note would
        // be counted as part of the change under test.
        dlg.notes.clear();
        c.change(*list);
        std::vector<UINT> flags;
        for (const Note& n : dlg.notes) flags.push_back(n.changed);
        EXPECT_EQ(flags, c.changedFlags) << c.name << ": " << describe(dlg.notes);
        TearDown();
    }
}

}  // namespace
