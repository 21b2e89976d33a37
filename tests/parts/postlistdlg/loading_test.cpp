// The post list panel opening on stored settings: what each placement lets the user
// change, the combos in their fixed order, the site flag, odd stored values.
#include <gtest/gtest.h>

#include <algorithm>

#include "PostListPanelFixture.h"

namespace {

using zo::testing::checked;
using zo::testing::enabled;
using zo::testing::items;
using zo::testing::selection;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class PanelLoading : public PostListPanelTest {};

// The controls whose state is compared for each target. A control missing here is not checked for
// being wrongly disabled, so one added to the panel belongs in this list too.
const int kEditableControls[] = {IDC_POSTTYPE_COMBO, IDC_MANAGE_POSTTYPES, IDC_TITLE_EDIT,     IDC_VIEWTYPE_COMBO,
                                 IDC_FILTER_LIST,    IDC_FILTER_BUTTON,    IDC_MAXPOSTS_EDIT,  IDC_MAXPOSTS_SPIN,
                                 IDC_ORDERKEY_COMBO, IDC_ORDER_ASC,        IDC_ORDER_DESC,     IDC_PAGING_ON,
                                 IDC_PAGING_OFF};

TEST_F(PanelLoading, TheTargetDecidesWhatCanBeChanged) {
    struct Case {
        const char16_t* target;
        // Just the exceptions: each control of kEditableControls that is not named here must be
        // enabled.
        std::vector<int> disabled;
    };
    // Targets are compared exactly. "archive" fixes what the page itself decides, the post type,
    // filters and count, but leaves title, view and order open; "entry" leaves only the button
    // that manages post types. "Archive" with a capital and the unknown "other" restrict nothing,
    // just like an empty target.
    const Case cases[] = {
        {u"", {}},
        {u"archive", {IDC_POSTTYPE_COMBO, IDC_FILTER_LIST, IDC_FILTER_BUTTON, IDC_MAXPOSTS_EDIT, IDC_MAXPOSTS_SPIN}},
        {u"entry",
         {IDC_POSTTYPE_COMBO, IDC_TITLE_EDIT, IDC_VIEWTYPE_COMBO, IDC_FILTER_LIST, IDC_FILTER_BUTTON, IDC_MAXPOSTS_EDIT,
          IDC_MAXPOSTS_SPIN, IDC_ORDERKEY_COMBO, IDC_ORDER_ASC, IDC_ORDER_DESC, IDC_PAGING_ON, IDC_PAGING_OFF}},
        {u"Archive", {}},
        {u"other", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target \"" + CString(c.target).toUtf8() + "\"");
        if (panel) panel->DestroyWindow();
        releasePart();
        // An order key, so that the direction radios are enabled where nothing stops them.
        open({{u"post-type", u"news"}, {u"target", c.target}, {u"title", u"T"}, {u"orderby", u"date"}});
        // Both directions are checked, so a control disabled without reason fails as well as one
        // left open.
        for (int id : kEditableControls) {
            const bool expectDisabled = std::find(c.disabled.begin(), c.disabled.end(), id) != c.disabled.end();
            EXPECT_EQ(enabled(*dialog, id), !expectDisabled) << "control " << id;
        }
        // Still disabled after the host asks the panel to reload.
        dialog->refresh();
        // A second reload in a row must leave the same state as the first.
        dialog->refresh();
        for (int id : c.disabled) EXPECT_FALSE(enabled(*dialog, id)) << "after refresh, control " << id;
        EXPECT_EQ(newEdits(), 0) << "opening and refreshing write nothing";
    }
}

TEST_F(PanelLoading, ViewTypeComboKeepsItsOrderAndSelectsTheStoredType) {
    const std::vector<std::string> labels = {"すべて", "タイトル + 要約 + 日付", "タイトル + アイキャッチ画像 + 要約",
                                             "日付 + タイトル", "タイトル + 要約", "タイトル"};
    struct Case {
        const char16_t* keyword;
        int position;
    };
    // Each keyword has a fixed position in the combo, whatever its label says. The match is exact:
    // "Title" is not "title" and falls back to position 0, the entry for "full".
    const Case cases[] = {{u"full", 0},  {u"simple", 1},   {u"thumbnail", 2}, {u"date", 3},
                          {u"content", 4}, {u"title", 5}, {u"Title", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.keyword).toUtf8());
        if (panel) panel->DestroyWindow();
        releasePart();
        open({{u"post-type", u"news"}, {u"view-type", c.keyword}, {u"title", u"T"}});
        EXPECT_EQ(utf8(items(*dialog, IDC_VIEWTYPE_COMBO)), labels);
        EXPECT_EQ(selection(*dialog, IDC_VIEWTYPE_COMBO), c.position);
    }
}

