// The post list panel's display filters: the stored text through the rows and back,
// the rows following a change of post type, the blocked write, and the menu that
// adds, changes and deletes filters through the display-filter dialog.
#include <gtest/gtest.h>

#include "PostListPanelFixture.h"

namespace {

using zo::testing::click;
using zo::testing::items;
using zo::testing::selection;

using Rows = std::vector<std::vector<std::string>>;

// Gives the position of the first entry whose text equals label exactly, or -1 when there is none.
// It reads the control as it is at the call, so it has to run while the dialog is open;
// expectFilterDialog therefore calls it inside its handler.
int indexOf(CDialog& dlg, int id, const CString& label) {
    const auto entries = items(dlg, id);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == label) return static_cast<int>(i);
    return -1;
}

// Display-filter tests on top of the shared panel fixture. The helpers only register how a dialog
// or menu will be answered, so they must be called before the click that opens it.
class FilterList : public PostListPanelTest {
protected:
    // Picks taxonomy (an entry text of the display-filter dialog), then the category
    // or the typed value, and presses OK.
    void expectFilterDialog(const CString& taxonomyEntry, const CString& value, bool category,
                            std::string* caption = nullptr) {
        // The handler runs after this function has returned, when a command opens the dialog.
        // Capturing with [=] copies both strings, although they come in as references, but copies
        // caption only as a pointer: the caller's string must still exist when the dialog opens.
        session.expectModal(IDD_ADD_FILTER_CATEGORY, [=](CDialog& dlg) {
            if (caption) *caption = captionOf(dlg).toUtf8();
            // The taxonomy has to be picked before the value, since it decides which control takes
            // the value: a category taxonomy offers the combo and hides the edit, as
            // ChangingACategoryRowPreselectsItsCategory checks.
            ASSERT_TRUE(zo::testing::pickComboEntry(dlg, IDC_TAXONOMY_COMBO, indexOf(dlg, IDC_TAXONOMY_COMBO, taxonomyEntry)))
                << taxonomyEntry.toUtf8();
            if (category)
                ASSERT_TRUE(zo::testing::pickComboEntry(dlg, IDC_VALUE_COMBO, indexOf(dlg, IDC_VALUE_COMBO, value)))
                    << value.toUtf8();
            else
                ASSERT_TRUE(zo::testing::typeText(dlg, IDC_VALUE_EDIT, value));
            ASSERT_TRUE(click(dlg, IDOK));
        });
    }
    void expectFilterDialogCancelled() {
        session.expectModal(IDD_ADD_FILTER_CATEGORY, [](CDialog& dlg) { ASSERT_TRUE(click(dlg, IDCANCEL)); });
    }
    // The menu's answer is registered first because the menu opens during the click. Command 0
    // chooses nothing, and grayed receives the state of the row commands. The result is that of
    // the click alone, so it is true even when the dialog behind the command is cancelled.
    bool useMenu(UINT command, bool* grayed = nullptr) {
        expectMenu(command, grayed);
        return click(*dialog, IDC_FILTER_BUTTON);
    }
};

