// The content-area placement: settings taken from the site's current page and the
// article the archive and entry previews build.
#include "PostListFixture.h"
#include "parts/postlist/PostDateText.h"

namespace {

// Sets up the case where the part takes its settings from the site's current page instead of its
// own attributes. A test makes a page current, then builds the content element, then attaches,
// since the attach needs the current page to be in place.
class ArchiveEntryTest : public PostListFixture {
protected:
    // A part element named "content" whose stored attributes say something else entirely.
    void makeContentElement() {
        // The stored values contradict what the tests expect from the current page, such as post
        // type "other" against "news" and 3 posts per page against 0, so a setting read from here
        // would be noticed. The last argument adds the style text "color: red".
        makePartElement({{u"post-type", u"other"}, {u"view-type", u"title"}, {u"title", u"Stored"},
                         {u"posts-per-page", u"3"}, {u"order", u"ASC"}, {u"orderby", u"title"},
                         {u"category-name", u"x"}, {u"pagenation", u"1"}},
                        u"content", true);
    }

    // Fills in the page before handing it to the site. The unique_ptr is empty after the move, so
    // the returned pointer is the one to use, and the site keeps ownership.
    CZoPage* addCurrent(std::unique_ptr<CZoPage> page, bool isTemplate) {
        page->setTemplate(isTemplate);
        page->setTitle(u"Current");
        page->setPostType(u"news");
        CZoPage* added = site.addPage(std::move(page));
        site.setCurrentPage(added);
        return added;
    }

