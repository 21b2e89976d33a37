// The list preview in both forms: the tree each view type builds, the sample
// counts, the navigation, the more link and the post-content child parts.
#include <string>

#include "PostListFixture.h"
#include "host/ZoPartTemplate.h"
#include "plugin/src/templates/part_templates.h"

namespace {

// Goes on searching behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "aa" with "a" replaced by "aa" becomes "aaaa" and the loop ends. The
// searched text must not be empty, because an empty one is found at every position and the loop
// would never end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class PreviewTest : public PostListFixture {
protected:
    // Attaches a list of "news" titled "T" with the view type and extra attributes.
    bool attachList(const CString& viewType, Attributes extra = {}) {
        // The part of the previous round goes first, so a test can call this in a loop.
        resetPart();
        makePartElement({{u"post-type", u"news"}, {u"view-type", viewType}, {u"title", u"T"}});
        // Set after the three basic attributes and before the attach, which reads them all. An
        // extra attribute with one of the basic names replaces its value.
        for (const auto& [name, value] : extra) settings->setAttribute(name, value);
        return attachPart();
    }

    // The view, with the part id written as {id}.
    std::string view() const { return replaceAll(utf8(viewText()), utf8(part->getPartId()), "{id}"); }

    // The taxonomies are given in an order other than the one shown: the site form's footer puts
    // area before topic and leaves out zzz, which it does not know. The backslashes in the file
    // name become slashes in links.
    void addOnePost() {
        addListPage(u"news", u"news\\index.html");
        CZoPost* post = addPost(u"news", u"P1", u"news\\p1.html", noonOfDay(0),
                                {{u"zzz", u"x"}, {u"topic", u"sports, music"}, {u"area", u"tokyo"}});
        post->setThumbnail(u"img\\photo.jpg");
    }
};

// The sample texts are built around the list's title, here "T", and their links lead nowhere.
const std::string kWpLink = "<a href=\"#\">Tタイトル</a>";
const std::string kWpThumb = "<p><img width=\"150\" height=\"150\" src=\"C:\\zo\\theme\\sample.jpg\" alt=\"foo\" title=\"foo\"></p>";
// The full view has three sample paragraphs of content. The views that show a summary have the two
// of the next constant.
const std::string kWpBody3 = "<div class=\"entry-content\"><p>ここにT内容が入ります。</p><p>ここにT内容が入ります。</p>"
                             "<p>ここにT内容が入ります。</p></div>";
const std::string kWpBody2 = "<div class=\"entry-content\"><p>ここにT説明の要約が入ります。</p>"
                             "<p>ここにT説明の要約が入ります。</p></div>";
const std::string kWpFooter = "<footer>2015年1月1日<span> ｜</span><span>カテゴリ：<a href=\"#\">未分類</a></span>"
                              "<span> ｜</span><span><a href=\"#\">コメントをどうぞ</a></span></footer>";
const std::string kWpMore = "<div class=\"mur-more-entry\"><a href=\"#\">» 続きを読む</a></div>";

const std::string kLink = "<a href=\"news/p1.html\">P1</a>";
// The image path keeps its backslash, unlike the page link, and the alternative text is the file
// name without folder and extension. There is no height, which the sample image does have.
const std::string kThumb = "<p><img width=\"150\" src=\"img\\photo.jpg\" alt=\"photo\"></p>";
const std::string kBody = "<div class=\"entry-content\"><p>body P1</p></div>";
// The month has two digits here, while the sample date is written without leading zeros.
const std::string kFooter = "<footer>2020年03月15日<span> ｜</span><span>地域：tokyo</span><span> ｜</span>"
                            "<span>話題：sports, music</span></footer>";

// The frame shared by the full, simple and thumbnail views; they differ only in what follows the
// header.
std::string article(const std::string& link, const std::string& rest) {
    return "<article><header><h4>" + link + "</h4></header>" + rest + "</article>";
}

// One view type with the entry expected in each form. The heading, the outer element and the more
// link are added by the tests, as they do not depend on the view type.
struct ViewCase {
    const char16_t* keyword;
    std::string wordPressEntries;
    std::string siteEntries;
    int contentParts;  // post-content parts in the flag-clear form
};