TEST_F(FilterList, StoredTextThroughTheRowsAndBack) {
    // One stored text, the rows it must show, and the text a later write must build from those
    // rows. The last may differ from the first, as reading drops what carries no meaning.
    struct Case {
        const char* label;
        const char16_t* stored;
        Rows rows;
        const char* storedAfterAChange;
    };
    // Commas part the filters and a semicolon parts a value from its taxonomy. For "東京,祭り;topic"
    // the bare 東京 goes to area, the category taxonomy of news, and 祭り to topic. "大阪;area" shows
    // the same kind of row as a bare value, yet must keep its suffix when written, so a row has to
    // remember how it was stored.
    const Case cases[] = {
        {"a bare value and a value of a taxonomy", u"東京,祭り;topic",
         {{"東京", "area(地域)"}, {"祭り", "topic(話題)"}}, "東京,祭り;topic"},
        {"spaces next to the commas, empty pieces", u" 東京 , big city;topic ,,",
         {{"東京", "area(地域)"}, {"big city", "topic(話題)"}}, "東京,big city;topic"},
        {"a row of the category taxonomy written with it", u"大阪;area", {{"大阪", "area(地域)"}}, "大阪;area"},
        {"no filter", u"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The window of the previous case goes first, then its part, before open builds the next
        // pair. On the first pass there is no panel yet.
        if (panel) panel->DestroyWindow();
        releasePart();
        open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", c.stored}});
        EXPECT_EQ(filterRows(), c.rows);
        EXPECT_EQ(selection(*dialog, IDC_FILTER_LIST), c.rows.empty() ? -1 : 0) << "row 0 is selected";
        // Any change makes the panel write all its settings, so typing a title is enough to have
        // the filter text rebuilt from the rows. " 東京 , big city;topic ,," comes back as "東京,big
        // city;topic": outer spaces and empty pieces are gone, the space inside "big city" stays.
        ASSERT_TRUE(zo::testing::typeText(*dialog, IDC_TITLE_EDIT, u"changed"));
        EXPECT_EQ(newEdits(), 1);
        EXPECT_EQ(stored(u"category-name"), c.storedAfterAChange);
    }
}

TEST_F(FilterList, ColumnsAndFullRowSelection) {
    open({{u"post-type", u"news"}, {u"title", u"T"}});
    EXPECT_EQ(utf8(zo::testing::columnHeadings(*dialog, IDC_FILTER_LIST)), (std::vector<std::string>{"分類の値", "分類名"}));
    auto* list = static_cast<CListCtrl*>(dialog->GetDlgItem(IDC_FILTER_LIST));
    CRect rect;
    list->GetWindowRect(&rect);
    // Both columns share the width left after the two edges and the room for a scroll bar, and the
    // integer division drops an odd pixel. With a width of 222, edges of 2 and a bar of 17, that
    // is (222 - 4 - 17) / 2 = 100.
    const int half = (rect.Width() - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXHSCROLL)) / 2;
    EXPECT_EQ(list->GetColumnWidth(0), half);
    EXPECT_EQ(list->GetColumnWidth(1), half);
    EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_FULLROWSELECT);
}

// No taxonomy can belong to a post type the host does not have, so both rows are marked with × and
// the panel must refuse to write while they are there.
TEST_F(FilterList, APostTypeTheHostNoLongerKnowsBlocksEveryWrite) {
    open({{u"post-type", u"gone"}, {u"title", u"T"}, {u"category-name", u"東京,x;topic"}});
    EXPECT_EQ(comboSelection(IDC_POSTTYPE_COMBO), "未定義");
    EXPECT_EQ(filterRows(), (Rows{{"東京", "×(未定義)"}, {"x", "×topic(未定義)"}}))
        << "a bare value has no category key to go to";
    // Two attempts, each with its own expected box: the first refusal must neither lift the block
    // nor silence the warning for the next change.
    for (const char16_t* typed : {u"a", u"ab"}) {
        expectBox(IDS_FILTER_WRONG_POSTTYPE, MB_OK | MB_ICONEXCLAMATION);
        ASSERT_TRUE(zo::testing::typeText(*dialog, IDC_TITLE_EDIT, typed));
        EXPECT_EQ(newEdits(), 0) << "every attempt is refused";
        EXPECT_EQ(stored(u"title"), "T");
        EXPECT_EQ(shown(IDC_TITLE_EDIT), CString(typed).toUtf8()) << "the controls keep what the user chose";
    }
    EXPECT_TRUE(dialog->getReloadFlag()) << "nothing reached the part";
}

