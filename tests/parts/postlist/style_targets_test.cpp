// The post list's style targets: which groups appear, in which order, with which
// selectors, labels and kinds, for the site's mode, the placement, the current
// page's template flag, the view type and the pagination setting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/ErrorInfo.h"
#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "host/ZoPage.h"
#include "host/ZoSite.h"
#include "host/ZoTextEditor.h"
#include "parts/postlist/ZoPartPostList.h"
#include "plugin/src/function_table.h"
#include "plugin/src/templates/part_templates.h"

namespace {

constexpr int B = CZoStyleHelper::KIND_BLOCK;
constexpr int IMG = CZoStyleHelper::KIND_IMAGE;

// The strings are std::u16string so that the selector prefix can be joined to the suffix with a
// plain + before the comparison.
struct Target {
    std::u16string label;
    // Empty stands for the part itself. Selectors are compared as text, so spacing counts: "> h3>
    // a:link" gives "&.zo-wp-post-list> h3> a:link", and a blank before the second ">" would fail.
    std::u16string suffix;  // after "&.zo-wp-post-list"
    int kind;
};
using Group = std::vector<Target>;

// The three top groups differ only in kind. This one is expected on a WordPress site whatever the
// placement; other sites use kTopContent for an entry or archive and kTopList for a list.
const Group kTopBlock = {{u"パーツトップ", u"", B}};
const Group kTopContent = {{u"パーツトップ", u"", CZoStyleHelper::KIND_PART_TOP_CONTENT}};
const Group kTopList = {{u"パーツトップ", u"", CZoStyleHelper::KIND_PART_TOP_LIST}};
// Expected only for an archive whose page has the template flag; the archive case without the flag
// goes straight from the top to the article header.
const Group kArchiveTitle = {{u"アーカイブタイトル", u"> header > h1", B}};
// Belongs to the List placement alone; entries and archives have no such heading.
const Group kListTitle = {
    {u"一覧タイトル", u"> h3", B},
    {u"一覧タイトルリンク", u"> h3> a:link", B},
    {u"一覧タイトル訪問済みリンク", u"> h3> a:visited", B},
    {u"一覧タイトルマウスホバー時のリンク", u"> h3> a:hover", B},
};
// Goes with the views built from articles, 0 to 2. The dl and ul views, and a view type outside
// the six, do without it.
const Group kArticleHeader = {{u"投稿", u"> article", B}, {u"投稿ヘッダー", u"> article> header", B}};
// An entry has its title in h1 with no link targets, whereas lists and archives use the h4 titles
// of kPostTitles with their link states.
const Group kEntryTitle = {{u"投稿タイトル", u"> article> header> h1", B}};
const Group kPostTitles = {
    {u"投稿タイトル", u"> article> header> h4", B},
    {u"投稿タイトルリンク", u"> article> header> h4> a:link", B},
    {u"投稿タイトル訪問済みリンク", u"> article> header> h4> a:visited", B},
    {u"投稿タイトルマウスホバー時のリンク", u"> article> header> h4> a:hover", B},
};
// Also the fallback: view type 7 expects this group, but without the article header and title
// groups that come with view type 0.
const Group kFull = {
    {u"アイキャッチ画像", u"> article> p> img", IMG},
    {u"投稿内容", u"> article> .entry-content", B},
    {u"投稿フッター", u"> article> footer", B},
    {u"投稿フッターリンク", u"> article> footer a:link", B},
    {u"投稿フッター訪問済みリンク", u"> article> footer a:visited", B},
    {u"投稿フッターマウスホバー時のリンク", u"> article> footer a:hover", B},
};
const Group kSimple = {{u"投稿内容", u"> article> div", B}, {u"投稿フッター", u"> article> footer", B}};
const Group kThumbnail = {{u"アイキャッチ画像", u"> article> p> img", IMG}, {u"投稿内容", u"> article> div", B}};
// Here dt is the date and dd the title; in kContent dt is the title and dd the content.
const Group kDate = {
    {u"投稿リスト", u"> dl", B},
    {u"日付", u"> dl> dt", B},
    {u"投稿タイトル", u"> dl> dd", B},
    {u"投稿タイトルリンク", u"> dl> dd> a:link", B},
    {u"投稿タイトル訪問済みリンク", u"> dl> dd> a:visited", B},
    {u"投稿タイトルマウスホバー時のリンク", u"> dl> dd> a:hover", B},
};
// The content target stands between the link and the visited link. Targets are compared by
// position, so moving it next to the other dd or dt rows would fail the test.
const Group kContent = {
    {u"投稿リスト", u"> dl", B},
    {u"投稿タイトル", u"> dl> dt", B},
    {u"投稿タイトルリンク", u"> dl> dt> a:link", B},
    {u"投稿内容", u"> dl> dd", B},
    {u"投稿タイトル訪問済みリンク", u"> dl> dt> a:visited", B},
    {u"投稿タイトルマウスホバー時のリンク", u"> dl> dt> a:hover", B},
};
const Group kTitle = {
    {u"投稿リスト", u"> ul", B},
    {u"投稿タイトル", u"> ul> li", B},
    {u"投稿タイトルリンク", u"> ul> li> a:link", B},
    {u"投稿タイトル訪問済みリンク", u"> ul> li> a:visited", B},
    {u"投稿タイトルマウスホバー時のリンク", u"> ul> li> a:hover", B},
};
// Takes the place of kMore when pagination is set on a WordPress site. Other sites keep kMore even
// with pagination set.
const Group kPagination = {
    {u"ページネーション", u"> nav", B},
    {u"ページネーションリンク", u"> nav a:link", B},
    {u"ページネーション訪問済みリンク", u"> nav a:visited", B},
    {u"ページネーションマウスホバー時のリンク", u"> nav a:hover", B},
};
const Group kMore = {
    {u"続き", u"> .mur-more-entry", B},
    {u"続きリンク", u"> .mur-more-entry a:link", B},
    {u"続き訪問済みリンク", u"> .mur-more-entry a:visited", B},
    {u"続きマウスホバー時のリンク", u"> .mur-more-entry a:hover", B},
};

// Where the part stands: an ordinary list, or the content area of a post or an archive.
enum class Placement { List, Entry, Archive };
// The host's text targets at the end: none, or those for the given template flag.
enum class Text { None, Sample, Concrete };

// Unscoped so that the table can use the bare names. The last two differ only in the template flag
// given to the page.
enum CurrentPage { NoPage, ConcretePage, TemplatePage };

// Groups are held by pointer, so many cases can share one constant and a change to a group reaches
// each case that lists it.
struct Case {
    const char* name;
    bool wordPress;
    Placement placement;
    CurrentPage current;  // for Entry and Archive the page the part stands on
    // A plain number, so that a value outside the range can be tried. By the case names, 0 is
    // full, 1 simple, 2 thumbnail, 3 date, 4 content and 5 title.
    int viewType;
    bool pagination;
    std::vector<const Group*> groups;
    // Expected for entries, archives and the views 0 to 2 of a list. With no current page the text
    // is Concrete, the same as for a page without the template flag.
    Text text;
};

// The order of the groups in a case is the order of the targets. "WordPress list, title view"
// expects 1 top, 4 list title, 5 title and 4 more targets, 14 in all, and no text targets after
// them.
const Case kCases[] = {
    {"WordPress entry, full", true, Placement::Entry, ConcretePage, 0, false,
     {&kTopBlock, &kArticleHeader, &kEntryTitle, &kFull, &kMore}, Text::Concrete},
    {"WordPress entry, full, paginated", true, Placement::Entry, ConcretePage, 0, true,
     {&kTopBlock, &kArticleHeader, &kEntryTitle, &kFull, &kPagination}, Text::Concrete},
    {"WordPress entry on a template page", true, Placement::Entry, TemplatePage, 0, false,
     {&kTopBlock, &kArticleHeader, &kEntryTitle, &kFull, &kMore}, Text::Sample},
    {"WordPress list, title view", true, Placement::List, NoPage, 5, false,
     {&kTopBlock, &kListTitle, &kTitle, &kMore}, Text::None},
    {"WordPress list, title view, paginated", true, Placement::List, ConcretePage, 5, true,
     {&kTopBlock, &kListTitle, &kTitle, &kPagination}, Text::None},
    {"WordPress list, full view on a template page", true, Placement::List, TemplatePage, 0, false,
     {&kTopBlock, &kListTitle, &kArticleHeader, &kPostTitles, &kFull, &kMore}, Text::Sample},
    {"WordPress list, simple view", true, Placement::List, ConcretePage, 1, false,
     {&kTopBlock, &kListTitle, &kArticleHeader, &kPostTitles, &kSimple, &kMore}, Text::Concrete},
    {"WordPress list, thumbnail view", true, Placement::List, NoPage, 2, true,
     {&kTopBlock, &kListTitle, &kArticleHeader, &kPostTitles, &kThumbnail, &kPagination}, Text::Concrete},
    {"WordPress list, date view", true, Placement::List, NoPage, 3, false,
     {&kTopBlock, &kListTitle, &kDate, &kMore}, Text::None},
    {"WordPress list, content view", true, Placement::List, NoPage, 4, false,
     {&kTopBlock, &kListTitle, &kContent, &kMore}, Text::None},
    {"WordPress list, view type outside the six", true, Placement::List, NoPage, 7, false,
     {&kTopBlock, &kListTitle, &kFull, &kMore}, Text::None},
    {"WordPress archive template", true, Placement::Archive, TemplatePage, 0, true,
     {&kTopBlock, &kArchiveTitle, &kArticleHeader, &kPostTitles, &kFull, &kPagination}, Text::Sample},
    {"WordPress archive without template flag", true, Placement::Archive, ConcretePage, 0, false,
     {&kTopBlock, &kArticleHeader, &kPostTitles, &kFull, &kMore}, Text::Concrete},
    {"other site, list, paginated", false, Placement::List, NoPage, 5, true,
     {&kTopList, &kListTitle, &kTitle, &kMore}, Text::None},
    {"other site, list, simple view", false, Placement::List, ConcretePage, 1, false,
     {&kTopList, &kListTitle, &kArticleHeader, &kPostTitles, &kSimple, &kMore}, Text::Concrete},
    {"other site, entry, thumbnail view, paginated", false, Placement::Entry, ConcretePage, 2, true,
     {&kTopContent, &kArticleHeader, &kEntryTitle, &kThumbnail, &kMore}, Text::Concrete},
    {"other site, archive template, paginated", false, Placement::Archive, TemplatePage, 0, true,
     {&kTopContent, &kArchiveTitle, &kArticleHeader, &kPostTitles, &kFull, &kMore}, Text::Sample},
};

// The document, the site and the error collector serve all cases of a test, so pages and elements
// pile up in them; each attach works on an element newly added for it.
class StyleTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops an instance left by an earlier test, so the templates are registered with a fresh
        // engineer.
        CZoEngineer::destroyInstance();
        CZoEngineer::createInstance();
        zowp::registerPartTemplates();
    }
    void TearDown() override {
        // Set only when an assertion ended the test early, as the tests clear the pointer after
        // releasing the part. Detaching here still finds the document and the site alive, because
        // the fixture's members are destroyed after TearDown.
        if (part) {
            part->detach();
            part->release();
        }
        CZoEngineer::destroyInstance();
    }

    // A page the site knows, with a document and a content element of its own.
    template <class Page>
    Page* addPage(bool templateFlag) {
        auto page = std::make_unique<Page>();
        page->setTitle(u"ページ");
        page->setPostType(u"post");
        page->setTemplate(templateFlag);
        auto pageDocument = std::make_unique<dom::Document>();
        dom::Element* body = pageDocument->createElement(u"div");
        pageDocument->appendChild(body);
        CZoDomUtil::addText(body, u"本文");
        // The pointer stays valid when the document is handed over below: moving the unique_ptr
        // does not move the document it points to.
        page->setContentElement(body);
        page->setDocument(std::move(pageDocument));
        // The page now belongs to the site and the local pointer is empty, so callers use the
        // returned pointer. The cast is sound because the object was created as a Page just above.
        return static_cast<Page*>(site.addPage(std::move(page)));
    }

    // Attaches a post list as the case places it, then applies its view type and
    // pagination through the setters (the content area derives its own on attach).
    void attach(const Case& c) {
        // The mode and the current page are set before the attach, because the part derives its
        // target from them.
        site.setWordPress(c.wordPress);
        CZoPage* current = nullptr;
        if (c.current != NoPage) {
            const bool templateFlag = c.current == TemplatePage;
            // The class of the page decides the target: a CZoArchive leads to "archive" and a
            // CZoPost to "entry". A list may stand on a CZoPost too and still has an empty target.
            if (c.placement == Placement::Archive)
                current = addPage<CZoArchive>(templateFlag);
            else
                current = addPage<CZoPost>(templateFlag);
        }
        // Null is passed on purpose for NoPage; otherwise the page of the previous case would
        // remain current.
        site.setCurrentPage(current);

        dom::Element* element = nullptr;
        // A list needs a post-list child with its settings to attach, while a content element
        // carries none and takes its target from the page.
        if (c.placement == Placement::List) {
            element = CZoDomUtil::addElement(&document, u"div");
            dom::Element* settings = CZoDomUtil::addElement(element, u"post-list");
            settings->setAttribute(u"post-type", u"post");
            settings->setAttribute(u"view-type", u"full");
            settings->setAttribute(u"title", u"お知らせ");
        } else {
            element = CZoDomUtil::addElement(&document, u"content");
        }
        part = dynamic_cast<CZoPartPostList*>(partTemplate.createPart(nullptr));
        ASSERT_NE(part, nullptr);
        part->attach(element, &document, &site, &errors);
        const char* target = c.placement == Placement::Entry ? "entry" : c.placement == Placement::Archive ? "archive" : "";
        // Leaves only this function when it fails, before the view type and pagination are
        // applied; the caller still holds the part and must release it.
        ASSERT_EQ(part->getTarget().toUtf8(), target);
        // The setters bypass the settings reader, which makes view type 7 and pagination on a site
        // other than WordPress possible here.
        part->setViewType(c.viewType);
        part->setPagination(c.pagination);
    }

    dom::Document document;
    CZoSite site;
    CErrorInfo errors;
    CZoPartTemplatePostList partTemplate;
    CZoPartPostList* part = nullptr;
};