// The reverse of the previous test: here the position is given and the stored keyword is checked,
// so the two together pin the table in both directions.
TEST_F(PanelLoading, ChoosingAViewTypeStoresItsKeyword) {
    open({{u"post-type", u"news"}, {u"title", u"T"}});
    const char* const keywords[] = {"full", "simple", "thumbnail", "date", "content", "title"};
    // Going down makes each pick differ from the one before. "full" comes last, when "simple" is
    // already stored, so finding it proves that it was really written.
    for (int position = 5; position >= 0; --position) {
        ASSERT_TRUE(zo::testing::pickComboEntry(*dialog, IDC_VIEWTYPE_COMBO, position));
        EXPECT_EQ(stored(u"view-type"), keywords[position]) << "position " << position;
    }
}

TEST_F(PanelLoading, OrderKeysAndDirection) {
    // Separates what the panel shows on opening from what it stores after a change elsewhere,
    // since the two differ for odd values.
    struct Case {
        const char* label;
        const char16_t* orderby;
        const char16_t* order;
        const char* keyShown;
        bool ascendingChecked;
        bool radiosEnabled;
        const char* orderStoredAfterAChange;
        const char* orderbyStoredAfterAChange;
    };
    // With a known key only the exact "ASC" checks ascending; "asc" counts as descending and is
    // stored as "DESC" by the next change. An empty key checks descending even beside "ASC", while
    // the unknown "author" keeps ascending checked although the combo shows no key. In both cases
    // the radios are disabled and both settings are stored empty.
    const Case cases[] = {
        {"date ascending", u"date", u"ASC", "日付", true, true, "ASC", "date"},
        {"title descending", u"title", u"DESC", "タイトル", false, true, "DESC", "title"},
        {"comments", u"comment_count", u"ASC", "コメント数", true, true, "ASC", "comment_count"},
        {"an order that is neither", u"date", u"asc", "日付", false, true, "DESC", "date"},
        {"no key, ascending", u"", u"ASC", "指定なし", false, false, "", ""},
        {"an unknown key", u"author", u"ASC", "指定なし", true, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (panel) panel->DestroyWindow();
        releasePart();
        open({{u"post-type", u"news"}, {u"title", u"T"}, {u"orderby", c.orderby}, {u"order", c.order}});
        EXPECT_EQ(utf8(items(*dialog, IDC_ORDERKEY_COMBO)),
                  (std::vector<std::string>{"指定なし", "日付", "タイトル", "コメント数"}));
        EXPECT_EQ(comboSelection(IDC_ORDERKEY_COMBO), c.keyShown);
        EXPECT_EQ(checked(*dialog, IDC_ORDER_ASC), c.ascendingChecked);
        EXPECT_EQ(checked(*dialog, IDC_ORDER_DESC), !c.ascendingChecked);
        EXPECT_EQ(enabled(*dialog, IDC_ORDER_ASC), c.radiosEnabled);
        EXPECT_EQ(enabled(*dialog, IDC_ORDER_DESC), c.radiosEnabled);

        // The title is changed so that neither key nor direction is touched by the user; whatever
        // happens to them comes from the panel reading its own controls back.
        ASSERT_TRUE(zo::testing::typeText(*dialog, IDC_TITLE_EDIT, u"changed"));
        EXPECT_EQ(stored(u"order"), c.orderStoredAfterAChange);
        EXPECT_EQ(stored(u"orderby"), c.orderbyStoredAfterAChange);
    }
}

// Walks from no key to a key and back. The direction counts only while a key is chosen, so its
// radios and its stored text must follow the key combo at each step.
TEST_F(PanelLoading, ChangingTheKeyEnablesTheDirectionAndNoKeyStoresNoOrder) {
    open({{u"post-type", u"news"}, {u"title", u"T"}});
    ASSERT_FALSE(enabled(*dialog, IDC_ORDER_ASC));
    ASSERT_TRUE(pick(IDC_ORDERKEY_COMBO, u"タイトル"));
    EXPECT_TRUE(enabled(*dialog, IDC_ORDER_ASC));
    EXPECT_TRUE(enabled(*dialog, IDC_ORDER_DESC));
    EXPECT_EQ(stored(u"orderby"), "title");
    EXPECT_EQ(stored(u"order"), "DESC") << "descending is checked without a key";
    ASSERT_TRUE(zo::testing::checkRadio(*dialog, IDC_ORDER_ASC));
    EXPECT_EQ(stored(u"order"), "ASC");
    ASSERT_TRUE(pick(IDC_ORDERKEY_COMBO, u"指定なし"));
    EXPECT_FALSE(enabled(*dialog, IDC_ORDER_ASC));
    EXPECT_FALSE(enabled(*dialog, IDC_ORDER_DESC));
    EXPECT_EQ(stored(u"orderby"), "");
    EXPECT_EQ(stored(u"order"), "") << "no key stores no direction, whatever is checked";
    // Dropping the key disables the radio but does not reset it; just the stored direction is
    // emptied.
    EXPECT_TRUE(checked(*dialog, IDC_ORDER_ASC));
}

TEST_F(PanelLoading, WithoutTheSiteFlag) {
    // The flag is cleared before opening, so that the combos are filled and the radios set without
    // it.
    site.setWordPress(false);
    open({{u"post-type", u"news"},
          {u"title", u"T"},
          {u"orderby", u"comment_count"},
          {u"order", u"ASC"},
          {u"pagenation", u"1"}});
    EXPECT_EQ(utf8(items(*dialog, IDC_ORDERKEY_COMBO)), (std::vector<std::string>{"指定なし", "日付", "タイトル"}))
        << "comment counts are not offered";
    // The stored comment_count has no entry in the shortened combo, so the panel falls back to no
    // key, and the direction is disabled with it.
    EXPECT_EQ(comboSelection(IDC_ORDERKEY_COMBO), "指定なし");
    EXPECT_FALSE(enabled(*dialog, IDC_ORDER_ASC));
    EXPECT_FALSE(enabled(*dialog, IDC_ORDER_DESC));
    EXPECT_FALSE(enabled(*dialog, IDC_PAGING_ON));
    EXPECT_FALSE(enabled(*dialog, IDC_PAGING_OFF));
    EXPECT_TRUE(checked(*dialog, IDC_PAGING_OFF)) << "pagination is off without the flag";
    EXPECT_EQ(stored(u"orderby"), "comment_count") << "opening writes nothing";

    // The first change treats the two settings differently. The order is written as the combo
    // shows it, so comment_count and its direction are lost, whereas pagination is not taken from
    // the disabled radios, which stand at off.
    ASSERT_TRUE(zo::testing::typeText(*dialog, IDC_TITLE_EDIT, u"changed"));
    EXPECT_EQ(newEdits(), 1);
    EXPECT_EQ(stored(u"orderby"), "");
    EXPECT_EQ(stored(u"order"), "");
    EXPECT_EQ(stored(u"pagenation"), "1") << "the stored pagination, not in use here, survives the change";
}

TEST_F(PanelLoading, PagingRadios) {
    struct Case {
        const char16_t* stored;
        bool on;
    };
    // Pagination is on for exactly "1". A space in front, as in " 1", is enough to turn it off, so
    // the text is neither trimmed nor read as a number.
    for (const Case& c : {Case{u"1", true}, Case{u"0", false}, Case{u" 1", false}}) {
        SCOPED_TRACE(CString(c.stored).toUtf8());
        if (panel) panel->DestroyWindow();
        releasePart();
        open({{u"post-type", u"news"}, {u"title", u"T"}, {u"pagenation", c.stored}});
        EXPECT_EQ(checked(*dialog, IDC_PAGING_ON), c.on);
        EXPECT_EQ(checked(*dialog, IDC_PAGING_OFF), !c.on);
        EXPECT_TRUE(enabled(*dialog, IDC_PAGING_ON));
        // The radio that is not checked is chosen, so that each case is a real change. For " 1"
        // this also shows the odd text being replaced by a plain "1".
        ASSERT_TRUE(zo::testing::checkRadio(*dialog, c.on ? IDC_PAGING_OFF : IDC_PAGING_ON));
        EXPECT_EQ(stored(u"pagenation"), c.on ? "0" : "1");
    }
}

TEST_F(PanelLoading, PostsPerPage) {
    struct Case {
        const char16_t* stored;
        const char* shown;
        const char16_t* typed;  // null: a change elsewhere
        const char* storedAfter;
    };
    // A negative count is shown and stored as 0. Typed text is read as a number from its start up
    // to the first character that does not fit: " 15 " gives 15, "0042" gives 42, "3x" gives 3,
    // and "x3" or an empty field gives 0. 7000 is stored as typed, although it lies above the spin
    // button's upper end.
    const Case cases[] = {
        {u"-5", "0", nullptr, "0"},
        {u"12", "12", nullptr, "12"},
        {u"12", "12", u"7000", "7000"},
        {u"12", "12", u"", "0"},
        {u"12", "12", u"0042", "42"},
        {u"12", "12", u" 15 ", "15"},
        {u"12", "12", u"3x", "3"},
        {u"12", "12", u"x3", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.stored).toUtf8() + " typed " + (c.typed ? CString(c.typed).toUtf8() : "nothing"));
        if (panel) panel->DestroyWindow();
        releasePart();
        open({{u"post-type", u"news"}, {u"title", u"T"}, {u"posts-per-page", c.stored}});
        EXPECT_EQ(shown(IDC_MAXPOSTS_EDIT), c.shown);
        // Without a typed count the title is changed instead, which shows how the loaded number is
        // written back when nobody touched it.
        if (c.typed) ASSERT_TRUE(zo::testing::typeText(*dialog, IDC_MAXPOSTS_EDIT, c.typed));
        else ASSERT_TRUE(zo::testing::typeText(*dialog, IDC_TITLE_EDIT, u"changed"));
        EXPECT_EQ(newEdits(), 1);
        EXPECT_EQ(stored(u"posts-per-page"), c.storedAfter);
    }
    auto* spin = static_cast<CSpinButtonCtrl*>(dialog->GetDlgItem(IDC_MAXPOSTS_SPIN));
    // Both start at -1, which is neither expected end, so a range that was not filled in cannot
    // pass. The spin button belongs to the panel of the last case, still open after the loop.
    int lower = -1, upper = -1;
    spin->GetRange32(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 5000);
}