// Follows one pair of rows from news to the blog and back. A bare value belongs to whatever
// category taxonomy the current post type has, so it moves along; a value tied to topic cannot,
// because the blog's posts lack that taxonomy.
TEST_F(FilterList, ChangingThePostTypeRePointsBuiltInRowsAndMarksForeignOnes) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"東京,x;topic"}});
    ASSERT_EQ(filterRows(), (Rows{{"東京", "area(地域)"}, {"x", "topic(話題)"}}));

    // The box must be expected before the pick, because choosing a post type tries to write at
    // once and meets the foreign row.
    expectBox(IDS_FILTER_WRONG_POSTTYPE, MB_OK | MB_ICONEXCLAMATION);
    ASSERT_TRUE(pick(IDC_POSTTYPE_COMBO, u"投稿"));
    EXPECT_EQ(filterRows(), (Rows{{"東京", "category(カテゴリー)"}, {"x", "×topic(未定義)"}}));
    EXPECT_EQ(shown(IDC_TITLE_EDIT), "投稿") << "the title follows the post type";
    EXPECT_EQ(newEdits(), 0) << "the foreign row blocks the write";
    EXPECT_EQ(stored(u"post-type"), "news");

    // Deleting the foreign row lets the settings through, the re-pointed row as a bare value.
    ASSERT_TRUE(zo::testing::selectListRow(*dialog, IDC_FILTER_LIST, 1));
    ASSERT_TRUE(useMenu(ID_FILTER_DELETE));
    EXPECT_EQ(filterRows(), (Rows{{"東京", "category(カテゴリー)"}}));
    // The refused post type and title were still waiting in the controls, so this single edit
    // stores them together with the shortened filter text.
    EXPECT_EQ(newEdits(), 1);
    EXPECT_EQ(stored(u"post-type"), "post");
    EXPECT_EQ(stored(u"title"), "投稿");
    EXPECT_EQ(stored(u"category-name"), "東京");

    // Back to the user post type: the bare value returns to its category taxonomy.
    ASSERT_TRUE(pick(IDC_POSTTYPE_COMBO, u"ニュース"));
    EXPECT_EQ(filterRows(), (Rows{{"東京", "area(地域)"}}));
    // No box is expected this time: the only row left fits the new post type, so the change is
    // written directly.
    EXPECT_EQ(newEdits(), 1);
    EXPECT_EQ(stored(u"post-type"), "news");
    EXPECT_EQ(stored(u"title"), "ニュース");
}

// The other way out of the block: the foreign row stays but gets a taxonomy the new post type has.
// The edit that follows also stores the post type refused before.
TEST_F(FilterList, AForeignRowChangedToATaxonomyOfThePostTypeUnblocks) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"x;topic"}});
    expectBox(IDS_FILTER_WRONG_POSTTYPE, MB_OK | MB_ICONEXCLAMATION);
    ASSERT_TRUE(pick(IDC_POSTTYPE_COMBO, u"投稿"));
    ASSERT_EQ(filterRows(), (Rows{{"x", "×topic(未定義)"}}));

    ASSERT_TRUE(zo::testing::selectListRow(*dialog, IDC_FILTER_LIST, 0));
    expectFilterDialog(u"post_tag(タグ)", u"y", false);
    ASSERT_TRUE(useMenu(ID_FILTER_CHANGE));
    EXPECT_EQ(filterRows(), (Rows{{"y", "post_tag(タグ)"}}));
    EXPECT_EQ(newEdits(), 1);
    EXPECT_EQ(stored(u"post-type"), "post");
}

TEST_F(FilterList, MenuGraysTheRowCommandsWithoutASelection) {
    open({{u"post-type", u"news"}, {u"title", u"T"}});
    bool grayed = false;
    ASSERT_TRUE(useMenu(0, &grayed));
    EXPECT_TRUE(grayed) << "no rows";
    EXPECT_EQ(newEdits(), 0) << "no choice, no change";

    if (panel) panel->DestroyWindow();
    releasePart();
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"東京"}});
    // grayed still holds true from the first menu, so the check below passes only if this second
    // menu has reported its own state.
    ASSERT_TRUE(useMenu(0, &grayed));
    EXPECT_FALSE(grayed) << "row 0 is selected on opening";
}

TEST_F(FilterList, AddingAFilter) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"東京"}});
    std::string caption;
    expectFilterDialog(u"topic(話題)", u"祭り", false, &caption);
    ASSERT_TRUE(useMenu(ID_FILTER_ADD));
    EXPECT_EQ(caption, "表示する分類の追加");
    EXPECT_EQ(filterRows(), (Rows{{"東京", "area(地域)"}, {"祭り", "topic(話題)"}}));
    EXPECT_EQ(selection(*dialog, IDC_FILTER_LIST), 1) << "the new row is selected";
    EXPECT_EQ(newEdits(), 1);
    EXPECT_EQ(stored(u"category-name"), "東京,祭り;topic");

    // 東京 and 大阪 end up in the same taxonomy but are written differently: the one read as a bare
    // value stays bare, the one chosen in the dialog gets ";area".
    expectFilterDialog(u"area(地域)", u"大阪", true);
    ASSERT_TRUE(useMenu(ID_FILTER_ADD));
    EXPECT_EQ(stored(u"category-name"), "東京,祭り;topic,大阪;area") << "a user taxonomy is written with the value";

    expectFilterDialogCancelled();
    ASSERT_TRUE(useMenu(ID_FILTER_ADD));
    EXPECT_EQ(newEdits(), 1) << "only the second addition; the cancelled one writes nothing";
    EXPECT_EQ(filterRows().size(), 3u);
}

