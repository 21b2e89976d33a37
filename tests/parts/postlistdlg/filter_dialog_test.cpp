// The display-filter dialog on its own, run modally as the panel runs it: caption,
// taxonomy entries, the value combo or edit by format, the refusals of OK and the
// taxonomy manager.
#include <gtest/gtest.h>

#include <algorithm>

#include "PostListPanelFixture.h"
#include "parts/postlist/ZoAddFilterCategoryDlg.h"

namespace {

using zo::testing::click;
using zo::testing::items;
using zo::testing::selection;
using zo::testing::visible;

// Answers -1 when no entry equals the whole label. Tests look entries up this way instead of using
// fixed positions, so they do not depend on the order in which the combo lists its taxonomies.
int indexOf(CDialog& dlg, int id, const CString& label) {
    const auto entries = items(dlg, id);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == label) return static_cast<int>(i);
    return -1;
}

// The negative index of a combo without a selection is caught before the cast to an unsigned type.
// An index past the entries makes at() throw instead of reading beyond the vector.
std::string selectedText(CDialog& dlg, int id) {
    const int selected = selection(dlg, id);
    return selected < 0 ? std::string() : items(dlg, id).at(static_cast<std::size_t>(selected)).toUtf8();
}

// A picture of the dialog, in the builds that draw (the win32 one).
void dialogScreenshot(CDialog& dlg, const std::string& name) {
#ifdef ZOWP_SCREENSHOT_DIR
    // The directory macro must expand to a string literal. The name is only the base of the file,
    // so two calls with the same name write to the same path.
    zo::testing::saveScreenshot(dlg, std::string(ZOWP_SCREENSHOT_DIR) + "/" + name + ".png");
#else
    (void)dlg;
    (void)name;
#endif
}

// Adds two category-format taxonomies to the base fixture's "area" and "topic". The base SetUp has
// to run first because it creates the engineer they are registered with, and its TearDown destroys
// that engineer, so nothing a test registers reaches the next one.
class FilterDialog : public PostListPanelTest {
protected:
    void SetUp() override {
        PostListPanelTest::SetUp();
        engineer->addUserTaxonomy(u"news", u"genre", u"ジャンル", categoriesNamed({u"音楽", u"映画"}), true);
        // Category format without a single category: the value combo is shown but has nothing to
        // select, which is how SwitchingTaxonomies reaches OK without a value.
        engineer->addUserTaxonomy(u"news", u"empty", u"空", CategoryMap(), true);
    }
    // Runs the dialog with script as the user; answers DoModal's result.
    INT_PTR run(CZoAddFilterCategoryDlg& dlg, std::function<void(CDialog&)> script) {
        // The script is handed over before DoModal, which returns only once the dialog has closed,
        // so each script has to end with a click that closes it. A failing ASSERT in a script
        // leaves only the script; the test body after run still executes.
        session.expectModal(IDD_ADD_FILTER_CATEGORY, std::move(script));
        return dlg.DoModal();
    }
};

