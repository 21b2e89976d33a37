// Pictures of the managers and editors with sample data, written into the build's
// screenshot folder by a backend that draws (the win32 one).
#include <filesystem>

#include "ManageFixture.h"
#include "manage/ZoAddTaxonomyDlg.h"
#include "manage/ZoPostTypeMngDlg.h"
#include "manage/ZoTaxonomyMngDlg.h"

namespace {

using zo::testing::click;
using zo::testing::selectListRow;

class ManageScreenshotTest : public ManageTest {
protected:
    void SetUp() override {
        ManageTest::SetUp();
        addPostType(u"movie", u"映画", 12);
        addPostType(u"book", u"本");
        // The second field names the parent, and an empty one makes a root. The sample thus has a
        // chain of three levels, Kanto, Tokyo, Shibuya, and a second root, Kansai, so that the
        // picture shows nesting.
        CategoryMap regions;
        regions[u"Kanto"] = {u"Kanto", u"", u"関東地方"};
        regions[u"Tokyo"] = {u"Tokyo", u"Kanto", u"東京都"};
        regions[u"Shibuya"] = {u"Shibuya", u"Tokyo", u"渋谷区"};
        regions[u"Kansai"] = {u"Kansai", u"", u"関西地方"};
        ASSERT_TRUE(engineer->addUserTaxonomy(u"movie", u"movie_area", u"地域", regions, true));
        ASSERT_TRUE(engineer->addUserTaxonomy(u"movie", u"movie_actor", u"出演", CategoryMap(), false));
    }
    // Saves a picture of window; answers whether the backend drew one.
    static bool picture(CWnd& window, const std::string& name) {
        // The window is made visible before it is captured.
        window.ShowWindow(SW_SHOW);
        const std::string path = std::string(ZOWP_SCREENSHOT_DIR) + "/manage-" + name + ".png";
        // The early return also guards the size check, since file_size throws when the file does
        // not exist.
        if (!zo::testing::saveScreenshot(window, path)) return false;
        EXPECT_GT(std::filesystem::file_size(path), 0u) << name;
        return true;
    }
    // On win32 a missing picture is a failure; elsewhere it is a skip. GTEST_SKIP returns from
    // this helper alone, so the calling test runs on to its end and still drives the remaining
    // dialogs.
    static void expectDrawn(bool drawn, const std::string& name) {
#if defined(ZO_BACKEND_WIN32)
        EXPECT_TRUE(drawn) << name;
#else
        if (!drawn) GTEST_SKIP() << "this backend draws nothing";
#endif
    }
};

TEST_F(ManageScreenshotTest, PostTypeManagerAndEditor) {
    CDialog& manager = show(std::make_unique<CZoPostTypeMngDlg>(nullptr), IDD_POSTTYPE_MANAGER);
    selectListRow(manager, IDC_POSTTYPE_LIST, 1);
    expectDrawn(picture(manager, "post-type-manager"), "post type manager");
    // The picture must be taken inside the handler, while the editor is open. The result is
    // carried out by reference and judged after the click has returned.
    bool editorDrawn = false;
    session.expectModal(IDD_ADD_POSTTYPE, [&](CDialog& editor) {
        editorDrawn = picture(editor, "post-type-editor");
        click(editor, IDCANCEL);
    });
    ASSERT_TRUE(click(manager, IDC_POSTTYPE_EDIT));
    expectDrawn(editorDrawn, "post type editor");
}

TEST_F(ManageScreenshotTest, TaxonomyManagerEditorAndCategoryDialog) {
    CDialog& manager = show(std::make_unique<CZoTaxonomyMngDlg>(engineer->getPostType(u"movie")),
                            IDD_TAXONOMY_MANAGER);
    expectDrawn(picture(manager, "taxonomy-manager"), "taxonomy manager");
    bool editorDrawn = false;
    bool categoryDrawn = false;
    // The two modals nest: the click on the category button inside this handler opens the category
    // dialog, which the handler registered next closes. Only then does the editor get its own
    // cancel.
    session.expectModal(IDD_ADD_TAXONOMY, [&](CDialog& editor) {
        selectListRow(editor, IDC_CATEGORY_LIST, 1);
        editorDrawn = picture(editor, "taxonomy-editor");
        click(editor, IDC_CATEGORY_EDIT);
        click(editor, IDCANCEL);
    });
    session.expectModal(IDD_ADD_CATEGORY, [&](CDialog& category) {
        categoryDrawn = picture(category, "category-editor");
        click(category, IDCANCEL);
    });
    // Sorted by identifier, movie_actor is row 0 and movie_area row 1. It has to be movie_area,
    // because it holds the categories; the tag format of movie_actor would leave the category
    // button disabled.
    ASSERT_TRUE(selectListRow(manager, IDC_TAXONOMY_LIST, 1));
    ASSERT_TRUE(click(manager, IDC_TAXONOMY_EDIT));
    expectDrawn(editorDrawn, "taxonomy editor");
    expectDrawn(categoryDrawn, "category dialog");
}

}  // namespace
