// The taxonomy manager: caption, rows, remembered selection, buttons, add, edit, delete.
#include "ManageFixture.h"
#include "manage/ZoTaxonomyMngDlg.h"

namespace {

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

// Expected Japanese texts go through this to match the UTF-8 strings that the control helpers
// return.
std::string u8(const char16_t* text) { return CString(text).toUtf8(); }

// With the set-up below, the manager for movie lists movie_actor as row 0 and movie_genre as row
// 1. The tests that change movie's list count from there.
class TaxonomyManagerTest : public ManageTest {
protected:
    // The post type movie with two user taxonomies, one in each format.
    void SetUp() override {
        ManageTest::SetUp();
        movie = addPostType(u"movie", u"映画");
        // genre is added before actor on purpose of order: the list shows them the other way
        // round, so its order cannot be that of insertion.
        ASSERT_TRUE(engineer->addUserTaxonomy(u"movie", u"movie_genre", u"ジャンル", CategoryMap(), true));
        ASSERT_TRUE(engineer->addUserTaxonomy(u"movie", u"movie_actor", u"出演", CategoryMap(), false));
    }
    // Accepts nullptr as well, which opens a manager that belongs to no post type.
    CDialog& openManager(CZoPostType* postType) {
        return show(std::make_unique<CZoTaxonomyMngDlg>(postType), IDD_TAXONOMY_MANAGER);
    }
    static std::vector<bool> editAndDelete(CDialog& dlg) {
        return {enabled(dlg, IDC_TAXONOMY_EDIT), enabled(dlg, IDC_TAXONOMY_DELETE)};
    }
    // The pointer returned by addPostType; the fixture does not delete it.
    CZoPostType* movie = nullptr;
};

// Both texts are built from the label 映画, not from the identifier movie. The list label adds the
// mnemonic &T, which the caption leaves out.
TEST_F(TaxonomyManagerTest, CaptionAndLabelNameThePostType) {
    CDialog& dlg = openManager(movie);
    EXPECT_EQ(captionOf(dlg).toUtf8(), u8(u"映画の分類"));
    EXPECT_EQ(text(dlg, IDC_TAXONOMY_LIST_LABEL).toUtf8(), u8(u"映画の分類(&T)"));
}

TEST_F(TaxonomyManagerTest, ListsThePostTypesTaxonomiesInFourColumns) {
    // post_area sorts between the two built-ins category and post_tag, so the rows show that user
    // and system taxonomies are mixed. The movie taxonomies from SetUp must not turn up here,
    // since the list is limited to the post type given.
    ASSERT_TRUE(engineer->addUserTaxonomy(u"post", u"post_area", u"地域", CategoryMap(), true));
    CDialog& again = openManager(engineer->getPostType(u"post"));
    EXPECT_EQ(utf8(columnHeadings(again, IDC_TAXONOMY_LIST)),
              (Texts{u8(u"識別子"), u8(u"ラベル"), u8(u"タイプ"), u8(u"種別")}));
    EXPECT_EQ(utf8(rows(again, IDC_TAXONOMY_LIST)),
              (Rows{{"category", u8(u"カテゴリー"), u8(u"カテゴリー形式"), u8(u"システム")},
                    {"post_area", u8(u"地域"), u8(u"カテゴリー形式"), u8(u"ユーザー定義")},
                    {"post_tag", u8(u"タグ"), u8(u"タグ形式"), u8(u"システム")}}));
    EXPECT_EQ(selection(again, IDC_TAXONOMY_LIST), 0);
    EXPECT_EQ(captionOf(again).toUtf8(), u8(u"投稿の分類"));
}

TEST_F(TaxonomyManagerTest, BuiltInRowsCanBeEditedButNotDeleted) {
    CDialog& dlg = openManager(engineer->getPostType(u"post"));
    const Texts expected = {"category", "post_tag"};
    // An ASSERT, because the loop uses the same names to say which row failed.
    ASSERT_EQ(utf8(items(dlg, IDC_TAXONOMY_LIST)), expected);
    for (int row = 0; row < 2; ++row) {
        selectListRow(dlg, IDC_TAXONOMY_LIST, row);
        EXPECT_EQ(editAndDelete(dlg), (std::vector<bool>{true, false})) << expected[static_cast<size_t>(row)];
    }
    EXPECT_TRUE(enabled(dlg, IDC_TAXONOMY_ADD));
}

// The two user taxonomies of movie do not count here. post has none of its own, so the filter
// empties the list.
TEST_F(TaxonomyManagerTest, UserDefinedOnlyWithOnlyBuiltInsLeavesNothingToAct) {
    CDialog& dlg = openManager(engineer->getPostType(u"post"));
    ASSERT_TRUE(click(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_TRUE(rows(dlg, IDC_TAXONOMY_LIST).empty());
    EXPECT_EQ(editAndDelete(dlg), (std::vector<bool>{false, false}));
    EXPECT_TRUE(enabled(dlg, IDC_TAXONOMY_ADD));
}

// The selection is remembered by taxonomy and not by row number: post_zone moves from row 3 to row
// 1 when the filter hides the two built-ins, and back to row 3 when they return.
TEST_F(TaxonomyManagerTest, SwitchingTheFilterKeepsTheSelectedTaxonomySelected) {
    ASSERT_TRUE(engineer->addUserTaxonomy(u"post", u"post_area", u"地域", CategoryMap(), true));
    // The second user taxonomy is what makes the test tell: with post_area alone, the kept
    // selection would be row 0, the same as the fallback for a hidden one.
    ASSERT_TRUE(engineer->addUserTaxonomy(u"post", u"post_zone", u"区域", CategoryMap(), true));
    CDialog& dlg = openManager(engineer->getPostType(u"post"));
    ASSERT_EQ(utf8(items(dlg, IDC_TAXONOMY_LIST)), (Texts{"category", "post_area", "post_tag", "post_zone"}));
    selectListRow(dlg, IDC_TAXONOMY_LIST, 3);
    ASSERT_TRUE(click(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_EQ(utf8(items(dlg, IDC_TAXONOMY_LIST)), (Texts{"post_area", "post_zone"}));
    EXPECT_EQ(selection(dlg, IDC_TAXONOMY_LIST), 1) << "post_zone stays selected";
    ASSERT_TRUE(click(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_EQ(selection(dlg, IDC_TAXONOMY_LIST), 3) << "post_zone stays selected";

    // A taxonomy that the filter hides gives way to the first row.
    selectListRow(dlg, IDC_TAXONOMY_LIST, 2);
    ASSERT_TRUE(click(dlg, IDC_USER_DEFINED_ONLY));
    EXPECT_EQ(selection(dlg, IDC_TAXONOMY_LIST), 0);
}

TEST_F(TaxonomyManagerTest, AddBuildsTheFullIdentifierAndSelectsItsRow) {
    CDialog& dlg = openManager(movie);
    session.expectModal(IDD_ADD_TAXONOMY, [](CDialog& editor) {
        // Only the part after the prefix is typed. The manager supplies the post type, which leads
        // to "movie_area" in the engineer.
        typeText(editor, IDC_TAXONOMY_IDENTIFIER, u"area");
        typeText(editor, IDC_TAXONOMY_LABEL, u"地域");
        click(editor, IDOK);
    });
    ASSERT_TRUE(click(dlg, IDC_TAXONOMY_ADD));
    const CZoTaxonomy* added = engineer->getTaxonomy(u"movie_area");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getPostType().toUtf8(), "movie");
    EXPECT_EQ(utf8(items(dlg, IDC_TAXONOMY_LIST)), (Texts{"movie_actor", "movie_area", "movie_genre"}));
    // movie_area falls between movie_actor and movie_genre, so the selection has to follow the
    // sorted place of the new row, which is 1.
    EXPECT_EQ(selection(dlg, IDC_TAXONOMY_LIST), 1);
    EXPECT_EQ(editAndDelete(dlg), (std::vector<bool>{true, true}));
}

// Without a post type there is no label to build the texts from, so the plain ones are shown. The
// add button can still be clicked but has no effect, as a new taxonomy would have no owner.
TEST_F(TaxonomyManagerTest, ManagerWithoutPostTypeIsEmptyAndAddsNothing) {
    CDialog& dlg = openManager(nullptr);
    EXPECT_EQ(captionOf(dlg).toUtf8(), u8(u"分類"));
    EXPECT_EQ(text(dlg, IDC_TAXONOMY_LIST_LABEL).toUtf8(), u8(u"分類(&T) :"));
    EXPECT_TRUE(rows(dlg, IDC_TAXONOMY_LIST).empty());
    // No editor may open: the session reports any modal dialog.
    ASSERT_TRUE(click(dlg, IDC_TAXONOMY_ADD));
    EXPECT_EQ(editAndDelete(dlg), (std::vector<bool>{false, false}));
}

// Label and format are both changed, so the row must be refreshed in two columns. The identifier
// cannot change in the editor, so the row keeps its place and its selection.
TEST_F(TaxonomyManagerTest, EditRewritesTheRowFromTheHost) {
    CDialog& dlg = openManager(movie);
    ASSERT_EQ(utf8(items(dlg, IDC_TAXONOMY_LIST)), (Texts{"movie_actor", "movie_genre"}));
    selectListRow(dlg, IDC_TAXONOMY_LIST, 1);
    session.expectModal(IDD_ADD_TAXONOMY, [](CDialog& editor) {
        EXPECT_EQ(text(editor, IDC_TAXONOMY_IDENTIFIER).toUtf8(), "genre");
        typeText(editor, IDC_TAXONOMY_LABEL, u"分野");
        zo::testing::checkRadio(editor, IDC_FORMAT_TAG);
        click(editor, IDOK);
    });
    ASSERT_TRUE(click(dlg, IDC_TAXONOMY_EDIT));
    EXPECT_EQ(utf8(rows(dlg, IDC_TAXONOMY_LIST)[1]),
              (Texts{"movie_genre", u8(u"分野"), u8(u"タグ形式"), u8(u"ユーザー定義")}));
    EXPECT_EQ(selection(dlg, IDC_TAXONOMY_LIST), 1);
}

// The text typed before the cancel must reach neither the row nor the host, so both are checked
// for the old label.
TEST_F(TaxonomyManagerTest, DoubleClickEditsAndCancelLeavesTheRow) {
    CDialog& dlg = openManager(movie);
    session.expectModal(IDD_ADD_TAXONOMY, [](CDialog& editor) {
        EXPECT_EQ(text(editor, IDC_TAXONOMY_IDENTIFIER).toUtf8(), "actor");
        typeText(editor, IDC_TAXONOMY_LABEL, u"俳優");
        click(editor, IDCANCEL);
    });
    ASSERT_TRUE(doubleClickListRow(dlg, IDC_TAXONOMY_LIST, 0));
    EXPECT_EQ(utf8(rows(dlg, IDC_TAXONOMY_LIST)[0]),
              (Texts{"movie_actor", u8(u"出演"), u8(u"タグ形式"), u8(u"ユーザー定義")}));
    EXPECT_EQ(engineer->getTaxonomy(u"movie_actor")->getLabel().toUtf8(), u8(u"出演"));
}

// Runs the list down to nothing. After movie_actor is deleted, movie_genre moves from row 1 to row
// 0 and is selected there, which is why the next delete needs no new selection.
TEST_F(TaxonomyManagerTest, DeleteAsksFirstAndSelectsTheRowThatTakesItsPlace) {
    CDialog& dlg = openManager(movie);
    selectListRow(dlg, IDC_TAXONOMY_LIST, 0);
    expectBox(IDS_TAXONOMY_DELETE_ASK, kDeletionBox, IDNO);
    ASSERT_TRUE(click(dlg, IDC_TAXONOMY_DELETE));
    EXPECT_NE(engineer->getTaxonomy(u"movie_actor"), nullptr) << "No keeps the taxonomy";

    expectBox(IDS_TAXONOMY_DELETE_ASK, kDeletionBox, IDYES);
    ASSERT_TRUE(click(dlg, IDC_TAXONOMY_DELETE));
    EXPECT_EQ(engineer->getTaxonomy(u"movie_actor"), nullptr);
    EXPECT_EQ(utf8(items(dlg, IDC_TAXONOMY_LIST)), (Texts{"movie_genre"}));
    EXPECT_EQ(selection(dlg, IDC_TAXONOMY_LIST), 0);
    EXPECT_EQ(editAndDelete(dlg), (std::vector<bool>{true, true}));

    // The last row: nothing is left to select.
    expectBox(IDS_TAXONOMY_DELETE_ASK, kDeletionBox, IDYES);
    // Acts on movie_genre, which the previous delete left selected. Once it is gone the selection
    // is -1 and both buttons go off.
    ASSERT_TRUE(click(dlg, IDC_TAXONOMY_DELETE));
    EXPECT_TRUE(rows(dlg, IDC_TAXONOMY_LIST).empty());
    EXPECT_EQ(selection(dlg, IDC_TAXONOMY_LIST), -1);
    EXPECT_EQ(editAndDelete(dlg), (std::vector<bool>{false, false}));
}

}  // namespace
