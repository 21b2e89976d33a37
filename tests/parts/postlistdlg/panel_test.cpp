// The post list panel as a property panel: made by the factories, one edit per
// change, the reload flag across refreshes, the layout, colours and keys.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PostListPanelFixture.h"
#include "parts/postcontent/ZoPartPostContent.h"

namespace {

using zo::testing::checkRadio;
using zo::testing::typeText;

// Drives the post list's property dialog through its real controls and compares what the controls
// show, which attributes the part's element stores and how many edits the document completed.
// Except where a panel is built without a part, a test first calls open() with the starting
// attributes, which makes part, panel and dialog usable. newEdits() counts the edits since its
// last call, so a bare call starts a new count. The reload flag links the tests: a change made in
// the panel clears it, and the next refresh sets it again.
class PostListPanel : public PostListPanelTest {};

TEST_F(PostListPanel, TheFactoriesOpenThePanelOfThePostList) {
    open({{u"post-type", u"news"}, {u"title", u"T"}});
    EXPECT_EQ(panel->templateId(), static_cast<UINT>(IDD_POSTLIST_PROPERTIES));
    EXPECT_EQ(panel->getPart(), part);
    EXPECT_EQ(panel->GetParent(), frame.get());
    EXPECT_EQ(panel->getNumber(), 100);
    EXPECT_TRUE(dialog->getReloadFlag());
    EXPECT_EQ(captionOf(*panel).toUtf8(), "投稿一覧のプロパティ");
    EXPECT_EQ(shown(IDC_HEADER_CAPTION), "投稿一覧");

    // The post content inside a post list offers its parent's panel; without a parent
    // the panel has no part.
    CZoPartTemplate* contentTemplate = engineer->getPartTemplate(u"entry-content");
    ASSERT_NE(contentTemplate, nullptr);
    struct Case {
        const char* label;
        CZoPart* parent;
    };
    // The panel's part must be the parent that was handed to createPart, not the content part
    // itself, so the second row expects a null part but still a window with the same template.
    for (const Case& c : {Case{"inside the post list", part}, Case{"without a parent", nullptr}}) {
        CZoPart* content = contentTemplate->createPart(c.parent);
        CZoPartDlg* contentPanel = content->createPropertyDialog(frame.get());
        ASSERT_NE(contentPanel, nullptr) << c.label;
        EXPECT_NE(dynamic_cast<CZoPartPostListDlg*>(contentPanel), nullptr) << c.label;
        EXPECT_EQ(contentPanel->getPart(), c.parent) << c.label;
        EXPECT_EQ(contentPanel->templateId(), static_cast<UINT>(IDD_POSTLIST_PROPERTIES)) << c.label;
        contentPanel->DestroyWindow();
        content->release();
    }
    // Covers all three panels, since nothing has asked for the count since the test began.
    EXPECT_EQ(newEdits(), 0) << "opening writes nothing";
}

TEST_F(PostListPanel, EveryChangeWritesEverySettingAsOneEdit) {
    // Each starting value differs from what its step below sets (5 becomes 8, ASC becomes DESC, 0
    // becomes 1), so a step whose write got lost can't pass by luck.
    open({{u"post-type", u"news"},
          {u"title", u"T"},
          {u"view-type", u"simple"},
          {u"posts-per-page", u"5"},
          {u"orderby", u"date"},
          {u"order", u"ASC"},
          {u"pagenation", u"0"},
          {u"category-name", u"東京"}});
    struct Step {
        const char* label;
        // Returns whether the control could be driven; a false ends the test before the stored
        // values are looked at.
        std::function<bool()> act;
        const char16_t* attribute;
        const char* storedAfter;
    };
    // The post type comes last because choosing it also replaces the title: お知らせ, stored by the
    // first step, ends as 投稿. In an earlier place it would be mixed up with the title step.
    const Step steps[] = {
        {"typing the title", [&] { return typeText(*dialog, IDC_TITLE_EDIT, u"お知らせ"); }, u"title", "お知らせ"},
        {"typing the number", [&] { return typeText(*dialog, IDC_MAXPOSTS_EDIT, u"8"); }, u"posts-per-page", "8"},
        {"a view type", [&] { return pick(IDC_VIEWTYPE_COMBO, u"タイトル"); }, u"view-type", "title"},
        {"descending", [&] { return checkRadio(*dialog, IDC_ORDER_DESC); }, u"order", "DESC"},
        {"an order key", [&] { return pick(IDC_ORDERKEY_COMBO, u"コメント数"); }, u"orderby", "comment_count"},
        {"paging on", [&] { return checkRadio(*dialog, IDC_PAGING_ON); }, u"pagenation", "1"},
        {"another post type", [&] { return pick(IDC_POSTTYPE_COMBO, u"投稿"); }, u"post-type", "post"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        ASSERT_TRUE(s.act());
        // A change writes all the settings, yet they must share one bracket: typing 8 has to count
        // as 1 and not as one edit per attribute.
        EXPECT_EQ(newEdits(), 1) << "one edit bracket";
        EXPECT_EQ(doc.getEditDepth(), 0) << "the bracket is closed";
        EXPECT_EQ(stored(s.attribute), s.storedAfter);
        // No refresh runs between the steps, so the first one clears the flag and the later ones
        // must leave it cleared.
        EXPECT_FALSE(dialog->getReloadFlag());
    }
    // The last change wrote everything the earlier ones set.
    EXPECT_EQ(stored(u"title"), "投稿") << "the post type's label became the title";
    EXPECT_EQ(stored(u"posts-per-page"), "8");
    EXPECT_EQ(stored(u"view-type"), "title");
    EXPECT_EQ(stored(u"order"), "DESC");
    EXPECT_EQ(stored(u"orderby"), "comment_count");
    EXPECT_EQ(stored(u"pagenation"), "1");
    EXPECT_EQ(stored(u"category-name"), "東京") << "the bare value now means the blog's category";
    // Asks the part as well, because stored() only shows what the document holds.
    EXPECT_EQ(part->getPostType().toUtf8(), "post");
}

TEST_F(PostListPanel, RefreshRightAfterAChangeKeepsTheControlsLaterOnesReload) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"posts-per-page", u"5"}});
    ASSERT_TRUE(typeText(*dialog, IDC_TITLE_EDIT, u"typed"));
    ASSERT_TRUE(pick(IDC_VIEWTYPE_COMBO, u"タイトル"));
    // The part is changed behind the panel's back to values the controls don't show. That makes a
    // kept control (typed) and a reloaded one (by the host) easy to tell apart.
    part->setTitle(u"by the host");
    part->setPostsPerPage(9);
    part->setViewType(CZoPartPostList::VIEW_DATE);
    // Drops the edits of the two changes above, so that the zero expected at the end speaks for
    // the two refreshes alone.
    newEdits();

    // The flag is still cleared from the last pick, so this refresh leaves the controls alone and
    // only sets the flag, which lets the next one load from the part.
    dialog->refresh();
    EXPECT_EQ(shown(IDC_TITLE_EDIT), "typed") << "the first refresh after a change";
    EXPECT_EQ(comboSelection(IDC_VIEWTYPE_COMBO), "タイトル");
    EXPECT_TRUE(dialog->getReloadFlag());
    EXPECT_EQ(zo::testing::focusId(), IDC_VIEWTYPE_COMBO) << "the focus goes back where it was";

    dialog->refresh();
    EXPECT_EQ(shown(IDC_TITLE_EDIT), "by the host");
    EXPECT_EQ(shown(IDC_MAXPOSTS_EDIT), "9");
    EXPECT_EQ(comboSelection(IDC_VIEWTYPE_COMBO), "日付 + タイトル");
    EXPECT_TRUE(frame->IsWindowEnabled()) << "the main window is enabled again";
    EXPECT_EQ(newEdits(), 0) << "refreshing writes nothing";
    // Had the first refresh written its kept controls back, the part's title would be "typed"
    // again.
    EXPECT_EQ(part->getTitle().toUtf8(), "by the host");
}