// Content parts exist only where an entry shows the post's body, so date and title have none. For
// one post the other views have exactly one.
const ViewCase kViewCases[] = {
    {u"full", article(kWpLink, kWpThumb + kWpBody3 + kWpFooter), article(kLink, kThumb + kBody + kFooter), 1},
    {u"simple", article(kWpLink, kWpBody2 + "<footer>2015年1月1日</footer>"),
     article(kLink, kBody + "<footer>2020年03月15日</footer>"), 1},
    {u"thumbnail", article(kWpLink, kWpThumb + kWpBody2), article(kLink, kThumb + kBody), 1},
    {u"date", "<dl><dt>2015年1月1日</dt><dd>" + kWpLink + "</dd></dl>",
     "<dl><dt>2020年03月15日</dt><dd>" + kLink + "</dd></dl>", 0},
    {u"content", "<dl><dt>" + kWpLink + "</dt><dd>" + kWpBody2 + "</dd></dl>",
     "<dl><dt>" + kLink + "</dt><dd>" + kBody + "</dd></dl>", 1},
    {u"title", "<ul><li>" + kWpLink + "</li></ul>", "<ul><li>" + kLink + "</li></ul>", 0},
    // An unknown keyword shows the full view and keeps its name in the class.
    {u"Full", article(kWpLink, kWpThumb + kWpBody3 + kWpFooter), article(kLink, kThumb + kBody + kFooter), 1},
};

TEST_F(PreviewTest, WordPressFormShowsSampleEntriesOfEachViewType) {
    site.setWordPress(true);
    addOnePost();  // not asked for in this form
    for (const ViewCase& c : kViewCases) {
        // One entry keeps the expected text short. The more link is expected all the same, since
        // this form shows it without counting posts.
        ASSERT_TRUE(attachList(c.keyword, {{u"posts-per-page", u"1"}})) << utf8(c.keyword);
        const std::string expected = "<div id=\"{id}\" class=\"mur-viewtype-" + utf8(c.keyword) +
                                     " mur-posttype-news\"><h3><a href=\"#\">T</a></h3>" + c.wordPressEntries +
                                     kWpMore + "</div>";
        EXPECT_EQ(view(), expected) << utf8(c.keyword);
        // The sample content is plain elements, so nothing here has to be detached or updated
        // later.
        EXPECT_TRUE(part->getChildParts().empty()) << utf8(c.keyword);
    }
}

TEST_F(PreviewTest, SiteFormShowsThePostsOfEachViewType) {
    addOnePost();
    for (const ViewCase& c : kViewCases) {
        // No posts-per-page is given, so every post is shown and no more link follows the entries.
        ASSERT_TRUE(attachList(c.keyword)) << utf8(c.keyword);
        const std::string expected = "<div id=\"{id}\" class=\"mur-viewtype-" + utf8(c.keyword) +
                                     " mur-posttype-news\"><h3><a href=\"news/index.html\">T</a></h3>" +
                                     c.siteEntries + "</div>";
        EXPECT_EQ(view(), expected) << utf8(c.keyword);
        ASSERT_EQ(static_cast<int>(part->getChildParts().size()), c.contentParts) << utf8(c.keyword);
        for (CZoPart* child : part->getChildParts()) {
            // The content parts hang below the post list, and each has a view of its own marked as
            // the top of a part.
            EXPECT_EQ(child->getParent(), part) << utf8(c.keyword);
            ASSERT_NE(child->getViewElement(), nullptr) << utf8(c.keyword);
            EXPECT_TRUE(child->getViewElement()->isPartTop()) << utf8(c.keyword);
        }
    }
}

TEST_F(PreviewTest, SiteFormPostWithoutThumbnailOrKnownTaxonomiesHasNeither) {
    addListPage(u"news", u"news\\index.html");
    addPost(u"news", u"P1", u"p1.html", noonOfDay(0), {{u"zzz", u"x"}});
    ASSERT_TRUE(attachList(u"full"));
    // Neither an empty image paragraph nor a stray separator stays behind: the footer is the date
    // alone.
    EXPECT_EQ(utf8(dom::serializeChildren(CZoDomUtil::getFirstChild(part->getViewElement(), u"article"))),
              "<header><h4><a href=\"p1.html\">P1</a></h4></header>" + kBody + "<footer>2020年03月15日</footer>");
}