TEST_F(StyleTargetsTest, GroupsFollowSiteTargetPageViewAndPagination) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        attach(c);
        // A failed assertion in attach returns from attach, not from the test, so the null part
        // has to be caught here.
        if (!part) continue;

        CZoStyleHelperArray helpers;
        part->getStyleHelpers(helpers);

        // Runs on through all groups and then through the text targets, so a missing, extra or
        // swapped target shows at its position.
        int index = 0;
        for (const Group* group : c.groups) {
            for (const Target& want : *group) {
                SCOPED_TRACE(testing::Message() << "target " << index << " " << CString(want.label).toUtf8());
                // Ends the test when there are fewer targets than expected, before reading past
                // the end; TearDown then releases the part.
                ASSERT_LT(index, helpers.GetSize());
                const CZoStyleHelper* got = helpers[index++];
                EXPECT_EQ(got->getSelector().toUtf8(), CString(u"&.zo-wp-post-list" + want.suffix).toUtf8());
                EXPECT_EQ(got->getLabel().toUtf8(), CString(want.label).toUtf8());
                EXPECT_EQ(got->getKind(), want.kind);
                EXPECT_EQ(got->getOwner(), part);
                EXPECT_EQ(got->getSecondPart(), nullptr);
            }
        }

        CZoStyleHelperArray text;
        // Asks the text editor for the same targets, so the test checks that they are appended
        // unchanged and with the right template flag, not what they contain. For None the array
        // stays empty.
        if (c.text != Text::None) CZoTextEditor::getInstance()->getTextHelpers(text, part, c.text == Text::Sample);
        // For None this demands that nothing follows the groups: the title view has 14 targets and
        // index 14, which leaves 0.
        ASSERT_EQ(helpers.GetSize() - index, text.GetSize()) << "text targets after the groups";
        for (int i = 0; i < text.GetSize(); ++i, ++index) {
            SCOPED_TRACE(testing::Message() << "text target " << i);
            EXPECT_EQ(helpers[index]->getSelector().toUtf8(), text[i]->getSelector().toUtf8());
            EXPECT_EQ(helpers[index]->getLabel().toUtf8(), text[i]->getLabel().toUtf8());
            EXPECT_EQ(helpers[index]->getKind(), text[i]->getKind());
            EXPECT_EQ(helpers[index]->getOwner(), text[i]->getOwner());
        }

        part->detach();
        part->release();
        // Keeps TearDown from releasing the part a second time.
        part = nullptr;
    }
}

