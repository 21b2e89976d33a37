// CZoAddCategoryDlg end to end on the window layer: initialisation, the parent
// choices without the edited category's subtree, the name checks with their
// message boxes, and the values read back after OK.
#include "dialog_fixture.h"
#include "manage/CategoryTree.h"
#include "manage/ZoAddCategoryDlg.h"

namespace {

using zo::testing::MessageBoxCall;
using zo::testing::items;

// W at the top with X under it and Y under X; Z at the top.
CategoryMap sampleMap() {
    // The map is keyed by each category's own name, and a parent is stored as such a name, with an
    // empty string for the top level. Walking up from Y therefore means looking up X, then W, then
    // stopping at the empty parent.
    CategoryMap map;
    for (const CZoCategory& c : {CZoCategory{u"W", u"", u"w desc"}, CZoCategory{u"X", u"W", u"x desc"},
                                 CZoCategory{u"Y", u"X", u""}, CZoCategory{u"Z", u"", u""}})
        map[c.name] = c;
    return map;
}

std::vector<CString> texts(std::initializer_list<const char16_t*> list) {
    return std::vector<CString>(list.begin(), list.end());
}

class AddCategoryDialogTest : public SessionTest {
protected:
    // Google Test builds a new fixture object for each test, so a test may add categories to this
    // map without disturbing the others.
    CategoryMap map = sampleMap();
};

TEST_F(AddCategoryDialogTest, AddModeOffersNoneAndEveryCategoryAndStartsEmpty) {
    // The handler is registered before DoModal because DoModal returns only once the dialog has
    // ended. The click on Cancel at the end of the handler is what ends it.
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& dlg) {
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, u"カテゴリーの追加");
        // Entry 0 stands for "no parent", so a category's index in this list is one higher than
        // its place among the names: W is 1, X is 2.
        EXPECT_EQ(items(dlg, IDC_CATEGORY_PARENT), texts({u"なし", u"W", u"X", u"Y", u"Z"}));
        EXPECT_EQ(zo::testing::selection(dlg, IDC_CATEGORY_PARENT), 0);
        EXPECT_EQ(zo::testing::text(dlg, IDC_CATEGORY_NAME), u"");
        EXPECT_EQ(zo::testing::text(dlg, IDC_CATEGORY_DESCRIPTION), u"");
        EXPECT_EQ(zo::testing::style(dlg, IDC_CATEGORY_NAME) & ES_READONLY, 0u);
        zo::testing::click(dlg, IDCANCEL);
    });
    CZoAddCategoryDlg dlg(nullptr, &map);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(AddCategoryDialogTest, AddModeReturnsTheEnteredValues) {
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& dlg) {
        zo::testing::typeText(dlg, IDC_CATEGORY_NAME, u" News, 2024; ");
        // Index 2 counts the "none" entry: none, W, X. That is why the parent read back below is
        // X.
        zo::testing::pickComboEntry(dlg, IDC_CATEGORY_PARENT, 2);
        zo::testing::typeText(dlg, IDC_CATEGORY_DESCRIPTION, u"line 1\r\nline 2");
        zo::testing::click(dlg, IDOK);
    });
    CZoAddCategoryDlg dlg(nullptr, &map);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.getEnteredName(), u" News, 2024; ") << "kept as typed, not trimmed";
    EXPECT_EQ(dlg.getParentName(), u"X");
    EXPECT_EQ(dlg.getDescription(), u"line 1\r\nline 2");
    EXPECT_EQ(map, sampleMap()) << "the dialog never changes the map";
}

// The parent choice is left at entry 0. Its label must not leak into the result: the parent comes
// back as an empty string, the same form the map uses for a top-level category.
TEST_F(AddCategoryDialogTest, NoParentChosenGivesAnEmptyParent) {
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& dlg) {
        zo::testing::typeText(dlg, IDC_CATEGORY_NAME, u"V");
        zo::testing::click(dlg, IDOK);
    });
    CZoAddCategoryDlg dlg(nullptr, &map);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.getParentName(), u"");
}

struct RejectCase {
    const char16_t* name;
    UINT stringId;
    const char16_t* message;
};

TEST_F(AddCategoryDialogTest, AnEmptyOrExistingNameIsRejectedAndTheDialogStaysOpen) {
    const RejectCase cases[] = {
        {u"", IDS_CATEGORY_NAME_EMPTY, u"カテゴリー名を入力してください。"},
        {u"W", IDS_CATEGORY_NAME_DUPLICATE, u"指定したカテゴリー名が、既存のカテゴリー名と重複しています。"},
    };
    for (const RejectCase& c : cases) {
        // Both variables live outside the handlers, which fill them through a pointer and a
        // reference while DoModal runs; the checks after DoModal then read them.
        MessageBoxCall box;
        bool stayedOpen = false;
        // The answer to the message box has to be registered before OK is clicked, since the box
        // comes up inside that click.
        session.expectMessageBox(zo::testing::answerBox(IDOK, &box));
        session.expectModal(IDD_ADD_CATEGORY, [&](CDialog& dlg) {
            zo::testing::typeText(dlg, IDC_CATEGORY_NAME, c.name);
            zo::testing::click(dlg, IDOK);
            // This must be read between the two clicks: after the rejected OK the dialog has to be
            // running still, while the Cancel that follows ends it in either case.
            stayedOpen = !dlg.isEnded();
            EXPECT_EQ(zo::testing::focusId(), IDC_CATEGORY_NAME) << "string " << c.stringId;
            zo::testing::click(dlg, IDCANCEL);
        });
        CZoAddCategoryDlg dlg(nullptr, &map);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "string " << c.stringId;
        EXPECT_TRUE(stayedOpen) << "string " << c.stringId;
        EXPECT_EQ(box.text.toUtf8(), CString(c.message).toUtf8()) << "string " << c.stringId;
        EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION) << "string " << c.stringId;
    }
}