TEST_F(FilterList, AddingAFilterOfTheBlogsCategoriesWritesTheBareValue) {
    // The category must exist before the dialog opens, since its value is picked from the combo
    // and not typed.
    engineer->getTaxonomy(u"category")->setCategories(categoriesNamed({u"お知らせ"}));
    open({{u"post-type", u"post"}, {u"title", u"T"}});
    expectFilterDialog(u"category(カテゴリー)", u"お知らせ", true);
    ASSERT_TRUE(useMenu(ID_FILTER_ADD));
    EXPECT_EQ(filterRows(), (Rows{{"お知らせ", "category(カテゴリー)"}}));
    // The blog's own category taxonomy needs no suffix, as a bare value read under this post type
    // leads back to it.
    EXPECT_EQ(stored(u"category-name"), "お知らせ");
}

TEST_F(FilterList, AFilterOfTheBlogsTagsKeepsItsTaxonomy) {
    // The tags are built in too, but a bare value would read back as a category.
    open({{u"post-type", u"post"}, {u"title", u"T"}});
    expectFilterDialog(u"post_tag(タグ)", u"PHP", false);
    ASSERT_TRUE(useMenu(ID_FILTER_ADD));
    EXPECT_EQ(filterRows(), (Rows{{"PHP", "post_tag(タグ)"}}));
    EXPECT_EQ(stored(u"category-name"), "PHP;post_tag");
}

// OK with an empty value has to end like a cancel: no row and no edit.
TEST_F(FilterList, AnEmptyTypedValueAddsNoRow) {
    open({{u"post-type", u"news"}, {u"title", u"T"}});
    expectFilterDialog(u"topic(話題)", u"", false);
    ASSERT_TRUE(useMenu(ID_FILTER_ADD));
    EXPECT_TRUE(filterRows().empty());
    EXPECT_EQ(newEdits(), 0);
}

TEST_F(FilterList, ChangingAFilterByDoubleClickKeepsItsPlace) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"東京,祭り;topic,大阪"}});
    std::string caption;
    expectFilterDialog(u"topic(話題)", u"花火", false, &caption);
    // A double click opens the change dialog directly, without the menu. The middle row is used so
    // that a replacement put at either end would show up in the row order and in the stored text.
    ASSERT_TRUE(zo::testing::doubleClickListRow(*dialog, IDC_FILTER_LIST, 1));
    EXPECT_EQ(caption, "表示する分類の変更");
    EXPECT_EQ(filterRows(), (Rows{{"東京", "area(地域)"}, {"花火", "topic(話題)"}, {"大阪", "area(地域)"}}));
    EXPECT_EQ(selection(*dialog, IDC_FILTER_LIST), 1);
    EXPECT_EQ(newEdits(), 1);
    EXPECT_EQ(stored(u"category-name"), "東京,花火;topic,大阪");

    expectFilterDialogCancelled();
    ASSERT_TRUE(zo::testing::doubleClickListRow(*dialog, IDC_FILTER_LIST, 0));
    EXPECT_EQ(newEdits(), 0);
    EXPECT_EQ(filterRows().size(), 3u);
}

// Emptying the value is not a way to delete: the row, its place and the stored text all stay as
// they were.
TEST_F(FilterList, AChangeToAnEmptyValueKeepsTheOldRow) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"東京,祭り;topic"}});
    ASSERT_TRUE(zo::testing::selectListRow(*dialog, IDC_FILTER_LIST, 1));
    expectFilterDialog(u"topic(話題)", u"", false);
    ASSERT_TRUE(useMenu(ID_FILTER_CHANGE));
    EXPECT_EQ(filterRows(), (Rows{{"東京", "area(地域)"}, {"祭り", "topic(話題)"}}));
    EXPECT_EQ(newEdits(), 0);
    EXPECT_EQ(stored(u"category-name"), "東京,祭り;topic");
}

