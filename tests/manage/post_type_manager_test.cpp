// The post type manager: list contents, button states, add, edit, delete and the
// way to a post type's taxonomies.
#include "ManageFixture.h"
#include "manage/ZoPostTypeMngDlg.h"

namespace {

using zo::testing::checked;
using zo::testing::click;
using zo::testing::columnHeadings;
using zo::testing::doubleClickListRow;
using zo::testing::enabled;
using zo::testing::items;
using zo::testing::rows;
using zo::testing::selectListRow;
using zo::testing::selection;
using zo::testing::text;
using zo::testing::typeText;

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// Turns a UTF-16 literal into UTF-8, the form in which utf8() and toUtf8() deliver control texts,
// so that Japanese expectations compare as plain std::string values.
std::string u8(const char16_t* text) { return CString(text).toUtf8(); }

// Each test starts with the same four rows in sorted order: book is row 0, movie* row 1, page row
// 2 and post row 3. The bare row numbers in the tests rest on this, so another post type in SetUp
// would shift them.
class PostTypeManagerTest : public ManageTest {
protected:
    // The built-ins post and page, and two user post types, one with posts.
    void SetUp() override {
        // The base set-up comes first because the post types go into state inherited from
        // ManageTest.
        ManageTest::SetUp();
        // The three posts give movie its asterisk in the list, while book is added without a count
        // and shows none. Adding movie before book also means that the order book, movie* has to
        // come from sorting, not from the order of insertion.
        addPostType(u"movie", u"映画", 3);
        addPostType(u"book", u"本");
    }
    // Ownership of the dialog moves into show(); the tests get a reference and must not delete it.
    CDialog& openManager() {
        return show(std::make_unique<CZoPostTypeMngDlg>(nullptr), IDD_POSTTYPE_MANAGER);
    }
    // The enabled states of edit, delete and taxonomies.
    static std::vector<bool> buttons(CDialog& dlg) {
        return {enabled(dlg, IDC_POSTTYPE_EDIT), enabled(dlg, IDC_POSTTYPE_DELETE),
                enabled(dlg, IDC_MANAGE_TAXONOMIES)};
    }
};

// User and built-in post types share one order by identifier, so a user type is not grouped apart.
// The kind column tells them apart.
TEST_F(PostTypeManagerTest, ListsEveryPostTypeSortedWithMarkedCountsAndKinds) {
    CDialog& dlg = openManager();
    EXPECT_EQ(utf8(columnHeadings(dlg, IDC_POSTTYPE_LIST)), (Texts{u8(u"識別子"), u8(u"ラベル"), u8(u"種別")}));
    EXPECT_EQ(utf8(rows(dlg, IDC_POSTTYPE_LIST)), (Rows{{"book", u8(u"本"), u8(u"ユーザー定義")},
                                                         {"movie*", u8(u"映画"), u8(u"ユーザー定義")},
                                                         {"page", u8(u"固定ページ"), u8(u"システム")},
                                                         {"post", u8(u"投稿"), u8(u"システム")}}));
    // Row 0 is selected on opening without any action by the user, and the filter starts switched
    // off.
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 0);
    EXPECT_FALSE(checked(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_TRUE(enabled(dlg, IDC_POSTTYPE_ADD));
}

TEST_F(PostTypeManagerTest, ColumnsShareTheListWidthLessEdgesAndScrollBar) {
    // The downcast holds because openManager constructs exactly this class.
    auto& manager = static_cast<CZoPostTypeMngDlg&>(openManager());
    auto* list = static_cast<CListCtrl*>(manager.GetDlgItem(IDC_POSTTYPE_LIST));
    ASSERT_NE(list, nullptr);
    CRect window;
    list->GetWindowRect(&window);
    // Integer division drops the remainder. With a window 310 wide, edges of 2 and a scroll bar of
    // 17, the columns get (310 - 4 - 17) / 3 = 289 / 3 = 96 each, and one pixel stays unused. The
    // system metrics are read at run time, so the expectation follows the display settings.
    const int expected = (window.Width() - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL)) / 3;
    for (int column = 0; column < 3; ++column) EXPECT_EQ(list->GetColumnWidth(column), expected) << "column " << column;
    EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_FULLROWSELECT);
}

