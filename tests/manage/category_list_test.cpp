// The category list of the taxonomy editor: the tree's order and indentation, and
// the add, edit and delete commands on the working map.
#include "ManageFixture.h"
#include "manage/ZoAddTaxonomyDlg.h"

namespace {

using zo::testing::click;
using zo::testing::doubleClickListRow;
using zo::testing::enabled;
using zo::testing::items;
using zo::testing::pickComboEntry;
using zo::testing::rows;
using zo::testing::selectListRow;
using zo::testing::selection;
using zo::testing::typeText;

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// Each category is stored under its own name, so a name given twice keeps only the later entry.
CategoryMap makeMap(std::initializer_list<CZoCategory> categories) {
    CategoryMap map;
    for (const CZoCategory& c : categories) map[c.name] = c;
    return map;
}

// W at the top with X under it and Y under X; Z at the top.
CategoryMap wxyz() {
    // The fields are name, parent and description. An empty parent puts the category at the top
    // level.
    return makeMap({{u"W", u"", u"dW"}, {u"X", u"W", u"dX"}, {u"Y", u"X", u"dY"}, {u"Z", u"", u"dZ"}});
}

class CategoryListTest : public ManageTest {
protected:
    // The base SetUp has to run first, because it creates the engineer that addPostType uses.
    void SetUp() override {
        ManageTest::SetUp();
        addPostType(u"movie", u"映画");
    }
    // The editor of the taxonomy movie_area holding categories.
    CZoAddTaxonomyDlg& openEditor(const CategoryMap& categories) {
        // The taxonomy must be registered before the editor is built, since the editor receives
        // the engineer's own object for it.
        EXPECT_TRUE(engineer->addUserTaxonomy(u"movie", u"movie_area", u"地域", categories, true));
        // The fixture takes ownership of the dialog, so the returned reference holds until
        // TearDown or until another call of show replaces it.
        return show(std::make_unique<CZoAddTaxonomyDlg>(u"movie", engineer->getTaxonomy(u"movie_area")),
                    IDD_ADD_TAXONOMY);
    }
    // Reads the engineer's categories and not the dialog's working map, so a test can tell a
    // pending change from one that OK has written back.
    const CategoryMap& stored() const { return engineer->getTaxonomy(u"movie_area")->getCategories(); }
    static std::vector<bool> editAndDelete(CDialog& dlg) {
        // The first value is the Edit button and the second is Delete.
        return {enabled(dlg, IDC_CATEGORY_EDIT), enabled(dlg, IDC_CATEGORY_DELETE)};
    }
    // Call it before the click on Delete, because the box is answered while that click is still
    // being handled.
    void expectDeletion(int answer) { expectBox(IDS_CATEGORY_DELETE_ASK, kDeletionBox, answer); }
};

TEST_F(CategoryListTest, TreeListsParentsBeforeChildrenWithIndentedNames) {
    CDialog& dlg = openEditor(wxyz());
    EXPECT_EQ(utf8(rows(dlg, IDC_CATEGORY_LIST)),
              (Rows{{"W", "dW"}, {" - X", "dX"}, {"   - Y", "dY"}, {"Z", "dZ"}}));
    // The first row is selected as soon as the editor opens. Tests that act on W rely on this and
    // select nothing themselves.
    EXPECT_EQ(selection(dlg, IDC_CATEGORY_LIST), 0);
    EXPECT_EQ(editAndDelete(dlg), (std::vector<bool>{true, true}));
}

// A list cell cannot show a line break: each run of CR and LF is shown as one space,
// and the category keeps its description as it was.
TEST_F(CategoryListTest, LineBreaksOfADescriptionAreShownAsSpaces) {
    CDialog& dlg = openEditor(makeMap({{u"W", u"", u"a\r\nb\nc\r\r\nd\r"}}));
    // "\r\n" gives one space, "\n" one, "\r\r\n" again one, and the final "\r" leaves a space at
    // the end of the cell.
    EXPECT_EQ(utf8(rows(dlg, IDC_CATEGORY_LIST)), (Rows{{"W", "a b c d "}}));
    EXPECT_EQ(stored().at(u"W").description, u"a\r\nb\nc\r\r\nd\r");
}

TEST_F(CategoryListTest, SiblingsFollowCodeUnitOrderAndDepthWidensTheIndent) {
    CDialog& dlg = openEditor(makeMap({{u"b", u"", u""},
                                       {u"B", u"", u""},
                                       {u"a", u"", u""},
                                       {u"d2", u"b", u""},
                                       {u"D1", u"b", u""},
                                       {u"e", u"d2", u""},
                                       {u"f", u"e", u""}}));
    // Upper case sorts before lower case, so B precedes a, and D1 precedes d2 under b. Each level
    // adds two blanks before the dash: one at depth 1 (d2), three at depth 2 (e), five at depth 3
    // (f).
    EXPECT_EQ(utf8(items(dlg, IDC_CATEGORY_LIST)), (Texts{"B", "a", "b", " - D1", " - d2", "   - e", "     - f"}));
}

TEST_F(CategoryListTest, OrphansAreKeptButNotListed) {
    // O names a parent that is not in the map, and P hangs below O, so neither can be reached from
    // the top level.
    CDialog& dlg = openEditor(makeMap({{u"W", u"", u""}, {u"O", u"missing", u""}, {u"P", u"O", u""}}));
    EXPECT_EQ(utf8(items(dlg, IDC_CATEGORY_LIST)), (Texts{"W"}));
    ASSERT_TRUE(click(dlg, IDOK));
    // OK writes back all three categories, including the two that the list left out.
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(stored().count(u"P"), 1u);
}

TEST_F(CategoryListTest, AddStoresTheCategoryUnderItsParentAndSelectsIt) {
    CDialog& dlg = openEditor(wxyz());
    // The script must be set before the click, because the category dialog runs modally inside
    // that click.
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& category) {
        EXPECT_EQ(utf8(items(category, IDC_CATEGORY_PARENT)),
                  (Texts{CString(u"なし").toUtf8(), "W", "X", "Y", "Z"}));
        typeText(category, IDC_CATEGORY_NAME, u"V");
        // Entry 0 stands for no parent, so entry 1 is W.
        pickComboEntry(category, IDC_CATEGORY_PARENT, 1);
        typeText(category, IDC_CATEGORY_DESCRIPTION, u"dV");
        click(category, IDOK);
    });
    ASSERT_TRUE(click(dlg, IDC_CATEGORY_ADD));
    EXPECT_EQ(utf8(rows(dlg, IDC_CATEGORY_LIST)),
              (Rows{{"W", "dW"}, {" - V", "dV"}, {" - X", "dX"}, {"   - Y", "dY"}, {"Z", "dZ"}}));
    // V sorts before its sibling X and lands directly below W, in row 1. The selection has to
    // follow the new category there.
    EXPECT_EQ(selection(dlg, IDC_CATEGORY_LIST), 1);
    EXPECT_EQ(stored().size(), 4u) << "the host sees nothing before OK";
    ASSERT_TRUE(click(dlg, IDOK));
    EXPECT_EQ(stored().at(u"V"), (CZoCategory{u"V", u"W", u"dV"}));
}