    // Replaces the first occurrence of the part's id with "{id}" so that the expected texts can be
    // constants. The check for an empty id matters because searching for an empty string succeeds
    // at position 0 and would put "{id}" in front of the text.
    std::string view() const {
        std::string text = utf8(viewText());
        const std::string id = utf8(part->getPartId());
        const std::size_t at = text.find(id);
        if (!id.empty() && at != std::string::npos) text.replace(at, id.size(), "{id}");
        return text;
    }
};

// The date in the previews that show no real post. It is computed from local midnight, and the
// test below pins its text, so an error in the date functions cannot hide by appearing on both
// sides of a comparison.
const std::string kSampleDate = utf8(formatLocalDate(localMidnight(2016, 1, 1)));
// The navigation block, expected in the two template cases and absent from the other two.
const std::string kNav = "<nav role=\"navigation\" id=\"mur-pagenation\" class=\"navigation-post\"><h1>投稿ナビゲーション</h1>"
                         "<div class=\"nav-previous\"><a href=\"#\">←以前の投稿</a></div>"
                         "<div class=\"nav-next\"><a href=\"#\">新しい投稿→</a></div></nav>";
// The sample body expected for template pages, with one heading of each level and a link.
const std::string kRichSample = "<div class=\"entry-content\"><p>段落<a href=\"#\">リンク</a></p><h1>見出し1</h1><h2>見出し2</h2>"
                                "<h3>見出し3</h3><h4>見出し4</h4><h5>見出し5</h5><h6>見出し6</h6></div>";

TEST_F(ArchiveEntryTest, SampleDateIsMidnightOfNewYear2016) { EXPECT_EQ(kSampleDate, "2016年01月01日"); }

TEST(PostDateText, LocalDatesInFourAndTwoDigits) {
    struct Case {
        int year, month, day;
        const char* expected;
    };
    // Both functions work in local time, so the date must survive the round trip in whatever zone
    // the test runs. 2 January 1970 stays after the epoch even in zones ahead of UTC, where
    // midnight of 1 January would be negative. The rows also cover zero padding, a year's end and
    // a leap day.
    const Case cases[] = {{1970, 1, 2, "1970年01月02日"}, {1999, 12, 31, "1999年12月31日"}, {2020, 10, 9, "2020年10月09日"},
                          {2024, 2, 29, "2024年02月29日"}, {2037, 11, 30, "2037年11月30日"}};
    for (const Case& c : cases)
        EXPECT_EQ(utf8(formatLocalDate(localMidnight(c.year, c.month, c.day))), c.expected) << c.expected;
}

TEST_F(ArchiveEntryTest, PreviewOfEachKindOfCurrentPage) {
    // The first two flags choose the current page and childParts is the number of parts the
    // article must contain. The WordPress flag is false just for the concrete post, whose real
    // body, date and taxonomies are expected.
    struct Case {
        const char* name;
        bool archive;
        bool isTemplate;
        bool wordPress;
        std::string expected;
        int childParts;
    };
    const std::string open = "<div id=\"{id}\" class=\"mur-viewtype-full mur-posttype-news\">";
    // Archives get a list header and an h4 entry title, entries an h1 title without the list
    // header. Templates show sample title and body, the others the page's own title "Current". In
    // the last row the taxonomies are given as topic, area, zzz but expected as area, then topic,
    // the order of registration, and the unregistered zzz is left out.
    const Case cases[] = {
        {"archive template page, WordPress", true, true, true,
         open + "<header><h1>アーカイブタイトル</h1></header><article><header class=\"entry-header\"><h4 class=\"entry-title\">"
                "<a href=\"posts\\blog1.html\">投稿タイトル</a></h4></header>" + kRichSample +
             "<footer class=\"entry-meta\"><span class=\"date\">" + kSampleDate + "</span></footer></article>" + kNav + "</div>",
         0},
        {"archive page, WordPress", true, false, true,
         open + "<header><h1>アーカイブタイトル</h1></header><article><header class=\"entry-header\"><h4 class=\"entry-title\">"
                "Current</h4></header><div class=\"entry-content\"><p>ここにCurrent内容が入ります。</p>"
                "<p>ここにCurrent内容が入ります。</p><p>ここにCurrent内容が入ります。</p></div>"
                "<footer class=\"entry-meta\"><span class=\"date\">" + kSampleDate + "</span></footer></article></div>",
         0},
        {"post template page, WordPress", false, true, true,
         open + "<article><header class=\"entry-header\"><h1 class=\"entry-title\">投稿タイトル</h1></header>" + kRichSample +
             "<footer class=\"entry-meta\"><span class=\"date\">" + kSampleDate + "</span></footer></article>" + kNav + "</div>",
         0},
        {"concrete post, other site", false, false, false,
         open + "<article><header class=\"entry-header\"><h1 class=\"entry-title\">Current</h1></header>"
                "<div class=\"entry-content\"><p>body Current</p></div><footer class=\"entry-meta\"><span class=\"date\">"
                "2020年03月15日</span><span class=\"sep\">|</span><span>地域:tokyo, osaka</span><span class=\"sep\">|</span>"
                "<span>話題:sports</span></footer></article></div>",
         1},
    };
    for (const Case& c : cases) {
        // The part of the previous case goes first, so it is no longer attached when the site and
        // its current page change.
        resetPart();
        site.setWordPress(c.wordPress);
        if (c.archive)
            addCurrent(std::make_unique<CZoArchive>(), c.isTemplate);
        else if (c.isTemplate)
            addCurrent(std::make_unique<CZoPost>(), true);
        else
            site.setCurrentPage(addPost(u"news", u"Current", u"c.html", noonOfDay(0),
                                        {{u"topic", u"sports"}, {u"area", u"tokyo, osaka"}, {u"zzz", u"y"}}));
        makeContentElement();
        ASSERT_TRUE(attachPart()) << c.name;
        EXPECT_EQ(view(), c.expected) << c.name;
        // A child part is expected just for the concrete post, whose body belongs to a real
        // content element; the sample bodies have none.
        EXPECT_EQ(static_cast<int>(part->getChildParts().size()), c.childParts) << c.name;
        // A successful attach must leave the part registered for site notices, which the entry
        // preview needs to follow its page.
        EXPECT_TRUE(site.hasSiteListener(part)) << c.name;
        EXPECT_TRUE(errors.getEntries().empty()) << c.name;
        EXPECT_EQ(utf8(part->getStyleText()), "color: red") << c.name;
    }
}

TEST_F(ArchiveEntryTest, SettingsComeFromTheCurrentPage) {
    struct Case {
        const char* name;
        bool archive;
        bool isTemplate;
        const char* target;
    };
    // The target depends on the kind of page alone, archive or post; the template flag decides
    // just the pagination below.
    const Case cases[] = {
        {"archive template", true, true, "archive"},
        {"archive", true, false, "archive"},
        {"post template", false, true, "entry"},
        {"post", false, false, "entry"},
    };
    for (const Case& c : cases) {
        resetPart();
        if (c.archive)
            addCurrent(std::make_unique<CZoArchive>(), c.isTemplate);
        else
            addCurrent(std::make_unique<CZoPost>(), c.isTemplate);
        makeContentElement();
        ASSERT_TRUE(attachPart()) << c.name;
        EXPECT_EQ(utf8(part->getTarget()), c.target) << c.name;
        EXPECT_EQ(utf8(part->getPostType()), "news") << c.name;
        EXPECT_EQ(part->getViewType(), CZoPartPostList::VIEW_FULL) << c.name;
        EXPECT_EQ(utf8(part->getTitle()), "Current") << c.name;
        // The three settings are joined, so a single comparison shows that all of them are empty
        // and that the stored filter and order were ignored.
        EXPECT_EQ(utf8(part->getDisplayFilter() + part->getOrderKey() + part->getOrder()), "") << c.name;
        EXPECT_EQ(part->getPostsPerPage(), 0) << c.name;
        // The stored "pagenation" is 1 in all cases, so the two pages that are no templates prove
        // that it is not read.
        EXPECT_EQ(part->getPagination(), c.isTemplate) << c.name;
        EXPECT_TRUE(part->isArchiveOrEntry()) << c.name;
        EXPECT_FALSE(part->isCopyable()) << c.name;
        EXPECT_FALSE(part->canContain(nullptr)) << c.name;
    }
}

// The entry preview follows its page: rebuilt by a content notice of the current
// page, not by its settings; the archive preview follows its settings.
TEST_F(ArchiveEntryTest, EntryFollowsItsPageArchiveItsSettings) {
    struct Case {
        const char* name;
        bool archive;
        // 4 is the content notice and 3 stands for a different kind. With 0 no notice is sent, and
        // currentPage then has no effect.
        int kind;           // notice kind, or 0 for an update with the settings changed
        bool currentPage;   // the notice names the current page
        bool rebuilt;
    };
    const Case cases[] = {
        {"entry, current page content", false, 4, true, true},
        {"entry, other page", false, 4, false, false},
        {"entry, other kind", false, 3, true, false},
        {"entry, settings changed", false, 0, true, false},
        {"archive, settings changed", true, 0, true, true},
    };
    // One ordinary page serves all cases as the page that is not current.
    CZoPage* other = site.addPage(std::make_unique<CZoPage>());
    for (const Case& c : cases) {
        resetPart();
        CZoPage* current = c.archive ? addCurrent(std::make_unique<CZoArchive>(), false)
                                     : addCurrent(std::make_unique<CZoPost>(), false);
        makeContentElement();
        ASSERT_TRUE(attachPart()) << c.name;
        // The mark has to be set after the attach and before the trigger; a rebuilt view is
        // recognised by lacking it.
        markView(part->getViewElement());
        CZoUpdateState state;
        if (c.kind == 0) {
            // The element must be marked in the state before update, as that is how the part
            // learns that its settings changed.
            state.markElement(settings);
            part->update(&state);
        } else {
            site.notifySiteListeners(c.kind, &state, c.currentPage ? current : other);
        }
        EXPECT_EQ(viewRebuilt(part->getViewElement()), c.rebuilt) << c.name;
    }
}

TEST_F(ArchiveEntryTest, ErrorViewWhenTheCurrentPageIsNoPostOrArchive) {
    struct Case {
        const char* name;
        bool plainPage;
    };
    for (const Case& c : {Case{"no current page", false}, Case{"ordinary page", true}}) {
        resetPart();
        // With plainPage false the current page is set to null explicitly, so nothing from an
        // earlier case can stay current.
        site.setCurrentPage(c.plainPage ? site.addPage(std::make_unique<CZoPage>()) : nullptr);
        makeContentElement();
        // The attach reports failure but still leaves an error view to show. The checks below make
        // sure that it adds no entry to the error list and leaves no listener behind.
        EXPECT_FALSE(attachPart()) << c.name;
        EXPECT_TRUE(part->hasErrorView()) << c.name;
        EXPECT_TRUE(errors.getEntries().empty()) << c.name;
        EXPECT_FALSE(site.hasSiteListener(part)) << c.name;
        EXPECT_FALSE(part->isListening()) << c.name;
        EXPECT_EQ(utf8(part->getPostType() + part->getTarget()), "") << c.name;  // left as they were
    }
}

}  // namespace