// An undefined post type does not block writing by itself; it takes a filter row that does not
// fit, as in the tests of the display filters. Identifiers are compared exactly, so "News" is as
// unknown as "gone".
TEST_F(PanelLoading, PostTypeCombo) {
    struct Case {
        const char* label;
        const char16_t* postType;
        const char* selected;
        bool undefinedAdded;
    };
    // A change stores the post type as it stands: the undefined entry keeps the stored one.
    const Case cases[] = {
        {"a known post type", u"news", "ニュース", false},
        {"the blog", u"post", "投稿", false},
        {"a post type the host no longer knows", u"gone", "未定義", true},
        {"a capital letter", u"News", "未定義", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (panel) panel->DestroyWindow();
        releasePart();
        open({{u"post-type", c.postType}, {u"title", u"T"}});
        auto entries = utf8(items(*dialog, IDC_POSTTYPE_COMBO));
        // The host offers three post types here, and the undefined entry is a fourth that exists
        // only while the stored one is unknown.
        EXPECT_EQ(entries.size(), c.undefinedAdded ? 4u : 3u);
        EXPECT_EQ(std::count(entries.begin(), entries.end(), "未定義"), c.undefinedAdded ? 1 : 0);
        EXPECT_EQ(comboSelection(IDC_POSTTYPE_COMBO), c.selected);
        EXPECT_EQ(shown(IDC_TITLE_EDIT), "T") << "the stored title is shown, not the post type's label";

        ASSERT_TRUE(zo::testing::typeText(*dialog, IDC_TITLE_EDIT, u"changed"));
        EXPECT_EQ(newEdits(), 1) << "no filter rows: nothing blocks the write";
        // For "gone" and "News" the stored identifier has to survive, not the label of the
        // undefined entry nor an empty text.
        EXPECT_EQ(stored(u"post-type"), CString(c.postType).toUtf8());
        EXPECT_EQ(stored(u"title"), "changed");
    }
}

TEST_F(PanelLoading, AnEmptyPostTypeSelectsTheFirstEntryWhichTheFirstChangeStores) {
    open({{u"post-type", u""}, {u"title", u"T"}});
    ASSERT_EQ(selection(*dialog, IDC_POSTTYPE_COMBO), 0);
    // Which post type comes first is not assumed. The combo gives only a label, so the identifier
    // is found by comparing that label with those of the host's post types.
    const CString first = items(*dialog, IDC_POSTTYPE_COMBO).at(0);
    std::vector<CZoPostType*> all;
    engineer->getAllPostTypes(all);
    CString identifier;
    for (const CZoPostType* p : all)
        if (p->getLabel() == first) identifier = p->getIdentifier();
    // Opening already shows a selected entry but must not store it; the identifier appears only
    // with the first change, here one of the title.
    EXPECT_EQ(stored(u"post-type"), "");
    ASSERT_TRUE(zo::testing::typeText(*dialog, IDC_TITLE_EDIT, u"changed"));
    EXPECT_EQ(stored(u"post-type"), identifier.toUtf8());
}

}  // namespace