TEST_F(CategoryListTest, CategoryWithoutParentGoesToTheTopLevel) {
    CDialog& dlg = openEditor(wxyz());
    // The script leaves the parent box alone, so this also checks that no parent is the default.
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& category) {
        typeText(category, IDC_CATEGORY_NAME, u"a");
        click(category, IDOK);
    });
    ASSERT_TRUE(click(dlg, IDC_CATEGORY_ADD));
    // Lower case "a" comes after "Z" in code unit order, which puts the new category in row 4.
    EXPECT_EQ(utf8(items(dlg, IDC_CATEGORY_LIST)), (Texts{"W", " - X", "   - Y", "Z", "a"}));
    EXPECT_EQ(selection(dlg, IDC_CATEGORY_LIST), 4);
    // The new category is read from the dialog's working map, since OK has not been clicked. The
    // cast is needed because dlg is held as a plain CDialog.
    EXPECT_EQ(static_cast<CZoAddTaxonomyDlg&>(dlg).getCategories().at(u"a").parent.toUtf8(), "");
}

TEST_F(CategoryListTest, EditMovesTheCategoryWithItsSubtree) {
    CDialog& dlg = openEditor(wxyz());
    ASSERT_TRUE(selectListRow(dlg, IDC_CATEGORY_LIST, 1));
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& category) {
        // Neither X itself nor Y below it can become X's parent.
        EXPECT_EQ(utf8(items(category, IDC_CATEGORY_PARENT)), (Texts{CString(u"なし").toUtf8(), "W", "Z"}));
        // With X and Y left out, the entries are none, W and Z, so index 2 is Z. In the full list
        // it would have been X.
        pickComboEntry(category, IDC_CATEGORY_PARENT, 2);
        typeText(category, IDC_CATEGORY_DESCRIPTION, u"new dX");
        click(category, IDOK);
    });
    ASSERT_TRUE(click(dlg, IDC_CATEGORY_EDIT));
    // Only X gets a new parent. Y still names X as its parent and therefore moves along, keeping
    // its depth.
    EXPECT_EQ(utf8(rows(dlg, IDC_CATEGORY_LIST)),
              (Rows{{"W", "dW"}, {"Z", "dZ"}, {" - X", "new dX"}, {"   - Y", "dY"}}));
    // X has moved from row 1 to row 2, so the selection follows the category and not the row
    // number.
    EXPECT_EQ(selection(dlg, IDC_CATEGORY_LIST), 2);
}