// Names are compared with regard to case, so "w" passes although "W" is in the map.
TEST_F(AddCategoryDialogTest, TheSameNameWithAnotherCaseIsNew) {
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& dlg) {
        zo::testing::typeText(dlg, IDC_CATEGORY_NAME, u"w");
        zo::testing::click(dlg, IDOK);
    });
    CZoAddCategoryDlg dlg(nullptr, &map);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.getEnteredName(), u"w");
}

// The selected value is an index into the expected parent list, and 0 means that the edited
// category has no parent to show there.
struct EditCase {
    const char16_t* edited;
    std::vector<CString> parents;
    int selected;
};

TEST_F(AddCategoryDialogTest, EditModeLeavesOutTheSubtreeAndSelectsTheParent) {
    // The parent of Orphan is not in the map. It is still offered as a parent for others, but when
    // it is edited itself the selection falls back to entry 0.
    map[u"Orphan"] = CZoCategory{u"Orphan", u"Gone", u""};
    // Editing X removes X and its child Y, which leaves none, Orphan, W, Z, and the parent W
    // stands at index 2. Editing Y removes only Y, so its parent X is at index 3.
    const EditCase cases[] = {
        {u"X", texts({u"なし", u"Orphan", u"W", u"Z"}), 2},
        {u"W", texts({u"なし", u"Orphan", u"Z"}), 0},
        {u"Y", texts({u"なし", u"Orphan", u"W", u"X", u"Z"}), 3},
        {u"Orphan", texts({u"なし", u"W", u"X", u"Y", u"Z"}), 0},
    };
    for (const EditCase& c : cases) {
        const CZoCategory& edited = map.at(c.edited);
        session.expectModal(IDD_ADD_CATEGORY, [&](CDialog& dlg) {
            EXPECT_EQ(items(dlg, IDC_CATEGORY_PARENT), c.parents) << CString(c.edited).toUtf8();
            EXPECT_EQ(zo::testing::selection(dlg, IDC_CATEGORY_PARENT), c.selected) << CString(c.edited).toUtf8();
            EXPECT_EQ(zo::testing::text(dlg, IDC_CATEGORY_NAME), edited.name);
            EXPECT_NE(zo::testing::style(dlg, IDC_CATEGORY_NAME) & ES_READONLY, 0u);
            EXPECT_TRUE(zo::testing::enabled(dlg, IDC_CATEGORY_NAME));
            EXPECT_EQ(zo::testing::text(dlg, IDC_CATEGORY_DESCRIPTION), edited.description);
            zo::testing::click(dlg, IDCANCEL);
        });
        CZoAddCategoryDlg dlg(&edited, &map);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(AddCategoryDialogTest, EditModeChecksNoNameAndReturnsTheNewParent) {
    const CZoCategory& x = map.at(u"X");
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& dlg) {
        // With X and Y left out the entries are none, W, Z, so index 2 is Z here, whereas in add
        // mode the same index is X.
        zo::testing::pickComboEntry(dlg, IDC_CATEGORY_PARENT, 2);  // Z
        zo::testing::typeText(dlg, IDC_CATEGORY_DESCRIPTION, u"moved");
        zo::testing::click(dlg, IDOK);
    });
    CZoAddCategoryDlg dlg(&x, &map);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.getEnteredName(), u"X") << "an existing name is fine in edit mode";
    EXPECT_EQ(dlg.getParentName(), u"Z");
    EXPECT_EQ(dlg.getDescription(), u"moved");
}

struct SubtreeCase {
    const char16_t* candidate;
    const char16_t* ancestor;
    bool expected;
};

// A category counts as part of its own subtree, which matches the edit-mode lists above, where the
// edited category is left out together with its descendants.
TEST(CategoryTree, IsInSubtreeFollowsTheParents) {
    CategoryMap map = sampleMap();
    // Going up from L1 alternates between L2 and L1 and meets neither W nor an empty parent, so
    // the search has to notice the loop to come to an end. Into is outside the loop but leads into
    // it: Into, L1, L2, hence the true answer for L2.
    map[u"L1"] = CZoCategory{u"L1", u"L2", u""};  // a loop that does not pass W
    map[u"L2"] = CZoCategory{u"L2", u"L1", u""};
    map[u"Into"] = CZoCategory{u"Into", u"L1", u""};
    // The answer for Lost is false even when the ancestor asked for is "Missing", the very name in
    // its parent field: a parent that is not in the map does not count as an ancestor.
    map[u"Lost"] = CZoCategory{u"Lost", u"Missing", u""};
    const SubtreeCase cases[] = {
        {u"W", u"W", true},     {u"X", u"W", true},     {u"Y", u"W", true},     {u"Z", u"W", false},
        {u"W", u"X", false},    {u"Y", u"X", true},     {u"Lost", u"W", false}, {u"Lost", u"Missing", false},
        {u"L1", u"W", false},   {u"Into", u"W", false}, {u"Into", u"L2", true},
    };
    for (const SubtreeCase& c : cases)
        EXPECT_EQ(zowp::isInSubtree(map, map.at(c.candidate), c.ancestor), c.expected)
            << CString(c.candidate).toUtf8() << " under " << CString(c.ancestor).toUtf8();
}

}  // namespace