TEST_F(PreviewTest, WordPressFormSampleCountFollowsPostsPerPage) {
    site.setWordPress(true);
    struct Case {
        const char16_t* postsPerPage;
        int entries;
    };
    // The count comes from the page file: a huge one is capped, not honoured.
    const Case cases[] = {{u"0", 5}, {u"-2", 5}, {u"", 5}, {u"3", 3}, {u"1", 1}, {u"100", 100}, {u"101", 100}, {u"2147483647", 100}};
    // Zero, a negative number and an empty value all give the five default entries. From 1 to 100
    // the number is taken as it is, and 101 already falls under the cap.
    for (const Case& c : cases) {
        ASSERT_TRUE(attachList(u"title", {{u"posts-per-page", c.postsPerPage}}));
        const dom::Element* list = CZoDomUtil::getFirstChild(part->getViewElement(), u"ul");
        int count = 0;
        // Counts the elements directly below the list, one for each sample entry.
        for (const dom::Element* li = CZoDomUtil::getFirstChild(list); li; li = CZoDomUtil::getNextSibling(li)) ++count;
        EXPECT_EQ(count, c.entries) << "posts-per-page \"" << utf8(c.postsPerPage) << "\"";
    }
}

TEST_F(PreviewTest, WordPressFullViewOfPostsNamesTagAndAuthor) {
    site.setWordPress(true);
    // The built-in type "post" has a tag and an author in its footer, which "news" in the tests
    // above does not.
    makePartElement({{u"post-type", u"post"}, {u"view-type", u"full"}, {u"title", u"B"}, {u"posts-per-page", u"1"}});
    ASSERT_TRUE(attachPart());
    const dom::Element* footer = CZoDomUtil::getFirstChild(CZoDomUtil::getFirstChild(part->getViewElement(), u"article"), u"footer");
    EXPECT_EQ(utf8(dom::serialize(footer)),
              "<footer>2015年1月1日<span> ｜</span><span>カテゴリ：<a href=\"#\">未分類</a></span><span> ｜</span>"
              "<span>タグ： </span><span> ｜</span><span>作成者：admin</span><span> ｜</span>"
              "<span><a href=\"#\">コメントをどうぞ</a></span></footer>");
    EXPECT_NE(utf8(viewText()).find("<a href=\"#\">Bタイトル</a>"), std::string::npos);
}

TEST_F(PreviewTest, WordPressSampleTitleSuffixDependsOnThePostType) {
    site.setWordPress(true);
    struct Case {
        const char16_t* postType;
        const char* link;
    };
    // The types "news" and "post" get the longer suffix and all others the short one. The
    // comparison is case-sensitive, so "News" counts as another type.
    const Case cases[] = {{u"news", "Tタイトル"}, {u"post", "Tタイトル"}, {u"event", "T名"}, {u"News", "T名"}};
    for (const Case& c : cases) {
        resetPart();
        makePartElement({{u"post-type", c.postType}, {u"view-type", u"title"}, {u"title", u"T"}, {u"posts-per-page", u"1"}});
        ASSERT_TRUE(attachPart());
        EXPECT_NE(utf8(viewText()).find(std::string("<li><a href=\"#\">") + c.link + "</a></li>"), std::string::npos)
            << utf8(c.postType);
    }
}

TEST_F(PreviewTest, WordPressContentOfATemplatePageIsTheRichSample) {
    site.setWordPress(true);
    CZoPage* current = site.addPage(std::make_unique<CZoPage>());
    // The page must be a template and the current one before the attach, because the sample
    // content is chosen while the view is built.
    current->setTemplate(true);
    site.setCurrentPage(current);
    ASSERT_TRUE(attachList(u"content", {{u"posts-per-page", u"1"}}));
    EXPECT_NE(view().find("<dd><div class=\"entry-content\"><p>段落<a href=\"#\">リンク</a></p><h1>見出し1</h1><h2>見出し2</h2>"
                          "<h3>見出し3</h3><h4>見出し4</h4><h5>見出し5</h5><h6>見出し6</h6></div></dd>"),
              std::string::npos)
        << view();
}