TEST_F(CategoryListTest, DoubleClickEditsTheCategory) {
    CDialog& dlg = openEditor(wxyz());
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& category) {
        EXPECT_EQ(zo::testing::text(category, IDC_CATEGORY_NAME).toUtf8(), "Y");
        // Entry 0 takes Y out from under X. At the top level it sorts between W and Z, which
        // happens to be row 2 again.
        pickComboEntry(category, IDC_CATEGORY_PARENT, 0);
        click(category, IDOK);
    });
    ASSERT_TRUE(doubleClickListRow(dlg, IDC_CATEGORY_LIST, 2));
    EXPECT_EQ(utf8(items(dlg, IDC_CATEGORY_LIST)), (Texts{"W", " - X", "Y", "Z"}));
    EXPECT_EQ(selection(dlg, IDC_CATEGORY_LIST), 2);
}

TEST_F(CategoryListTest, DeleteMovesTheChildrenUpAndSelectsTheFormerParent) {
    CDialog& dlg = openEditor(wxyz());
    ASSERT_TRUE(selectListRow(dlg, IDC_CATEGORY_LIST, 1));
    expectDeletion(IDYES);
    ASSERT_TRUE(click(dlg, IDC_CATEGORY_DELETE));
    // Y takes over the parent of the deleted X, so it moves up one level and is now a child of W.
    EXPECT_EQ(utf8(rows(dlg, IDC_CATEGORY_LIST)), (Rows{{"W", "dW"}, {" - Y", "dY"}, {"Z", "dZ"}}));
    EXPECT_EQ(selection(dlg, IDC_CATEGORY_LIST), 0) << "W";
    ASSERT_TRUE(click(dlg, IDOK));
    // The whole map is compared, so this also proves that X is gone and that Y's stored parent was
    // rewritten to W.
    EXPECT_EQ(stored(), makeMap({{u"W", u"", u"dW"}, {u"Y", u"W", u"dY"}, {u"Z", u"", u"dZ"}}));
}

TEST_F(CategoryListTest, DeletingATopLevelCategoryLiftsItsChildrenToTheTop) {
    CDialog& dlg = openEditor(wxyz());
    ASSERT_TRUE(selectListRow(dlg, IDC_CATEGORY_LIST, 0));
    expectDeletion(IDYES);
    ASSERT_TRUE(click(dlg, IDC_CATEGORY_DELETE));
    // W had no parent, so X gets none either. Y stays below X, because only direct children are
    // given a new parent.
    EXPECT_EQ(utf8(items(dlg, IDC_CATEGORY_LIST)), (Texts{"X", " - Y", "Z"}));
    // There is no former parent to select here, and the selection falls on the first row, now X.
    EXPECT_EQ(selection(dlg, IDC_CATEGORY_LIST), 0);
}

TEST_F(CategoryListTest, DeleteAnsweredNoKeepsTheCategory) {
    CDialog& dlg = openEditor(wxyz());
    ASSERT_TRUE(selectListRow(dlg, IDC_CATEGORY_LIST, 3));
    expectDeletion(IDNO);
    ASSERT_TRUE(click(dlg, IDC_CATEGORY_DELETE));
    EXPECT_EQ(utf8(items(dlg, IDC_CATEGORY_LIST)), (Texts{"W", " - X", "   - Y", "Z"}));
    // A refused deletion must leave the selection on Z as well as the list unchanged.
    EXPECT_EQ(selection(dlg, IDC_CATEGORY_LIST), 3);
}

TEST_F(CategoryListTest, DeletingTheLastCategoryLeavesNothingToEdit) {
    CDialog& dlg = openEditor(makeMap({{u"W", u"", u""}}));
    // No row is selected by hand, since the only one is already selected on opening.
    expectDeletion(IDYES);
    ASSERT_TRUE(click(dlg, IDC_CATEGORY_DELETE));
    EXPECT_TRUE(items(dlg, IDC_CATEGORY_LIST).empty());
    // Without a selected row there is nothing to edit or delete, while Add must stay usable.
    EXPECT_EQ(editAndDelete(dlg), (std::vector<bool>{false, false}));
    EXPECT_TRUE(enabled(dlg, IDC_CATEGORY_ADD));
}

TEST_F(CategoryListTest, CancelDiscardsEveryCategoryChange) {
    CDialog& dlg = openEditor(wxyz());
    expectDeletion(IDYES);
    // This deletes W, the row selected on opening, and so also changes X's parent in the working
    // map.
    ASSERT_TRUE(click(dlg, IDC_CATEGORY_DELETE));
    ASSERT_TRUE(click(dlg, IDCANCEL));
    // Neither the removal of W nor the new parent of X may have reached the engineer.
    EXPECT_EQ(stored(), wxyz());
}

}  // namespace
