// The taxonomy editor: the prefix arithmetic and the order of its checks, the
// identifier shown in edit mode, the format radios and the host calls.
#include "ManageFixture.h"
#include "manage/ZoAddTaxonomyDlg.h"

namespace {

using zo::testing::checked;
using zo::testing::checkRadio;
using zo::testing::click;
using zo::testing::enabled;
using zo::testing::focusId;
using zo::testing::items;
using zo::testing::text;
using zo::testing::typeText;

// Gives expected texts as UTF-8 std::string, which GoogleTest can compare and print directly.
std::string u8(const char16_t* text) { return CString(text).toUtf8(); }

// The editor is given the post type's identifier, and movie is the one whose prefix "movie_" the
// cases below are counted with.
class TaxonomyEditorTest : public ManageTest {
protected:
    void SetUp() override {
        ManageTest::SetUp();
        addPostType(u"movie", u"映画");
    }
};

// One attempt to add a taxonomy. A message other than 0 is the refusal expected after OK, and
// focus is then the control that must hold the focus.
struct AddCase {
    const char* name;
    const char16_t* typed;
    const char16_t* label;
    unsigned message;  // 0: added as movie_ + typed
    // Compared after a refusal only; the 0 in the accepted cases is a filler.
    int focus;
};

// movie_ takes 6 of the 20 characters.
const AddCase kAddCases[] = {
    {"14 typed characters make 20", u"abcdefghijklmn", u"長い", 0, 0},
    {"15 typed characters make 21", u"abcdefghijklmno", u"長い", IDS_TAXONOMY_IDENTIFIER_RULE, IDC_TAXONOMY_IDENTIFIER},
    {"empty identifier and label", u"", u"", IDS_TAXONOMY_IDENTIFIER_RULE, IDC_TAXONOMY_IDENTIFIER},
    {"upper case", u"Area", u"地域", IDS_TAXONOMY_IDENTIFIER_RULE, IDC_TAXONOMY_IDENTIFIER},
    {"hyphen", u"my-area", u"地域", IDS_TAXONOMY_IDENTIFIER_RULE, IDC_TAXONOMY_IDENTIFIER},
    {"empty label", u"area", u"", IDS_TAXONOMY_LABEL_EMPTY, IDC_TAXONOMY_LABEL},
    {"taken", u"genre", u"ジャンル", IDS_TAXONOMY_IDENTIFIER_DUPLICATE, IDC_TAXONOMY_IDENTIFIER},
    {"plain", u"area", u"地域", 0, 0},
};

// The order shows where two rules could apply: with both fields empty, the identifier message
// comes and the label is not mentioned. The "taken" case passes both field checks and fails
// against the movie_genre that is already there.
TEST_F(TaxonomyEditorTest, AddModeChecksTheFullIdentifierThenTheLabelThenTheHost) {
    for (const AddCase& c : kAddCases) {
        SCOPED_TRACE(c.name);
        // The cases share one engineer, so each starts over. Otherwise the taxonomy added by the
        // first case would still be there in the second, and its count of 1 would fail.
        engineer->resetToBuiltIns();
        addPostType(u"movie", u"映画");
        ASSERT_TRUE(engineer->addUserTaxonomy(u"movie", u"movie_genre", u"ジャンル", CategoryMap(), true));
        // Registered for the refused cases alone; an accepted case expects no message box.
        if (c.message) expectBox(c.message, kRefusalBox, IDOK);
        int focusAfterRefusal = -1;
        session.expectModal(IDD_ADD_TAXONOMY, [&](CDialog& dlg) {
            EXPECT_EQ(captionOf(dlg).toUtf8(), u8(u"分類の追加"));
            typeText(dlg, IDC_TAXONOMY_IDENTIFIER, c.typed);
            typeText(dlg, IDC_TAXONOMY_LABEL, c.label);
            click(dlg, IDOK);
            // A refused OK leaves the editor open, so the focus can be read and the dialog then
            // has to be cancelled. An accepted OK has closed it already.
            if (c.message) {
                focusAfterRefusal = focusId();
                click(dlg, IDCANCEL);
            }
        });
        CZoAddTaxonomyDlg editor(u"movie", nullptr);
        const INT_PTR result = editor.DoModal();
        // The host stores the prefixed form: "area" typed for movie is looked up as "movie_area".
        const CString full = CString(u"movie_") + c.typed;
        if (c.message) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(focusAfterRefusal, c.focus);
            std::vector<CZoTaxonomy*> all;
            // The 1 is movie_genre, added at the top of the loop.
            EXPECT_EQ(engineer->getAllTaxonomies(all, u"movie"), 1) << "nothing added";
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(editor.getIdentifier().toUtf8(), CString(c.typed).toUtf8()) << "the typed part only";
            const CZoTaxonomy* added = engineer->getTaxonomy(full);
            ASSERT_NE(added, nullptr) << full.toUtf8();
            EXPECT_EQ(added->getLabel().toUtf8(), CString(c.label).toUtf8());
            // No radio button was touched, so this also fixes category format as the default of a
            // new taxonomy.
            EXPECT_TRUE(added->isCategoryFormat());
            EXPECT_FALSE(added->isBuiltIn());
        }
    }
}