// Across every view type and site mode, kind 12 marks exactly the featured images.
TEST_F(StyleTargetsTest, OnlyFeaturedImagesHaveTheImageKind) {
    for (bool wordPress : {true, false}) {
        // One attach per site mode is enough, as getStyleHelpers follows the view type set last.
        // The empty groups and the text value are not looked at in this test.
        const Case c{"list", wordPress, Placement::List, NoPage, 0, false, {}, Text::None};
        attach(c);
        ASSERT_NE(part, nullptr);
        for (int viewType = 0; viewType <= 5; ++viewType) {
            part->setViewType(viewType);
            CZoStyleHelperArray helpers;
            part->getStyleHelpers(helpers);
            for (int i = 0; i < helpers.GetSize(); ++i) {
                // Checked in both directions: another target with the image kind fails, and so
                // does the featured image with a different kind. In the tables above the image
                // occurs in the full and thumbnail groups.
                const bool image = helpers[i]->getSelector() == u"&.zo-wp-post-list> article> p> img";
                EXPECT_EQ(helpers[i]->getKind() == CZoStyleHelper::KIND_IMAGE, image)
                    << (wordPress ? "WordPress" : "other site") << ", view type " << viewType << ", target " << i
                    << " " << helpers[i]->getSelector().toUtf8();
            }
        }
        part->detach();
        part->release();
        part = nullptr;
    }
}

}  // namespace