// A user post type allows all three actions. The built-ins can be edited but not deleted, and they
// differ from each other in the taxonomies button.
TEST_F(PostTypeManagerTest, ButtonsFollowTheSelectedRow) {
    struct Case {
        int row;
        const char* identifier;
        std::vector<bool> editDeleteTaxonomies;
    };
    const Case cases[] = {
        {0, "book", {true, true, true}},
        {1, "movie*", {true, true, true}},
        {2, "page", {true, false, true}},
        {3, "post", {true, false, false}},
    };
    CDialog& dlg = openManager();
    // The rows are visited in one dialog, so the states must change with every move of the
    // selection and not just be right on opening.
    for (const Case& c : cases) {
        ASSERT_TRUE(selectListRow(dlg, IDC_POSTTYPE_LIST, c.row)) << c.identifier;
        // Ties the table to the list: if the sorting changed, this would fail by name before the
        // button states mislead the reader.
        EXPECT_EQ(items(dlg, IDC_POSTTYPE_LIST)[static_cast<size_t>(c.row)].toUtf8(), c.identifier);
        EXPECT_EQ(buttons(dlg), c.editDeleteTaxonomies) << c.identifier;
        EXPECT_TRUE(enabled(dlg, IDC_POSTTYPE_ADD)) << c.identifier;
    }
}