TEST_F(PreviewTest, WordPressNavigationReplacesTheMoreLink) {
    site.setWordPress(true);
    struct Case {
        const char16_t* orderKey;
        const char16_t* order;
        const char* left;
        const char* right;
    };
    // Only "date" and an empty key count as ordering by date. Any other key, such as
    // comment_count, gets the labels for the previous and the next entry.
    const Case cases[] = {
        // The labels of the theme's navigation: by date or not; the order moves only
        // WordPress's link functions, never the labels.
        {u"title", u"ASC", "« 前の記事", "後の記事 »"},   {u"title", u"DESC", "« 前の記事", "後の記事 »"},
        {u"date", u"ASC", "« 古い記事", "新しい記事 »"},  {u"", u"", "« 古い記事", "新しい記事 »"},
        {u"Title", u"asc", "« 前の記事", "後の記事 »"},   {u"comment_count", u"DESC", "« 前の記事", "後の記事 »"},
    };
    for (const Case& c : cases) {
        const std::string name = utf8(c.orderKey) + "/" + utf8(c.order);
        ASSERT_TRUE(attachList(u"title", {{u"posts-per-page", u"1"}, {u"pagenation", u"1"}, {u"orderby", c.orderKey},
                                          {u"order", c.order}}));
        // Only the end of the view is compared. It starts at the closing tag of the entries, so
        // nothing can stand between them and the navigation.
        const std::string expectedTail = std::string("</ul><nav role=\"navigation\" id=\"mur-pagenation\" class=\"navigation-post\">"
                                                     "<h1>投稿ナビゲーション</h1><div class=\"nav-previous\"><a href=\"#\">") +
                                         c.left + "</a></div><div class=\"nav-next\"><a href=\"#\">" + c.right +
                                         "</a></div></nav></div>";
        const std::string got = view();
        // Has to stop the test here: with a shorter view the subtraction below would wrap around
        // and substr would throw.
        ASSERT_GE(got.size(), expectedTail.size()) << name;
        EXPECT_EQ(got.substr(got.size() - expectedTail.size()), expectedTail) << name;
        EXPECT_EQ(got.find("mur-more-entry"), std::string::npos) << name;
    }
}

TEST_F(PreviewTest, SiteFormWithoutPostsSaysSo) {
    struct Case {
        const char* name;
        const char16_t* postType;
        std::string expected;
    };
    const std::string noPosts = "<p class=\"postlist-nopost\">投稿記事がありません。</p>";
    site.postList(u"empty");
    addListPage(u"news", u"news\\index.html");
    // The heading links to the list page when there is one and to "#" otherwise. The list page
    // itself is not a post, so a list that holds nothing else still shows the message.
    const Case cases[] = {
        {"no page list", u"none", "<h3><a href=\"#\">T</a></h3>" + noPosts},
        {"empty page list", u"empty", "<h3><a href=\"#\">T</a></h3>" + noPosts},
        {"only the list page", u"news", "<h3><a href=\"news/index.html\">T</a></h3>" + noPosts},
    };
    for (const Case& c : cases) {
        resetPart();
        makePartElement({{u"post-type", c.postType}, {u"view-type", u"title"}, {u"title", u"T"}, {u"posts-per-page", u"1"}});
        ASSERT_TRUE(attachPart()) << c.name;
        EXPECT_EQ(utf8(dom::serializeChildren(part->getViewElement())), c.expected) << c.name;
    }
}

TEST_F(PreviewTest, SiteFormFilterRemovingEveryPostLeavesAnEmptyList) {
    addOnePost();
    ASSERT_TRUE(attachList(u"title", {{u"category-name", u"osaka"}}));
    // The message for missing posts is not shown here: the list does hold a post, and the filter
    // only leaves none to show, so the list element stays empty.
    EXPECT_EQ(utf8(dom::serializeChildren(part->getViewElement())), "<h3><a href=\"news/index.html\">T</a></h3><ul></ul>");
}