TEST_F(PostListPanel, APanelWithoutAPartWritesNothing) {
    // Built directly, as this test has no part whose factory could make the panel; open() is not
    // called, so the document starts without edits.
    panel = new CZoPartPostListDlg(nullptr, frame.get());
    ASSERT_NE(panel->GetSafeHwnd(), nullptr);
    panel->ShowWindow(SW_SHOW);
    // The input must really reach the controls, otherwise the zero edits below would prove
    // nothing.
    EXPECT_TRUE(typeText(*panel, IDC_TITLE_EDIT, u"x"));
    EXPECT_TRUE(zo::testing::pickComboEntry(*panel, IDC_VIEWTYPE_COMBO, 1));
    panel->refresh();
    EXPECT_EQ(doc.getCompletedEdits(), 0);
}

TEST_F(PostListPanel, LayoutMovesAndStretchesByTheTable) {
    open({{u"post-type", u"news"}, {u"title", u"T"}});
    const int all[] = {IDC_POSTTYPE_COMBO, IDC_MANAGE_POSTTYPES, IDC_TITLE_EDIT,     IDC_VIEWTYPE_COMBO,
                       IDC_FILTER_LIST,    IDC_FILTER_BUTTON,    IDC_MAXPOSTS_LABEL, IDC_MAXPOSTS_EDIT,
                       IDC_MAXPOSTS_SPIN,  IDC_ORDER_GROUP,      IDC_ORDERKEY_LABEL, IDC_ORDERKEY_COMBO,
                       IDC_ORDER_ASC,      IDC_ORDER_DESC,       IDC_PAGING_GROUP,   IDC_PAGING_ON,
                       IDC_PAGING_OFF,     IDC_HEADER_CAPTION,   IDC_HEADER_BAND};
    // No control is in both this set and the next: one either shifts by dx or grows by it. The two
    // labels, of the post count and of the order key, are in neither and keep their left edge and
    // width.
    const std::set<int> movedRight = {IDC_MANAGE_POSTTYPES, IDC_FILTER_BUTTON, IDC_MAXPOSTS_EDIT, IDC_MAXPOSTS_SPIN,
                                      IDC_ORDER_ASC,        IDC_ORDER_DESC,    IDC_PAGING_ON,     IDC_PAGING_OFF};
    const std::set<int> widened = {IDC_POSTTYPE_COMBO, IDC_TITLE_EDIT,   IDC_VIEWTYPE_COMBO, IDC_FILTER_LIST,
                                   IDC_ORDER_GROUP,    IDC_ORDERKEY_COMBO, IDC_PAGING_GROUP, IDC_HEADER_CAPTION,
                                   IDC_HEADER_BAND};
    // The filter list alone takes up the extra height, so these twelve controls move down by all
    // of it while the remaining ones keep their top.
    const std::set<int> movedDown = {IDC_FILTER_BUTTON, IDC_MAXPOSTS_LABEL, IDC_MAXPOSTS_EDIT,  IDC_MAXPOSTS_SPIN,
                                     IDC_ORDER_GROUP,   IDC_ORDERKEY_LABEL, IDC_ORDERKEY_COMBO, IDC_ORDER_ASC,
                                     IDC_ORDER_DESC,    IDC_PAGING_GROUP,   IDC_PAGING_ON,      IDC_PAGING_OFF};
    std::map<int, CRect> before;
    for (int id : all) before[id] = itemRect(id);
    // Two different amounts, so that mixing up the axes shows. The filter button, for one, must
    // end 40 further right and 30 lower at its old size, and the filter list 40 wider and 30
    // higher at its old corner.
    const int dx = 40, dy = 30;
    resizeBy(dx, dy);
    for (int id : all) {
        const CRect& b = before[id];
        const CRect a = itemRect(id);
        SCOPED_TRACE("control " + std::to_string(id));
        EXPECT_EQ(a.left, b.left + (movedRight.count(id) ? dx : 0));
        EXPECT_EQ(a.Width(), b.Width() + (widened.count(id) ? dx : 0));
        EXPECT_EQ(a.top, b.top + (movedDown.count(id) ? dy : 0));
        EXPECT_EQ(a.Height(), b.Height() + (id == IDC_FILTER_LIST ? dy : 0));
    }
}