// This manager does not remember the selection across a switch of the filter: both switching it on
// and switching it off end at row 0. The taxonomy manager behaves differently and keeps the
// selected entry.
TEST_F(PostTypeManagerTest, UserDefinedOnlyHidesBuiltInsAndSelectsTheFirstRow) {
    CDialog& dlg = openManager();
    // Starting from movie* in row 1 makes the later 0 meaningful. Had row 0 been selected from the
    // start, an unchanged selection would pass as well.
    selectListRow(dlg, IDC_POSTTYPE_LIST, 1);
    ASSERT_TRUE(click(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_TRUE(checked(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_EQ(utf8(items(dlg, IDC_POSTTYPE_LIST)), (Texts{"book", "movie*"}));
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 0);
    ASSERT_TRUE(click(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_EQ(utf8(items(dlg, IDC_POSTTYPE_LIST)), (Texts{"book", "movie*", "page", "post"}));
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 0);
}

TEST_F(PostTypeManagerTest, UserDefinedOnlyWithoutUserTypesLeavesNothingToAct) {
    // Drops the movie and book that SetUp added. It has to happen before the manager opens, so
    // that the list is filled from the reduced set.
    engineer->resetToBuiltIns();
    CDialog& dlg = openManager();
    ASSERT_TRUE(click(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_TRUE(rows(dlg, IDC_POSTTYPE_LIST).empty());
    // With no rows the selection is -1, and the three buttons that need a row go off. Add needs
    // none and stays enabled.
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), -1);
    EXPECT_EQ(buttons(dlg), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(enabled(dlg, IDC_POSTTYPE_ADD));
}

TEST_F(PostTypeManagerTest, AddInsertsTheNewPostTypeAtItsPlaceAndSelectsIt) {
    CDialog& dlg = openManager();
    // The handler is registered before the click, because the click opens the editor modally and
    // comes back once the handler has closed it. The other tests that open a dialog or a message
    // box keep the same order.
    session.expectModal(IDD_ADD_POSTTYPE, [](CDialog& editor) {
        EXPECT_EQ(captionOf(editor).toUtf8(), u8(u"投稿タイプの追加"));
        typeText(editor, IDC_POSTTYPE_IDENTIFIER, u"news");
        typeText(editor, IDC_POSTTYPE_LABEL, u"お知らせ");
        click(editor, IDOK);
    });
    ASSERT_TRUE(click(dlg, IDC_POSTTYPE_ADD));
    EXPECT_EQ(utf8(items(dlg, IDC_POSTTYPE_LIST)), (Texts{"book", "movie*", "news", "page", "post"}));
    // news sorts after movie* and before page, which makes it row 2. Selecting by the former row
    // or by the end of the list would give 0 or 4.
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 2);
    EXPECT_EQ(utf8(rows(dlg, IDC_POSTTYPE_LIST)[2]), (Texts{"news", u8(u"お知らせ"), u8(u"ユーザー定義")}));
    EXPECT_EQ(buttons(dlg), (std::vector<bool>{true, true, true}));
}

// Row 2 is selected beforehand, so a cancelled add that rebuilt the list and fell back to row 0
// would be noticed.
TEST_F(PostTypeManagerTest, CancelledAddLeavesTheList) {
    CDialog& dlg = openManager();
    selectListRow(dlg, IDC_POSTTYPE_LIST, 2);
    session.expectModal(IDD_ADD_POSTTYPE, [](CDialog& editor) { click(editor, IDCANCEL); });
    ASSERT_TRUE(click(dlg, IDC_POSTTYPE_ADD));
    EXPECT_EQ(rows(dlg, IDC_POSTTYPE_LIST).size(), 4u);
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 2);
}

TEST_F(PostTypeManagerTest, EditChangesTheLabelOfTheSelectedRow) {
    CDialog& dlg = openManager();
    selectListRow(dlg, IDC_POSTTYPE_LIST, 1);
    session.expectModal(IDD_ADD_POSTTYPE, [](CDialog& editor) {
        // The editor receives the identifier itself, without the asterisk that the list appends
        // for display.
        EXPECT_EQ(text(editor, IDC_POSTTYPE_IDENTIFIER).toUtf8(), "movie");
        typeText(editor, IDC_POSTTYPE_LABEL, u"動画");
        click(editor, IDOK);
    });
    ASSERT_TRUE(click(dlg, IDC_POSTTYPE_EDIT));
    EXPECT_EQ(utf8(rows(dlg, IDC_POSTTYPE_LIST)[1]), (Texts{"movie*", u8(u"動画"), u8(u"ユーザー定義")}));
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 1);
}

// No row is selected first. The initial selection is row 0, so finding "post" in the editor shows
// that the double-clicked row 3 decides what is edited.
TEST_F(PostTypeManagerTest, DoubleClickEditsTheRow) {
    CDialog& dlg = openManager();
    session.expectModal(IDD_ADD_POSTTYPE, [](CDialog& editor) {
        EXPECT_EQ(text(editor, IDC_POSTTYPE_IDENTIFIER).toUtf8(), "post");
        typeText(editor, IDC_POSTTYPE_LABEL, u"ブログ");
        click(editor, IDOK);
    });
    ASSERT_TRUE(doubleClickListRow(dlg, IDC_POSTTYPE_LIST, 3));
    EXPECT_EQ(utf8(rows(dlg, IDC_POSTTYPE_LIST)[3]), (Texts{"post", u8(u"ブログ"), u8(u"システム")}));
}

// After the edit the row is found again by its display text. The count of 0 turns that text from
// "movie*" into "movie", which no row shows, so the new label reaches the host while row 1 keeps
// the old one.
TEST_F(PostTypeManagerTest, EditLeavesARowThatNoLongerShowsThePostType) {
    CDialog& dlg = openManager();
    selectListRow(dlg, IDC_POSTTYPE_LIST, 1);
    session.expectModal(IDD_ADD_POSTTYPE, [this](CDialog& editor) {
        // Meanwhile the host lost the posts of movie: its display text is no longer "movie*".
        engineer->getPostType(u"movie")->setCount(0);
        typeText(editor, IDC_POSTTYPE_LABEL, u"動画");
        click(editor, IDOK);
    });
    ASSERT_TRUE(click(dlg, IDC_POSTTYPE_EDIT));
    EXPECT_EQ(engineer->getPostType(u"movie")->getLabel().toUtf8(), u8(u"動画"));
    EXPECT_EQ(utf8(rows(dlg, IDC_POSTTYPE_LIST)[1]), (Texts{"movie*", u8(u"映画"), u8(u"ユーザー定義")}));
}

// The selection stays at the same index, not with a neighbour by name: book leaves row 0, movie*
// moves up into it, and the buttons are set for movie*.
TEST_F(PostTypeManagerTest, DeleteAsksFirstAndSelectsTheRowThatTakesItsPlace) {
    CDialog& dlg = openManager();
    selectListRow(dlg, IDC_POSTTYPE_LIST, 0);
    expectBox(IDS_POSTTYPE_DELETE_ASK, kDeletionBox, IDNO);
    ASSERT_TRUE(click(dlg, IDC_POSTTYPE_DELETE));
    EXPECT_NE(engineer->getPostType(u"book"), nullptr) << "No keeps the post type";
    EXPECT_EQ(rows(dlg, IDC_POSTTYPE_LIST).size(), 4u);

    // Each expectBox answers one question, so the second click needs its own.
    expectBox(IDS_POSTTYPE_DELETE_ASK, kDeletionBox, IDYES);
    ASSERT_TRUE(click(dlg, IDC_POSTTYPE_DELETE));
    EXPECT_EQ(engineer->getPostType(u"book"), nullptr);
    EXPECT_EQ(utf8(items(dlg, IDC_POSTTYPE_LIST)), (Texts{"movie*", "page", "post"}));
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 0);
    EXPECT_EQ(buttons(dlg), (std::vector<bool>{true, true, true}));
}

// With the filter on, movie* is row 1 of two. Once it is gone no row takes index 1, so the
// selection becomes -1 instead of moving up to book, and the buttons go off.
TEST_F(PostTypeManagerTest, DeletingTheLastRowLeavesNoSelection) {
    CDialog& dlg = openManager();
    ASSERT_TRUE(click(dlg, IDC_USER_DEFINED_ONLY));
    selectListRow(dlg, IDC_POSTTYPE_LIST, 1);
    expectBox(IDS_POSTTYPE_DELETE_ASK, kDeletionBox, IDYES);
    ASSERT_TRUE(click(dlg, IDC_POSTTYPE_DELETE));
    EXPECT_EQ(utf8(items(dlg, IDC_POSTTYPE_LIST)), (Texts{"book"}));
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), -1);
    EXPECT_EQ(buttons(dlg), (std::vector<bool>{false, false, false}));
}