TEST_F(PreviewTest, SiteFormMoreLinkWhenTheListHoldsMorePostsThanShown) {
    // The list page, four posts, one hidden post and one filtered out: count 7.
    addListPage(u"news", u"news\\index.html");
    for (int i = 0; i < 4; ++i) addPost(u"news", CString::Formatted(u"P%d", i), u"p.html", noonOfDay(i), {{u"area", u"tokyo"}});
    addPost(u"news", u"hidden", u"h.html", noonOfDay(9), {{u"area", u"tokyo"}}, true);
    addPost(u"news", u"osaka", u"o.html", noonOfDay(9), {{u"area", u"osaka"}});
    struct Case {
        const char16_t* postsPerPage;
        int entries;
        bool moreLink;
    };
    // The link depends on the posts the list holds, not on those that pass the filter. Without the
    // list page there are six, so 5 still gives a link although all four passing posts are shown,
    // and 6 does not. Zero and negative numbers mean no limit and give no link.
    const Case cases[] = {{u"0", 4, false}, {u"-1", 4, false}, {u"3", 3, true}, {u"4", 4, true},
                          {u"5", 4, true},  {u"6", 4, false},  {u"10", 4, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(attachList(u"title", {{u"posts-per-page", c.postsPerPage}, {u"category-name", u"tokyo"}}));
        const std::string got = view();
        int entries = 0;
        for (std::size_t at = got.find("<li>"); at != std::string::npos; at = got.find("<li>", at + 1)) ++entries;
        EXPECT_EQ(entries, c.entries) << "posts-per-page " << utf8(c.postsPerPage);
        // The last closing tag is that of the view, so the link must be the very last thing in it.
        const std::string more = "<div class=\"mur-more-entry\"><a href=\"news/index.html\">» 続きを読む</a></div></div>";
        const bool hasMore = got.size() >= more.size() && got.substr(got.size() - more.size()) == more;
        EXPECT_EQ(hasMore, c.moreLink) << "posts-per-page " << utf8(c.postsPerPage) << ": " << got;
    }
}

TEST_F(PreviewTest, PaginationIsIgnoredOutsideWordPress) {
    addOnePost();
    // Two posts besides the list page against one shown, so the more link is due and takes the
    // place the navigation would have.
    addPost(u"news", u"P2", u"news\\p2.html", noonOfDay(1));  // count 3
    ASSERT_TRUE(attachList(u"title", {{u"posts-per-page", u"1"}, {u"pagenation", u"1"}}));
    EXPECT_EQ(view().find("<nav"), std::string::npos);
    EXPECT_NE(view().find("mur-more-entry"), std::string::npos);
}

// A content part whose attach fails, counting what happens to it.
struct FailingContent {
    // Static for the same reason as a log would be: the part is gone by the time the test looks.
    // The test sets both counters to zero first.
    static inline int detached = 0;
    static inline int destroyed = 0;
};

class FailingContentPart : public CZoPart {
public:
    using CZoPart::CZoPart;
    ~FailingContentPart() override { ++FailingContent::destroyed; }
    void detach() override {
        ++FailingContent::detached;
        CZoPart::detach();
    }

protected:
    // Sets a view element before it fails, so that there is something half-built to get rid of.
    // Its text "failed" must not turn up in the preview.
    bool _attach(dom::Document* document, CErrorInfo*) override {
        setViewElement(CZoDomUtil::createElement(document, u"div", u"", u"failed"));
        return false;
    }
};

class FailingContentTemplate : public CZoPartTemplate {
public:
    // The same name as the library's content template, so the post list creates this part in its
    // place.
    CString getName() const override { return u"entry-content"; }
    CZoPart* createPart(CZoPart* parent) const override { return new FailingContentPart(this, parent); }
    bool isInsertable() const override { return true; }
    bool isCopyable() const override { return false; }
    bool isInlinePart() const override { return false; }
    bool isDesignable() const override { return false; }
    bool isTextPart() const override { return true; }
    bool isWordPressPart() const override { return true; }
};

TEST_F(PreviewTest, ContentPartThatFailsToAttachIsDetachedAndReleased) {
    engineer->registerPartTemplate(new FailingContentTemplate);  // found before the library's
    FailingContent::detached = FailingContent::destroyed = 0;
    addOnePost();
    ASSERT_TRUE(attachList(u"simple"));
    // A failed part is detached as well as destroyed, each exactly once, and it is not kept among
    // the children. The list's own attach still succeeds.
    EXPECT_EQ(FailingContent::detached, 1);
    EXPECT_EQ(FailingContent::destroyed, 1);
    EXPECT_TRUE(part->getChildParts().empty());
    // The entry is complete apart from its content: the footer follows the header directly.
    EXPECT_EQ(view(), "<div id=\"{id}\" class=\"mur-viewtype-simple mur-posttype-news\"><h3><a href=\"news/index.html\">T</a>"
                      "</h3><article><header><h4><a href=\"news/p1.html\">P1</a></h4></header><footer>2020年03月15日</footer>"
                      "</article></div>");
}

TEST_F(PreviewTest, WithoutAContentTemplateEntriesHaveNoContent) {
    // The fixture's engineer is destroyed here, so its pointer must be replaced at once. Only the
    // post list's template is registered afterwards, which leaves the lookup for the content part
    // with no result.
    CZoEngineer::destroyInstance();
    engineer = CZoEngineer::createInstance();  // no templates registered
    engineer->registerPartTemplate(new CZoPartTemplatePostList);
    addOnePost();
    ASSERT_TRUE(attachList(u"content"));
    // The cell for the content is still built, but stays empty.
    EXPECT_EQ(utf8(dom::serializeChildren(CZoDomUtil::getFirstChild(part->getViewElement(), u"dl"))),
              "<dt><a href=\"news/p1.html\">P1</a></dt><dd></dd>");
}

}  // namespace