TEST_F(FilterList, ChangingACategoryRowPreselectsItsCategory) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"大阪"}});
    // This test needs its own handler because it looks at the dialog's initial state before
    // anything is picked.
    session.expectModal(IDD_ADD_FILTER_CATEGORY, [](CDialog& dlg) {
        EXPECT_EQ(zo::testing::text(dlg, IDC_TAXONOMY_FORMAT).toUtf8(), "カテゴリー形式");
        const auto values = items(dlg, IDC_VALUE_COMBO);
        const int selected = selection(dlg, IDC_VALUE_COMBO);
        // The check has to stop here on -1, which the cast below would turn into a huge index.
        ASSERT_GE(selected, 0);
        EXPECT_EQ(values.at(static_cast<std::size_t>(selected)).toUtf8(), "大阪");
        EXPECT_FALSE(zo::testing::visible(dlg, IDC_VALUE_EDIT));
        ASSERT_TRUE(click(dlg, IDOK));
    });
    ASSERT_TRUE(useMenu(ID_FILTER_CHANGE));
    // Pressing OK without touching anything still counts as a choice. The row is built anew from
    // the dialog, so the bare "大阪" gains its taxonomy.
    EXPECT_EQ(stored(u"category-name"), "大阪;area") << "chosen again from the user taxonomy";
}

TEST_F(FilterList, DeletingAFilterAsksNothing) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"東京,祭り;topic"}});
    ASSERT_TRUE(useMenu(ID_FILTER_DELETE));  // row 0, selected on opening
    EXPECT_EQ(filterRows(), (Rows{{"祭り", "topic(話題)"}}));
    EXPECT_EQ(newEdits(), 1);
    EXPECT_EQ(stored(u"category-name"), "祭り;topic");
    EXPECT_TRUE(session.messageBoxes().empty());

    ASSERT_TRUE(zo::testing::selectListRow(*dialog, IDC_FILTER_LIST, 0));
    ASSERT_TRUE(useMenu(ID_FILTER_DELETE));
    EXPECT_TRUE(filterRows().empty());
    // Deleting the last row must store an empty text and not leave the previous filter behind.
    EXPECT_EQ(stored(u"category-name"), "");
}

TEST_F(FilterList, ManagingPostTypesKeepsTheChoiceAndWritesNothing) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"東京,祭り;topic,大阪"}});
    // The host changes while the manager is open, and the manager is then closed with Cancel. The
    // panel has to take the list again whatever the dialog returns.
    session.expectModal(IDD_POSTTYPE_MANAGER, [this](CDialog& dlg) {
        engineer->addUserPostType(u"event", u"イベント", u"");  // as the manager's add would
        ASSERT_TRUE(click(dlg, IDCANCEL));
    });
    // Row 2 is chosen because row 0 is selected on opening anyway and could not show that the
    // selection was kept.
    ASSERT_TRUE(zo::testing::selectListRow(*dialog, IDC_FILTER_LIST, 2));
    ASSERT_TRUE(click(*dialog, IDC_MANAGE_POSTTYPES));
    EXPECT_EQ(comboSelection(IDC_POSTTYPE_COMBO), "ニュース");
    EXPECT_EQ(selection(*dialog, IDC_FILTER_LIST), 2) << "the selected filter row stays selected";
    EXPECT_NE(entryIndex(IDC_POSTTYPE_COMBO, u"イベント"), -1) << "the list is taken from the host again";
    EXPECT_EQ(newEdits(), 0);

    // The manager deletes the selected post type: "未定義" takes its place.
    session.expectModal(IDD_POSTTYPE_MANAGER, [this](CDialog& dlg) {
        engineer->deleteUserPostType(u"news", false);
        ASSERT_TRUE(click(dlg, IDCANCEL));
    });
    // No box is expected although the post type is now unknown: refilling the combo is not a
    // change by the user, so no write is tried and none is refused.
    ASSERT_TRUE(click(*dialog, IDC_MANAGE_POSTTYPES));
    EXPECT_EQ(comboSelection(IDC_POSTTYPE_COMBO), "未定義");
    EXPECT_EQ(newEdits(), 0);
    EXPECT_EQ(stored(u"post-type"), "news");
}

}  // namespace