TEST_F(PostTypeManagerTest, RefusedDeleteChangesNothingAndSaysNothing) {
    CDialog& dlg = openManager();
    selectListRow(dlg, IDC_POSTTYPE_LIST, 0);
    // A handler of its own is used here instead of expectBox, because something has to happen
    // between the question and the answer.
    session.expectMessageBox([this](const zo::testing::MessageBoxCall&) {
        // The post type goes some other way while the question is open; the host
        // then refuses to delete it.
        engineer->deleteUserPostType(u"book", false);
        return IDYES;
    });
    ASSERT_TRUE(click(dlg, IDC_POSTTYPE_DELETE));
    EXPECT_EQ(session.messageBoxes().size(), 1u) << "only the question";
    // book stays listed although the engineer no longer has it: a row is removed after a
    // successful delete, and a refusal does not reload the list.
    EXPECT_EQ(utf8(items(dlg, IDC_POSTTYPE_LIST)), (Texts{"book", "movie*", "page", "post"}));
    EXPECT_EQ(selection(dlg, IDC_POSTTYPE_LIST), 0);
}

TEST_F(PostTypeManagerTest, TaxonomiesOpensTheManagerOfTheSelectedPostType) {
    CDialog& dlg = openManager();
    selectListRow(dlg, IDC_POSTTYPE_LIST, 1);
    session.expectModal(IDD_TAXONOMY_MANAGER, [](CDialog& manager) {
        // The caption is built from the label of movie, which shows that the post type of row 1,
        // not the initially selected book, was passed on.
        EXPECT_EQ(captionOf(manager).toUtf8(), u8(u"映画の分類"));
        click(manager, IDCANCEL);
    });
    ASSERT_TRUE(click(dlg, IDC_MANAGE_TAXONOMIES));
    EXPECT_EQ(rows(dlg, IDC_POSTTYPE_LIST).size(), 4u);
}

}  // namespace
