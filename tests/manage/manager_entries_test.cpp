// The function table's manager entries run their managers modally and answer true
// however the user closed them.
#include "ManageFixture.h"
#include "plugin/src/function_table.h"

namespace {

// One way for the user to end a manager. The function runs inside the modal script, while the
// dialog is still open.
struct CloseCase {
    const char* name;
    std::function<void(CDialog&)> close;
};

const std::vector<CloseCase>& closeCases() {
    // The list is built on the first call and shared by both tests, which is possible because the
    // functions capture nothing.
    static const std::vector<CloseCase> cases = {
        {"close button", [](CDialog& dlg) { EXPECT_TRUE(zo::testing::click(dlg, IDCANCEL)); }},
        {"Enter key", [](CDialog&) { zo::testing::pressKey(VK_RETURN); }},
        {"Escape key", [](CDialog&) { zo::testing::pressKey(VK_ESCAPE); }},
    };
    return cases;
}

class ManagerEntriesTest : public ManageTest {};

TEST_F(ManagerEntriesTest, PostTypeManagerEntryAnswersTrueHoweverClosed) {
    for (const CloseCase& c : closeCases()) {
        SCOPED_TRACE(c.name);
        // Shows that the script really ran. Without it, an entry that answered true and opened no
        // dialog would pass.
        bool shown = false;
        // Capturing by reference works because the script runs inside the entry call below, while
        // shown and c still exist.
        session.expectModal(IDD_POSTTYPE_MANAGER, [&](CDialog& dlg) {
            shown = true;
            EXPECT_EQ(zo::testing::rows(dlg, IDC_POSTTYPE_LIST).size(), 2u) << "post and page";
            c.close(dlg);
            // Checked inside the script, right after closing, so it is the chosen way of closing
            // that ended the dialog.
            EXPECT_FALSE(dlg.IsWindowVisible()) << "the manager has ended";
        });
        EXPECT_TRUE(zowp::openPostTypeManager(nullptr));
        EXPECT_TRUE(shown);
    }
}

TEST_F(ManagerEntriesTest, TaxonomyManagerEntryShowsThePostTypeAndAnswersTrueHoweverClosed) {
    // The same post type object serves all three runs, since closing the manager changes nothing
    // in the engineer.
    CZoPostType* post = engineer->getPostType(u"post");
    for (const CloseCase& c : closeCases()) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        session.expectModal(IDD_TAXONOMY_MANAGER, [&](CDialog& dlg) {
            shown = true;
            EXPECT_EQ(captionOf(dlg).toUtf8(), CString(u"投稿の分類").toUtf8());
            // The caption and these two rows together show that the manager received the post type
            // passed to the entry.
            EXPECT_EQ(utf8(zo::testing::items(dlg, IDC_TAXONOMY_LIST)),
                      (std::vector<std::string>{"category", "post_tag"}));
            c.close(dlg);
            EXPECT_FALSE(dlg.IsWindowVisible()) << "the manager has ended";
        });
        EXPECT_TRUE(zowp::openTaxonomyManager(post, nullptr));
        EXPECT_TRUE(shown);
    }
}

TEST_F(ManagerEntriesTest, TaxonomyManagerEntryWithoutPostTypeAnswersTrue) {
    session.expectModal(IDD_TAXONOMY_MANAGER, [](CDialog& dlg) {
        // With no post type there are no taxonomies to list, yet the manager still opens and has
        // to be closed.
        EXPECT_TRUE(zo::testing::rows(dlg, IDC_TAXONOMY_LIST).empty());
        zo::testing::click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(zowp::openTaxonomyManager(nullptr, nullptr));
}

}  // namespace