TEST_F(TaxonomyEditorTest, TagFormatIsPassedToTheHost) {
    session.expectModal(IDD_ADD_TAXONOMY, [](CDialog& dlg) {
        typeText(dlg, IDC_TAXONOMY_IDENTIFIER, u"actor");
        typeText(dlg, IDC_TAXONOMY_LABEL, u"出演");
        // Without this step the taxonomy would be added in category format, so the false result
        // below proves that the choice is handed on.
        checkRadio(dlg, IDC_FORMAT_TAG);
        click(dlg, IDOK);
    });
    CZoAddTaxonomyDlg editor(u"movie", nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    ASSERT_NE(engineer->getTaxonomy(u"movie_actor"), nullptr);
    EXPECT_FALSE(engineer->getTaxonomy(u"movie_actor")->isCategoryFormat());
}

// The prefix is the post type's identifier plus an underscore, compared without regard to case.
// "Movie_area" is shown as "area", but "moviearea" lacks the underscore and stays whole. A
// built-in is shown in full even when it fits the pattern: post_tag of post does not become "tag".
TEST_F(TaxonomyEditorTest, EditModeShowsTheIdentifierWithoutItsPrefix) {
    struct Case {
        const char* name;
        const char16_t* stored;
        bool builtIn;
        const char16_t* postType;
        const char* shown;
    };
    const Case cases[] = {
        {"user taxonomy", u"movie_area", false, u"movie", "area"},
        {"prefix in another case", u"Movie_area", false, u"movie", "area"},
        {"foreign prefix", u"film_area", false, u"movie", "film_area"},
        {"prefix without underscore", u"moviearea", false, u"movie", "moviearea"},
        {"built-in", u"post_tag", true, u"post", "post_tag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The built-in one is the host's own.
        CZoTaxonomy* taxonomy = c.builtIn ? engineer->getTaxonomy(c.stored)
                                          : engineer->addTaxonomy(std::make_unique<CZoTaxonomy>(
                                                c.stored, u"分類", c.postType, true, false));
        ASSERT_NE(taxonomy, nullptr);
        session.expectModal(IDD_ADD_TAXONOMY, [&](CDialog& dlg) {
            EXPECT_EQ(captionOf(dlg).toUtf8(), loadString(IDS_TAXONOMY_CAPTION_CHANGE).toUtf8());
            EXPECT_EQ(text(dlg, IDC_TAXONOMY_IDENTIFIER).toUtf8(), c.shown);
            // The identifier is fixed once the taxonomy exists, so its field is disabled in edit
            // mode.
            EXPECT_FALSE(enabled(dlg, IDC_TAXONOMY_IDENTIFIER));
            EXPECT_EQ(text(dlg, IDC_TAXONOMY_LABEL).toUtf8(), taxonomy->getLabel().toUtf8());
            click(dlg, IDCANCEL);
        });
        // The second argument chooses the mode: a taxonomy means edit, nullptr means add.
        CZoAddTaxonomyDlg editor(c.postType, taxonomy);
        EXPECT_EQ(editor.DoModal(), IDCANCEL);
    }
}

// The identifier has 26 characters, capitals and hyphens, so it would fail the add check three
// times over. The label must still be changeable, or such a taxonomy could not be edited at all.
TEST_F(TaxonomyEditorTest, EditModeNeverChecksTheIdentifier) {
    // A taxonomy the host read from a site, whose identifier breaks the rule.
    CZoTaxonomy* taxonomy = engineer->addTaxonomy(
        std::make_unique<CZoTaxonomy>(u"movie_Very-Long-Identifier", u"旧", u"movie", true, false));
    ASSERT_NE(taxonomy, nullptr);
    session.expectModal(IDD_ADD_TAXONOMY, [](CDialog& dlg) {
        typeText(dlg, IDC_TAXONOMY_LABEL, u"新");
        click(dlg, IDOK);
    });
    CZoAddTaxonomyDlg editor(u"movie", taxonomy);
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(session.messageBoxes().empty());
    // The taxonomy object passed in carries the new label afterwards: the edit changes it in place
    // and does not replace it.
    EXPECT_EQ(taxonomy->getLabel().toUtf8(), u8(u"新"));
}

// Edit mode skips the identifier check but keeps the one for the label. The host's label must
// survive both the refusal and the cancel.
TEST_F(TaxonomyEditorTest, EditModeRefusesAnEmptyLabel) {
    ASSERT_TRUE(engineer->addUserTaxonomy(u"movie", u"movie_area", u"地域", CategoryMap(), true));
    expectBox(IDS_TAXONOMY_LABEL_EMPTY, kRefusalBox, IDOK);
    session.expectModal(IDD_ADD_TAXONOMY, [](CDialog& dlg) {
        typeText(dlg, IDC_TAXONOMY_LABEL, u"");
        click(dlg, IDOK);
        // Read before the cancel, while the refused editor is still open.
        EXPECT_EQ(focusId(), IDC_TAXONOMY_LABEL);
        click(dlg, IDCANCEL);
    });
    CZoAddTaxonomyDlg editor(u"movie", engineer->getTaxonomy(u"movie_area"));
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(engineer->getTaxonomy(u"movie_area")->getLabel().toUtf8(), u8(u"地域"));
}

// These tests use show() instead of DoModal, so the dialog stays open and its controls can be
// inspected between the clicks.
class TaxonomyFormatTest : public TaxonomyEditorTest {
protected:
    // label, list, add, edit, delete of the category list
    static std::vector<bool> categoryControls(CDialog& dlg) {
        return {enabled(dlg, IDC_CATEGORY_LABEL), enabled(dlg, IDC_CATEGORY_LIST), enabled(dlg, IDC_CATEGORY_ADD),
                enabled(dlg, IDC_CATEGORY_EDIT), enabled(dlg, IDC_CATEGORY_DELETE)};
    }
};

TEST_F(TaxonomyFormatTest, AddModeStartsInCategoryFormatWithAnEmptyList) {
    auto& dlg = show(std::make_unique<CZoAddTaxonomyDlg>(u"movie", nullptr), IDD_ADD_TAXONOMY);
    EXPECT_TRUE(checked(dlg, IDC_FORMAT_CATEGORY));
    EXPECT_FALSE(checked(dlg, IDC_FORMAT_TAG));
    EXPECT_TRUE(items(dlg, IDC_CATEGORY_LIST).empty());
    EXPECT_EQ(utf8(zo::testing::columnHeadings(dlg, IDC_CATEGORY_LIST)),
              (std::vector<std::string>{u8(u"カテゴリー名"), u8(u"説明")}));
    // Edit and delete are off because the empty list offers no category to act on; the label, the
    // list and add follow the format alone.
    EXPECT_EQ(categoryControls(dlg), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(enabled(dlg, IDC_TAXONOMY_IDENTIFIER));
}

TEST_F(TaxonomyFormatTest, TagFormatDisablesTheCategoriesAndKeepsThem) {
    // The reference keeps the concrete dialog type, which the call of getCategories() further down
    // needs.
    auto& dlg = show(std::make_unique<CZoAddTaxonomyDlg>(u"movie", nullptr), IDD_ADD_TAXONOMY);
    session.expectModal(IDD_ADD_CATEGORY, [](CDialog& category) {
        typeText(category, IDC_CATEGORY_NAME, u"Tokyo");
        click(category, IDOK);
    });
    ASSERT_TRUE(click(dlg, IDC_CATEGORY_ADD));
    ASSERT_EQ(utf8(items(dlg, IDC_CATEGORY_LIST)), (std::vector<std::string>{"Tokyo"}));
    // The added category enables edit and delete at once, without a click on its row.
    EXPECT_EQ(categoryControls(dlg), (std::vector<bool>{true, true, true, true, true}));

    ASSERT_TRUE(checkRadio(dlg, IDC_FORMAT_TAG));
    EXPECT_FALSE(checked(dlg, IDC_FORMAT_CATEGORY));
    // Tag format overrides the row state: edit and delete go off although Tokyo is still in the
    // list.
    EXPECT_EQ(categoryControls(dlg), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(dlg.getCategories().size(), 1u) << "the working map keeps the category";

    ASSERT_TRUE(checkRadio(dlg, IDC_FORMAT_CATEGORY));
    // Going back restores edit and delete as well, so the user can carry on without adding or
    // selecting the category again.
    EXPECT_EQ(categoryControls(dlg), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(utf8(items(dlg, IDC_CATEGORY_LIST)), (std::vector<std::string>{"Tokyo"}));
}

// The format comes from the stored taxonomy here, not from the default of a new one, and the
// category controls must already be off when the dialog opens.
TEST_F(TaxonomyFormatTest, EditingATagFormatTaxonomyChecksTagFormat) {
    ASSERT_TRUE(engineer->addUserTaxonomy(u"movie", u"movie_actor", u"出演", CategoryMap(), false));
    auto& dlg = show(std::make_unique<CZoAddTaxonomyDlg>(u"movie", engineer->getTaxonomy(u"movie_actor")),
                     IDD_ADD_TAXONOMY);
    EXPECT_TRUE(checked(dlg, IDC_FORMAT_TAG));
    EXPECT_FALSE(checked(dlg, IDC_FORMAT_CATEGORY));
    EXPECT_EQ(categoryControls(dlg), (std::vector<bool>{false, false, false, false, false}));
}

}  // namespace