TEST_F(FilterDialog, AddingForAPostTypeWithoutTaxonomies) {
    CZoAddFilterCategoryDlg dlg(u"page", u"", u"");
    const INT_PTR result = run(dlg, [](CDialog& d) {
        EXPECT_EQ(captionOf(d).toUtf8(), "表示する分類の追加");
        EXPECT_TRUE(items(d, IDC_TAXONOMY_COMBO).empty());
        EXPECT_EQ(zo::testing::text(d, IDC_TAXONOMY_FORMAT).toUtf8(), "タグ形式");
        EXPECT_TRUE(visible(d, IDC_VALUE_EDIT));
        EXPECT_FALSE(visible(d, IDC_VALUE_COMBO));
        // With a value typed in, the missing taxonomy is the one thing left for OK to refuse.
        ASSERT_TRUE(zo::testing::typeText(d, IDC_VALUE_EDIT, u"x"));
        ASSERT_TRUE(click(d, IDOK));
        EXPECT_NE(d.GetSafeHwnd(), nullptr) << "OK without a taxonomy keeps the dialog open";
        ASSERT_TRUE(click(d, IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    // This refusal is silent, unlike those for a comma or a semicolon, which show a message box.
    EXPECT_TRUE(session.messageBoxes().empty());
}

TEST_F(FilterDialog, TaxonomyEntriesAndTheFirstOneChosenWhenAdding) {
    CZoAddFilterCategoryDlg dlg(u"news", u"", u"");
    run(dlg, [](CDialog& d) {
        auto entries = utf8(items(d, IDC_TAXONOMY_COMBO));
        // Sorted here so that the comparison covers which entries exist and not the order the
        // combo gives them.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"area(地域)", "empty(空)", "genre(ジャンル)", "topic(話題)"}));
        EXPECT_EQ(selection(d, IDC_TAXONOMY_COMBO), 0);
        ASSERT_TRUE(click(d, IDCANCEL));
    });
}

// Each row types a value for the tag taxonomy "topic". "a;b,c" holds both separators and must
// bring up the comma message, so the comma is reported ahead of the semicolon. A space inside a
// value is fine, and so is an empty value.
TEST_F(FilterDialog, TypedValuesWithTheSeparatorsAreRefused) {
    struct Case {
        const char16_t* typed;
        unsigned refusal;  // 0: accepted
    };
    const Case cases[] = {
        {u"a,b", IDS_FILTER_VALUE_COMMA},  {u"a;b", IDS_FILTER_VALUE_SEMICOLON},
        {u"a;b,c", IDS_FILTER_VALUE_COMMA}, {u"big city", 0},
        {u"", 0},
    };
    for (const Case& c : cases) {
        const std::string label = CString(c.typed).toUtf8();
        CZoAddFilterCategoryDlg dlg(u"news", u"", u"");
        // Queued before the dialog runs, since the box appears while DoModal is still on the
        // stack. Accepted rows queue nothing.
        if (c.refusal) expectBox(c.refusal, MB_OK);
        const INT_PTR result = run(dlg, [&](CDialog& d) {
            // The taxonomy is picked explicitly because the preselected first entry may be a
            // category one, whose value comes from the combo and not from the edit.
            ASSERT_TRUE(zo::testing::pickComboEntry(d, IDC_TAXONOMY_COMBO, indexOf(d, IDC_TAXONOMY_COMBO, u"topic(話題)")));
            ASSERT_TRUE(zo::testing::typeText(d, IDC_VALUE_EDIT, c.typed));
            ASSERT_TRUE(click(d, IDOK));
            if (c.refusal) {
                EXPECT_NE(d.GetSafeHwnd(), nullptr) << label << ": the dialog stays open";
                EXPECT_EQ(zo::testing::focusId(), IDC_VALUE_EDIT) << label;
                // A refused OK leaves the dialog running, so the script cancels it, and that is
                // why refused rows expect IDCANCEL below.
                ASSERT_TRUE(click(d, IDCANCEL));
            }
        });
        EXPECT_EQ(result, c.refusal ? IDCANCEL : IDOK) << label;
        if (!c.refusal) {
            // The getters are read after DoModal has returned, so the dialog object must hold the
            // chosen values independently of its controls.
            EXPECT_EQ(dlg.getTaxonomyIdentifier().toUtf8(), "topic") << label;
            EXPECT_EQ(dlg.getFilterValue().toUtf8(), label);
            EXPECT_FALSE(dlg.isBuiltIn()) << label;
        }
    }
}

TEST_F(FilterDialog, CategoriesWithTheSeparatorsAreRefused) {
    // Replaces the fixture's 東京 and 大阪 before any dialog is built, so the combo offers names that
    // contain the separators themselves.
    engineer->getTaxonomy(u"area")->setCategories(categoriesNamed({u"東京,大阪", u"京都;奈良", u"神戸"}));
    struct Case {
        const char16_t* category;
        unsigned refusal;
    };
    for (const Case& c : {Case{u"東京,大阪", IDS_FILTER_VALUE_COMMA}, Case{u"京都;奈良", IDS_FILTER_VALUE_SEMICOLON},
                          Case{u"神戸", 0}}) {
        const std::string label = CString(c.category).toUtf8();
        CZoAddFilterCategoryDlg dlg(u"news", u"", u"");
        if (c.refusal) expectBox(c.refusal, MB_OK);
        const INT_PTR result = run(dlg, [&](CDialog& d) {
            ASSERT_TRUE(zo::testing::pickComboEntry(d, IDC_TAXONOMY_COMBO, indexOf(d, IDC_TAXONOMY_COMBO, u"area(地域)")));
            ASSERT_TRUE(zo::testing::pickComboEntry(d, IDC_VALUE_COMBO, indexOf(d, IDC_VALUE_COMBO, c.category)));
            ASSERT_TRUE(click(d, IDOK));
            if (c.refusal) {
                EXPECT_NE(d.GetSafeHwnd(), nullptr) << label;
                EXPECT_EQ(zo::testing::focusId(), IDC_VALUE_COMBO) << label;
                ASSERT_TRUE(click(d, IDCANCEL));
            }
        });
        EXPECT_EQ(result, c.refusal ? IDCANCEL : IDOK) << label;
        if (!c.refusal) {
            EXPECT_EQ(dlg.getFilterValue().toUtf8(), label);
        }
    }
}

TEST_F(FilterDialog, ChangingACategoryRow) {
    struct Case {
        const char16_t* value;
        const char* preselected;
    };
    // 京都 is not among the categories of "area", so the dialog falls back to the first entry, 大阪.
    // Pressing OK without touching anything then answers 大阪, not the value the row had.
    for (const Case& c : {Case{u"東京", "東京"}, Case{u"大阪", "大阪"}, Case{u"京都", "大阪"}}) {
        SCOPED_TRACE(CString(c.value).toUtf8());
        CZoAddFilterCategoryDlg dlg(u"news", u"area", c.value);
        const INT_PTR result = run(dlg, [&](CDialog& d) {
            EXPECT_EQ(captionOf(d).toUtf8(), "表示する分類の変更");
            EXPECT_EQ(selectedText(d, IDC_TAXONOMY_COMBO), "area(地域)");
            EXPECT_EQ(zo::testing::text(d, IDC_TAXONOMY_FORMAT).toUtf8(), "カテゴリー形式");
            EXPECT_TRUE(visible(d, IDC_VALUE_COMBO));
            EXPECT_FALSE(visible(d, IDC_VALUE_EDIT));
            EXPECT_EQ(zo::testing::text(d, IDC_VALUE_EDIT).toUtf8(), "") << "a category is not typed";
            // Categories in the host's order: 大阪 before 東京 by code unit.
            EXPECT_EQ(utf8(items(d, IDC_VALUE_COMBO)), (std::vector<std::string>{"大阪", "東京"}));
            EXPECT_EQ(selectedText(d, IDC_VALUE_COMBO), c.preselected) << "a lost category gives the first one";
            dialogScreenshot(d, "display-filter-category");
            ASSERT_TRUE(click(d, IDOK));
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.getTaxonomyIdentifier().toUtf8(), "area");
        EXPECT_EQ(dlg.getFilterValue().toUtf8(), c.preselected);
    }
}

// Walks from "topic" to "genre", to "empty" and back to "topic" in one dialog, to show what each
// switch resets and what it keeps.
TEST_F(FilterDialog, SwitchingTaxonomies) {
    CZoAddFilterCategoryDlg dlg(u"news", u"topic", u"祭り");
    const INT_PTR result = run(dlg, [](CDialog& d) {
        EXPECT_EQ(captionOf(d).toUtf8(), "表示する分類の変更");
        EXPECT_EQ(selectedText(d, IDC_TAXONOMY_COMBO), "topic(話題)");
        EXPECT_EQ(zo::testing::text(d, IDC_VALUE_EDIT).toUtf8(), "祭り");
        dialogScreenshot(d, "display-filter-tag");
        // Differs from the initial 祭り on purpose: on the return to "topic", 花火 proves that the
        // edit kept the typed text and was not refilled from the constructor's value.
        ASSERT_TRUE(zo::testing::typeText(d, IDC_VALUE_EDIT, u"花火"));

        ASSERT_TRUE(zo::testing::pickComboEntry(d, IDC_TAXONOMY_COMBO, indexOf(d, IDC_TAXONOMY_COMBO, u"genre(ジャンル)")));
        EXPECT_TRUE(visible(d, IDC_VALUE_COMBO));
        EXPECT_FALSE(visible(d, IDC_VALUE_EDIT));
        EXPECT_EQ(selection(d, IDC_VALUE_COMBO), 0) << "another taxonomy: its first category";
        EXPECT_EQ(utf8(items(d, IDC_VALUE_COMBO)), (std::vector<std::string>{"映画", "音楽"}));

        ASSERT_TRUE(zo::testing::pickComboEntry(d, IDC_TAXONOMY_COMBO, indexOf(d, IDC_TAXONOMY_COMBO, u"empty(空)")));
        EXPECT_TRUE(items(d, IDC_VALUE_COMBO).empty());
        // OK is refused here without a message box, as the empty list of boxes at the end
        // confirms. A category taxonomy needs a selection, whereas an empty typed value is
        // accepted for a tag one.
        ASSERT_TRUE(click(d, IDOK));
        EXPECT_NE(d.GetSafeHwnd(), nullptr) << "no category: the dialog stays open";
        EXPECT_EQ(zo::testing::focusId(), IDC_VALUE_COMBO);

        ASSERT_TRUE(zo::testing::pickComboEntry(d, IDC_TAXONOMY_COMBO, indexOf(d, IDC_TAXONOMY_COMBO, u"topic(話題)")));
        EXPECT_EQ(zo::testing::text(d, IDC_TAXONOMY_FORMAT).toUtf8(), "タグ形式");
        EXPECT_TRUE(visible(d, IDC_VALUE_EDIT));
        EXPECT_EQ(zo::testing::text(d, IDC_VALUE_EDIT).toUtf8(), "花火") << "the edit keeps its text";
        ASSERT_TRUE(click(d, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.getFilterValue().toUtf8(), "花火");
    EXPECT_TRUE(session.messageBoxes().empty());
}

TEST_F(FilterDialog, TheBlogsCategoryIsBuiltIn) {
    // "category" is not registered by the fixture; the engineer already has it. It is given one
    // category because OK is refused while the value combo is empty.
    engineer->getTaxonomy(u"category")->setCategories(categoriesNamed({u"お知らせ"}));
    CZoAddFilterCategoryDlg dlg(u"post", u"", u"");
    const INT_PTR result = run(dlg, [](CDialog& d) {
        ASSERT_TRUE(zo::testing::pickComboEntry(d, IDC_TAXONOMY_COMBO, indexOf(d, IDC_TAXONOMY_COMBO, u"category(カテゴリー)")));
        // No value is picked by hand: choosing the taxonomy selects its first category, which is
        // the お知らせ expected below.
        ASSERT_TRUE(click(d, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.getTaxonomyIdentifier().toUtf8(), "category");
    EXPECT_EQ(dlg.getFilterValue().toUtf8(), "お知らせ");
    EXPECT_TRUE(dlg.isBuiltIn());
}

TEST_F(FilterDialog, TheTaxonomyManagerAddsOnTheSpotAndTheChoiceStays) {
    CZoAddFilterCategoryDlg dlg(u"news", u"", u"");
    const INT_PTR result = run(dlg, [this](CDialog& d) {
        ASSERT_TRUE(zo::testing::pickComboEntry(d, IDC_TAXONOMY_COMBO, indexOf(d, IDC_TAXONOMY_COMBO, u"genre(ジャンル)")));
        ASSERT_TRUE(zo::testing::pickComboEntry(d, IDC_VALUE_COMBO, 1));
        // Queued before the button is clicked, because the click runs the nested manager to its
        // end before it returns.
        session.expectModal(IDD_TAXONOMY_MANAGER, [this](CDialog& manager) {
            EXPECT_EQ(captionOf(manager).toUtf8(), "ニュースの分類") << "the manager of the post type";
            // Shares the label 地域 with "area", so only the identifier in front tells the two
            // entries apart. The manager is then closed with IDCANCEL, and the new entry must
            // still show up in the combo.
            engineer->addUserTaxonomy(u"news", u"movie_area", u"地域", categoriesNamed({u"渋谷"}), true);
            ASSERT_TRUE(click(manager, IDCANCEL));
        });
        ASSERT_TRUE(click(d, IDC_MANAGE_TAXONOMIES));
        EXPECT_NE(indexOf(d, IDC_TAXONOMY_COMBO, u"movie_area(地域)"), -1);
        // Compared by text, since the added entry may move "genre" to another index when the combo
        // is filled again.
        EXPECT_EQ(selectedText(d, IDC_TAXONOMY_COMBO), "genre(ジャンル)");
        ASSERT_TRUE(click(d, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.getTaxonomyIdentifier().toUtf8(), "genre");
}

// "gone" is registered nowhere, so the combo stays empty and the manage button has no post type to
// open a manager for. The dialog itself still opens and can be cancelled.
TEST_F(FilterDialog, AnUnknownPostTypeOpensNoManager) {
    CZoAddFilterCategoryDlg dlg(u"gone", u"", u"");
    const INT_PTR result = run(dlg, [](CDialog& d) {
        ASSERT_TRUE(click(d, IDC_MANAGE_TAXONOMIES));  // an unexpected manager would fail the test
        EXPECT_TRUE(items(d, IDC_TAXONOMY_COMBO).empty());
        ASSERT_TRUE(click(d, IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