TEST_F(PostListPanel, HeaderColoursAndKeys) {
    open({{u"post-type", u"news"}, {u"title", u"T"}, {u"category-name", u"東京,大阪"}});
    const auto caption = zo::testing::controlColours(*dialog, IDC_HEADER_CAPTION, CTLCOLOR_STATIC);
    EXPECT_EQ(caption.textColour, 0xFFFFFFu);
    // White text on a transparent background with a hollow brush lets the band behind the caption
    // show through.
    EXPECT_EQ(caption.bkMode, TRANSPARENT);
    EXPECT_EQ(caption.brush, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    // The band (which paints itself in the header colour) and the other controls get
    // the base answer.
    const auto band = zo::testing::controlColours(*dialog, IDC_HEADER_BAND, CTLCOLOR_STATIC);
    // An ordinary label serves as the sample of the base answer that the band is compared with.
    const auto label = zo::testing::controlColours(*dialog, IDC_MAXPOSTS_LABEL, CTLCOLOR_STATIC);
    EXPECT_EQ(band.brush, label.brush);
    EXPECT_NE(band.brush, caption.brush);
    EXPECT_NE(label.textColour, 0xFFFFFFu);

    // The keys below go to the focused control, so the focus is put into an edit first and checked
    // after the refresh.
    dialog->GetDlgItem(IDC_MAXPOSTS_EDIT)->SetFocus();
    dialog->refresh();
    ASSERT_EQ(zo::testing::focusId(), IDC_MAXPOSTS_EDIT) << "refresh gives the focus back";
    struct Case {
        UINT key;
        bool ctrl, shift;
        bool consumedByThePanel;
    };
    // Just Ctrl+Z and Ctrl+Y without Shift are let through; adding Shift or leaving out Ctrl makes
    // the panel consume the key.
    const Case cases[] = {
        {'Z', true, false, false}, {'Y', true, false, false}, {'Z', true, true, true}, {'Z', false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zo::testing::pressKey(c.key, c.ctrl, c.shift), c.consumedByThePanel)
            << static_cast<char>(c.key) << " ctrl " << c.ctrl << " shift " << c.shift;
    }
    screenshot("post-list-panel");
}

}  // namespace
