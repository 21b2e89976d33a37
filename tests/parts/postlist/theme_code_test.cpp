// The post list's theme code: which templates are read, which markers receive what
// and in which order, the display-filter grouping, the pagination block, the
// failures that leave the output as it was, and, with the real theme folder and
// php, that the code is valid PHP and the inserted values stay inert.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "host/ZoWordPressConverter.h"
#include "parts/common/ThemeCodeHelpers.h"
#include "parts/postlist/PostListThemeCode.h"
#include "parts/postlist/ZoPartPostList.h"
#include "plugin/src/templates/part_templates.h"
#include "support/PhpRunner.h"
#include "support/ThemeFolderScope.h"

namespace {

// "news" lists user posts; its category key sorts after "genre".
const char16_t* const CUSTOM = u"news";
// SetUp registers this as the category key of CUSTOM. A filter item without a taxonomy of its own
// is grouped under it, which is why the expected texts show "2015" under "topics", after the
// "genre" group.
const char16_t* const CUSTOM_KEY = u"topics";
const char16_t* const BLOG = u"post";

// The texts are borrowed pointers, not copies. A test that builds a value at run time has to keep
// its CString in a named variable until convert has returned. The view type is a plain int so that
// cases can pass numbers outside the six view types, such as 6 and -1.
struct Settings {
    const char16_t* postType = BLOG;
    int viewType = CZoPartPostList::VIEW_SIMPLE;
    const char16_t* title = u"お知らせ";
    int postsPerPage = 5;
    bool pagination = false;
    const char16_t* order = u"DESC";
    const char16_t* orderby = u"date";
    // Items are separated by commas, each written as value;taxonomy. An item without a ";" is a
    // bare value and goes to the post type's category key.
    const char16_t* filter = u"";
};

// Expected texts are narrow string literals and gtest prints std::string readably, so comparisons
// are made on UTF-8 bytes. The char16_t constants go through here too, by conversion to CString.
std::string utf8(const CString& s) { return s.toUtf8(); }

// Holds one attached part together with the site, document and error list it was attached with.
// Tests change the part through Settings and read the result of convert; the engine instance is
// shared by the whole process, so it is made anew for each test.
class PostListThemeCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance left by an earlier test is dropped first, so the post type is registered in
        // a new one and no other registrations can influence the result.
        CZoEngineer::destroyInstance();
        CZoEngineer::createInstance()->addUserPostType(CUSTOM, u"ニュース", CUSTOM_KEY);

        site.setWordPress(true);
        dom::Element* element = CZoDomUtil::addElement(&document, u"div");
        dom::Element* settings = CZoDomUtil::addElement(element, u"post-list");
        // The three attributes describe a blog list to attach. convert replaces all three settings
        // through apply, but the flag test calls the host's conversion before any apply has run.
        settings->setAttribute(u"post-type", BLOG);
        settings->setAttribute(u"view-type", u"full");
        settings->setAttribute(u"title", u"お知らせ");
        // The cast gives null if the template makes another kind of part. The assertion after it
        // then ends SetUp; gtest skips the test body but still runs TearDown.
        part = dynamic_cast<CZoPartPostList*>(partTemplate.createPart(nullptr));
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(part->attach(element, &document, &site, &errors));
        // The id takes the place of "@" in the expected texts. With an empty id, a marker replaced
        // by nothing would look the same as one filled correctly.
        ASSERT_FALSE(part->getPartId().IsEmpty());
    }
    void TearDown() override {
        // part is still null when SetUp stopped before creating it. The part is detached here,
        // while the document and the site are alive; as members they are destroyed only after
        // TearDown.
        if (part) {
            part->detach();
            part->release();
        }
        CZoEngineer::destroyInstance();
    }

    // Sets all eight values every time, so nothing from one case of a table carries over to the
    // next, although they share the same part.
    void apply(const Settings& s) {
        part->setPostType(s.postType);
        part->setViewType(s.viewType);
        part->setTitle(s.title);
        part->setPostsPerPage(s.postsPerPage);
        part->setPagination(s.pagination);
        part->setOrder(s.order);
        part->setOrderKey(s.orderby);
        part->setDisplayFilter(s.filter);
    }

    // What the part appends to an output that already holds before.
    std::string convert(const Settings& s, bool flag = false, const std::string& before = "") {
        // The returned text includes before at its front. A conversion that fails therefore shows
        // as a result equal to before, or as an empty string when before is left at its default.
        apply(s);
        CString out = CString::fromUtf8(before);
        std::map<CString, CString> values;
        part->wpConvert(out, flag, u"theme", values);
        return utf8(out);
    }

    // Read from the part at run time because the id is not a fixed text the tables could contain;
    // they write "@" and the tests put this value in its place.
    std::string id() const { return utf8(part->getPartId()); }

    CZoPartTemplatePostList partTemplate;
    dom::Document document;
    CZoSite site;
    CErrorInfo errors;
    // Not freed by a destructor: TearDown gives it back with detach and then release.
    CZoPartPostList* part = nullptr;
};

// A template set written into a fresh theme folder: file name → content.
using Files = std::map<std::string, std::string>;

void writeAll(const ThemeFolderScope& folder, const Files& files) {
    for (const auto& [name, content] : files) folder.write(name, content);
}

// ---------------------------------------------------------------- markers

// Every marker once in a row, then a second copy of some: the first occurrence is
// filled (the loop body's, inserted first), "post-type" and "category-key"
// everywhere. "more-entry.php" goes in as it is, its marker left for nobody.
const char* const MARKER_QUERY =
    "<#post-loop#>|<#id#>|<#view-type#>|<#post-list-class#>|<#post-type#>|<#category-key#>|<#area-title#>|"
    "<#posts-per-page#>|<#order#>|<#orderby#>|<#paged#>|<#category-value#>|<#pagenation#>|"
    "<#view-type#><#post-type#><#category-key#><#area-title#><#order#>";

// The loop body replaces its marker before the other markers are filled, so the id and the title
// land in the braces that come from "viewtype-date.php", and the query's own copies of both stay
// as text. The loop has no view type marker, so there the query's first one receives "date". The
// order marker brought in by "more-entry.php" stays because the order was filled before that block
// went in.
TEST_F(PostListThemeCodeTest, MarkersFilledInOrderFirstOccurrenceOnly) {
    const ThemeFolderScope folder("markers");
    writeAll(folder, {{"viewtype-date.php", "{<#id#> <#post-type#> <#area-title#>}"},
                      {"query-posts.php", MARKER_QUERY},
                      {"query-custom-posts.php", MARKER_QUERY},
                      {"tax-query-arg.php", "ARG"},
                      {"more-entry.php", "MORE<#order#>"}});
    struct Case {
        const char* label;
        const char16_t* postType;
        const char* expected;  // "@" stands for the part id
    };
    const Case cases[] = {
        {"blog: no post type or category key, the whole filter text escaped", BLOG,
         "{@ <#post-type#> A&amp;B &lt;i&gt;}|<#id#>|date| zo-wp-post-list|<#post-type#>|<#category-key#>|"
         "<#area-title#>|-3|A\\'SC|title|1|x;y,it\\'s|MORE<#order#>|"
         "<#view-type#><#post-type#><#category-key#><#area-title#><#order#>"},
        {"custom: post type and category key everywhere, no category value", CUSTOM,
         "{@ news A&amp;B &lt;i&gt;}|<#id#>|date| zo-wp-post-list|news|topics|"
         "<#area-title#>|-3|A\\'SC|title|1|<#category-value#>|MORE<#order#>|"
         "<#view-type#>newstopics<#area-title#><#order#>"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.postType = c.postType;
        s.viewType = CZoPartPostList::VIEW_DATE;
        // Values chosen so that the escaping shows. The title is escaped as HTML, giving A&amp;B
        // &lt;i&gt;, while the order and the filter are escaped for a single-quoted PHP literal,
        // so A'SC becomes A\'SC. The post count of -3 comes through without being clamped.
        s.title = u"A&B <i>";
        s.postsPerPage = -3;
        s.order = u"A'SC";
        s.orderby = u"title";
        s.filter = u"x;y,it's";
        std::string expected = c.expected;
        // Replaces the first "@" only. Every expected text in this table must contain one, since
        // std::string::replace throws when find has returned npos.
        expected.replace(expected.find('@'), 1, id());
        EXPECT_EQ(convert(s, false, "前のコード|"), "前のコード|" + expected) << c.label;
    }
}

TEST_F(PostListThemeCodeTest, ClassPageAndViewTypeValues) {
    const ThemeFolderScope folder("values");
    // With empty loop templates the output consists of these three values alone. The class value
    // begins with a space, so it can follow another class name directly inside an attribute.
    const char* const query = "<#view-type#>|<#post-list-class#>|<#paged#>";
    writeAll(folder, {{"viewtype-full-post.php", ""}, {"viewtype-full.php", ""}, {"viewtype-simple.php", ""},
                      {"viewtype-thumbnail.php", ""}, {"viewtype-date.php", ""}, {"viewtype-content.php", ""},
                      {"viewtype-title.php", ""}, {"query-posts.php", query}});
    struct Case {
        const char* label;
        // Written as bare numbers, so the table also pins which number stands for which view: 0
        // gives "full" and 5 gives "title".
        int viewType;
        bool classQuery;
        bool pagination;
        const char* expected;
    };
    // The two flags act separately: a class query empties the class value, and pagination turns
    // the page value from 1 into the variable $paged. The rows include both flags set, each one
    // alone, and neither.
    const Case cases[] = {
        {"full, class written, first page", 0, false, false, "full| zo-wp-post-list|1"},
        {"simple, no class, page variable", 1, true, true, "simple||$paged"},
        {"thumbnail", 2, false, true, "thumbnail| zo-wp-post-list|$paged"},
        {"date", 3, true, false, "date||1"},
        {"content", 4, false, false, "content| zo-wp-post-list|1"},
        {"title", 5, false, false, "title| zo-wp-post-list|1"},
    };
    for (const Case& c : cases) {
        // The site is shared by all rows and keeps the flag, so it is set for every row, false
        // included.
        site.setClassQuery(c.classQuery);
        Settings s;
        s.viewType = c.viewType;
        s.pagination = c.pagination;
        EXPECT_EQ(convert(s), c.expected) << c.label;
    }
}

TEST_F(PostListThemeCodeTest, LoopTemplateByViewTypeAndPostType) {
    const ThemeFolderScope folder("loops");
    const char* const loops[] = {"viewtype-full-post.php", "viewtype-full.php",    "viewtype-simple.php",
                                 "viewtype-thumbnail.php", "viewtype-date.php",    "viewtype-content.php",
                                 "viewtype-title.php"};
    // Each loop file contains its own name, so the output tells which file was read.
    for (const char* name : loops) folder.write(name, name);
    // "tax-query-arg.php" has to exist although this query has no taxonomy marker: a custom post
    // type's conversion fails without it, as the failure table below shows.
    writeAll(folder, {{"query-posts.php", "blog:<#post-loop#>"},
                      {"query-custom-posts.php", "custom:<#post-loop#>"},
                      {"tax-query-arg.php", ""}});
    struct Case {
        int viewType;
        const char16_t* postType;
        const char* expected;
    };
    // Only the full view picks its file by post type: the blog reads "viewtype-full-post.php", a
    // custom post type "viewtype-full.php". The title view is listed with both post types and
    // reads the same file for each.
    const Case cases[] = {
        {0, BLOG, "blog:viewtype-full-post.php"},   {0, CUSTOM, "custom:viewtype-full.php"},
        {1, BLOG, "blog:viewtype-simple.php"},      {2, CUSTOM, "custom:viewtype-thumbnail.php"},
        {3, BLOG, "blog:viewtype-date.php"},        {4, CUSTOM, "custom:viewtype-content.php"},
        {5, BLOG, "blog:viewtype-title.php"},       {5, CUSTOM, "custom:viewtype-title.php"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.viewType = c.viewType;
        s.postType = c.postType;
        EXPECT_EQ(convert(s), c.expected) << "view type " << c.viewType << ", " << utf8(c.postType);
    }
}

// ---------------------------------------------------------------- display filter

// "taxonomy:[value][value] ..." in the groups' own order.
std::string render(const DisplayFilterGroups& groups) {
    // Groups are compared as text so that a failure prints readably and the order of the groups
    // and their values counts. The first case below gives "genre:[event][news] topics:[2015] ". A
    // group without values would still show as its name and a colon, so it could not pass for a
    // missing one.
    std::string text;
    for (const auto& [taxonomy, values] : groups) {
        text += utf8(taxonomy) + ":";
        for (const CString& value : values) text += "[" + utf8(value) + "]";
        text += " ";
    }
    return text;
}

TEST(PostListDisplayFilterGrouping, GroupsByTaxonomyInCodeUnitOrder) {
    struct Case {
        const char* label;
        const char16_t* text;
        const char16_t* categoryKey;
        DisplayFilterGroups expected;
    };
    // The text is split at commas and each item at its first ";", so "a;b;c" is the value "a" in
    // the taxonomy "b;c". An item such as "a;" has a separator but no taxonomy; it is dropped, not
    // treated as a bare value. Sorting goes by code unit: "T" (0x54) comes before "t" (0x74), and
    // "B", "b" and "あ" follow one another for the same reason.
    const Case cases[] = {
        {"set order, not input order; bare value to the category key", u"news;genre,event;genre,2015", u"topics",
         {{u"genre", {u"event", u"news"}}, {u"topics", {u"2015"}}}},
        {"a duplicate held once", u"a;tax,a;tax", u"topics", {{u"tax", {u"a"}}}},
        {"empty value, empty taxonomy, empty items ignored", u";tax,a;,  ,,;", u"topics", {}},
        {"items and both sides trimmed", u"  a ; tax  ,\tb\t", u"topics", {{u"tax", {u"a"}}, {u"topics", {u"b"}}}},
        {"split at the first ';' only", u"a;b;c", u"topics", {{u"b;c", {u"a"}}}},
        {"code-unit order: capitals first, then small letters, then kana", u"b;t,あ;t,B;t,a;T", u"topics",
         {{u"T", {u"a"}}, {u"t", {u"B", u"b", u"あ"}}}},
        {"bare value without a category key ignored", u"x,y;tax", u"", {{u"tax", {u"y"}}}},
        {"empty text", u"", u"topics", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render(groupDisplayFilter(c.text, c.categoryKey)), render(c.expected)) << c.label;
    }
}

// Sealing hides every "<#" of a value from later searches, and unsealing the
// finished text gives back exactly what was sealed, the private-use units and lone
// seals of the text around it included (long texts, so that the seal is looked for
// by the byte search).
TEST(ThemeCodeSealing, UnsealGivesBackWhatWasSealed) {
    // So small a set makes marker starts and seal units turn up often, side by side and in any
    // order. U+00E0 is there for the byte search: it has the two bytes of U+E000 the other way
    // round. In little-endian memory "a" and U+00E0 lie as 61 00 E0 00, which contains 00 E0, the
    // bytes of U+E000, at an odd offset. That is not a seal and must not be taken for one.
    const char16_t units[] = {u'\uE000', u'\uE001', u'\uE002', u'<', u'#', u'a', u'\u00E0'};
    // A fixed seed gives the same texts on each run with the same standard library, so the round
    // number in a failure message is enough to find the text again.
    std::mt19937 random(2412);
    auto randomText = [&](std::size_t most) {
        // Both ends of the range can be drawn, so the lengths run from 0 to 90 and empty texts are
        // possible too.
        std::u16string text(std::uniform_int_distribution<std::size_t>(0, most)(random), u'a');
        for (char16_t& unit : text) unit = units[random() % std::size(units)];
        return text;
    };
    // The checks inside are assertions, so the first bad round ends the test instead of up to 2000
    // rounds reporting the same fault.
    for (int round = 0; round < 2000; ++round) {
        const std::u16string value = randomText(90);
        const CString sealedValue = ThemeCode::sealed(CString(value));
        ASSERT_EQ(sealedValue.str().find(u"<#"), std::u16string::npos) << "round " << round;
        CString text = sealedValue;
        ThemeCode::unseal(text);
        ASSERT_EQ(text.str(), value) << "round " << round;
    }
    // What unseal leaves as it is: a seal not followed by one of its two units.
    CString loose(std::u16string(40, u'a') + u"\uE000x\uE000");
    // One seal is followed by an ordinary letter and the other is the last unit of the text, where
    // there is no following unit to look at. The forty letters in front make the text long enough
    // for the byte search.
    ThemeCode::unseal(loose);
    EXPECT_EQ(loose.str(), std::u16string(40, u'a') + u"\uE000x\uE000");
}

TEST_F(PostListThemeCodeTest, TaxonomyClausesOneCopyPerTaxonomy) {
    struct Case {
        const char* label;
        const char* query;
        const char* clause;  // null: "tax-query.php" missing
        const char* argument;
        const char16_t* filter;
        const char* expected;
    };
    // Key and value stand twice each, so that filling a marker once and filling it everywhere give
    // different texts. For "genre" the copy becomes [genre=event,news/genre/<#category-value#>]:
    // both keys are filled but only the first value.
    const char* const clause = "[<#category-key#>=<#category-value#>/<#category-key#>/<#category-value#>]";
    const char* const argument = "(<#category-key#>:<#category-value#>:<#category-value#>)";
    // The argument copies depend on the clause copies. Without a clause marker in the query, or
    // without a category key in the clause template, the argument marker is replaced by nothing.
    // Without a category value in the clause template, the argument copies are still written, but
    // their value markers stay unfilled.
    const Case cases[] = {
        {"clause: key everywhere, values once; argument: both everywhere", "T<#tax-query#>A<#tax-query-arg#>E", clause,
         argument, u"news;genre,event;genre,2015",
         "T[genre=event,news/genre/<#category-value#>][topics=2015/topics/<#category-value#>]"
         "A(genre:event,news:event,news)(topics:2015:2015)E"},
        {"taxonomy and values escaped for a single-quoted literal", "T<#tax-query#>A<#tax-query-arg#>E", clause,
         argument, u"it's;a\\b", "T[a\\\\b=it\\'s/a\\\\b/<#category-value#>]A(a\\\\b:it\\'s:it\\'s)E"},
        {"empty filter: both markers vanish", "T<#tax-query#>A<#tax-query-arg#>E", clause, argument, u"", "TAE"},
        {"clause without a category key: no copies", "T<#tax-query#>A<#tax-query-arg#>E", "[<#category-value#>]",
         argument, u"a;tax", "TAE"},
        {"clause without a category value: neither copy gets the values", "T<#tax-query#>A<#tax-query-arg#>E",
         "[<#category-key#>]", argument, u"a;tax,b",
         "T[tax][topics]A(tax:<#category-value#>:<#category-value#>)(topics:<#category-value#>:<#category-value#>)E"},
        {"no clause marker: clause template not needed, argument empty", "T A<#tax-query-arg#>E", nullptr, argument,
         u"a;tax", "T AE"},
        {"only the first of each marker", "<#tax-query#><#tax-query#>|<#tax-query-arg#><#tax-query-arg#>",
         "[<#category-key#>]", "(<#category-key#>)", u"a;tax", "[tax]<#tax-query#>|(tax)<#tax-query-arg#>"},
    };
    for (const Case& c : cases) {
        // A new folder for each case. In a shared one, the case without a clause template would
        // find the "tax-query.php" written by the case before it.
        const ThemeFolderScope folder("tax");
        writeAll(folder, {{"viewtype-simple.php", ""}, {"query-custom-posts.php", c.query}, {"tax-query-arg.php", c.argument}});
        if (c.clause) folder.write("tax-query.php", c.clause);
        Settings s;
        s.postType = CUSTOM;
        s.filter = c.filter;
        EXPECT_EQ(convert(s), c.expected) << c.label;
    }
}

// ---------------------------------------------------------------- pagination

TEST_F(PostListThemeCodeTest, PaginationLinksFollowOrderAndLabelsFollowOrderKey) {
    // Two separate choices are tested. The links depend on the order: exactly "ASC" puts
    // previous_posts_link on the left, and anything else, "asc" and the empty text included, puts
    // next_posts_link there. The labels depend on the order key: an empty key or exactly "date"
    // gives the older and newer labels, while any other key, "Date" included, gives the before and
    // after labels.
    const ThemeFolderScope folder("pages");
    // The query has its block marker twice and the pagination template its left link twice, which
    // shows that only the first of each is filled. The left link marker in "more-entry.php" stays
    // as text, because without pagination nothing fills the links.
    writeAll(folder, {{"viewtype-simple.php", ""},
                      {"query-posts.php", "P<#pagenation#>|<#pagenation#>"},
                      {"pagenation.php",
                       "<#left-link#>(<#left-link-label#>) <#right-link#>(<#right-link-label#>) <#left-link#>"},
                      {"more-entry.php", "MORE <#left-link#>"}});
    struct Case {
        const char16_t* order;
        const char16_t* orderby;
        bool pagination;
        const char* expected;
    };
    const Case cases[] = {
        {u"ASC", u"", true, "Pprevious_posts_link(古い記事) next_posts_link(新しい記事) <#left-link#>|<#pagenation#>"},
        {u"ASC", u"date", true, "Pprevious_posts_link(古い記事) next_posts_link(新しい記事) <#left-link#>|<#pagenation#>"},
        {u"DESC", u"date", true, "Pnext_posts_link(古い記事) previous_posts_link(新しい記事) <#left-link#>|<#pagenation#>"},
        {u"asc", u"", true, "Pnext_posts_link(古い記事) previous_posts_link(新しい記事) <#left-link#>|<#pagenation#>"},
        {u"", u"title", true, "Pnext_posts_link(前の記事) previous_posts_link(後の記事) <#left-link#>|<#pagenation#>"},
        {u"ASC", u"comment_count", true, "Pprevious_posts_link(前の記事) next_posts_link(後の記事) <#left-link#>|<#pagenation#>"},
        {u"ASC", u"Date", true, "Pprevious_posts_link(前の記事) next_posts_link(後の記事) <#left-link#>|<#pagenation#>"},
        {u"ASC", u"", false, "PMORE <#left-link#>|<#pagenation#>"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.order = c.order;
        s.orderby = c.orderby;
        s.pagination = c.pagination;
        EXPECT_EQ(convert(s), c.expected) << "order '" << utf8(c.order) << "', orderby '" << utf8(c.orderby)
                                          << "', pagination " << c.pagination;
    }
}

// ---------------------------------------------------------------- failures

// A template set with which every conversion succeeds; each case takes one file
// away (or breaks a setting) and expects the output untouched.
const Files FULL_SET = {
    {"viewtype-full-post.php", "L"},      {"viewtype-full.php", "L"},    {"viewtype-simple.php", "L"},
    {"viewtype-thumbnail.php", "L"},      {"viewtype-date.php", "L"},    {"viewtype-content.php", "L"},
    {"viewtype-title.php", "L"},          {"query-posts.php", "<#post-loop#><#id#><#pagenation#>"},
    {"query-custom-posts.php", "<#post-loop#><#id#><#tax-query#><#tax-query-arg#><#pagenation#>"},
    {"tax-query.php", "<#category-key#>"}, {"tax-query-arg.php", "<#category-key#>"},
    {"pagenation.php", "<#left-link#>"},  {"more-entry.php", "M"},
};

// The last-step cases matter most: the loop and the query have been put together by then, and
// still nothing of them may reach the output.
TEST_F(PostListThemeCodeTest, EachFailureLeavesOutputUnchanged) {
    struct Case {
        const char* label;
        const char* missing;  // null: none
        const char16_t* postType;
        int viewType;
        bool pagination;
        const char* customQuery;  // null: the full set's
    };
    // The argument template is required for a custom post type even when the query has no marker
    // for it, which the case with its own query proves. The clause template is needed only when
    // its marker is there; the table of optional files further down shows that side.
    const Case cases[] = {
        {"unknown post type", nullptr, u"nothing", 1, false, nullptr},
        {"view type past the six", nullptr, BLOG, 6, false, nullptr},
        {"negative view type", nullptr, CUSTOM, -1, false, nullptr},
        {"blog full loop", "viewtype-full-post.php", BLOG, 0, false, nullptr},
        {"custom full loop", "viewtype-full.php", CUSTOM, 0, false, nullptr},
        {"title loop", "viewtype-title.php", CUSTOM, 5, false, nullptr},
        {"blog query", "query-posts.php", BLOG, 1, false, nullptr},
        {"custom query", "query-custom-posts.php", CUSTOM, 1, false, nullptr},
        {"argument template", "tax-query-arg.php", CUSTOM, 1, false, nullptr},
        {"argument template, query without taxonomy markers", "tax-query-arg.php", CUSTOM, 1, false, "<#post-loop#>"},
        {"clause template", "tax-query.php", CUSTOM, 1, false, nullptr},
        {"pagination template, blog, last step", "pagenation.php", BLOG, 1, true, nullptr},
        {"pagination template, custom, last step", "pagenation.php", CUSTOM, 1, true, nullptr},
        {"more template, blog, last step", "more-entry.php", BLOG, 1, false, nullptr},
        {"more template, custom, last step", "more-entry.php", CUSTOM, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        const ThemeFolderScope folder("fail");
        // A copy, since FULL_SET is shared by two tests and each case removes or replaces entries.
        Files files = FULL_SET;
        if (c.missing) files.erase(c.missing);
        if (c.customQuery) files["query-custom-posts.php"] = c.customQuery;
        writeAll(folder, files);
        Settings s;
        s.postType = c.postType;
        s.viewType = c.viewType;
        s.pagination = c.pagination;
        // One value in one taxonomy, so that the clause and the argument have a group to write for
        // the custom post type.
        s.filter = u"a;tax";
        EXPECT_EQ(convert(s, false, "前のコード"), "前のコード") << c.label;
    }
}

// In the content area of a single post's or an archive's template the list shows
// WordPress's main query through the entry or archive template; its navigation
// block only with pagination (the page's template flag). A missing file leaves
// the output as it was.
TEST_F(PostListThemeCodeTest, ContentAreaUsesTheEntryOrArchiveTemplate) {
    // The post type marker stands twice and is filled both times. The id marker inside
    // "entry-pagenation.php" stays as text, so the id is filled before the navigation block goes
    // in. The view type marker stays as well, as this path does not fill it.
    const Files files = {{"content-entry.php", "E<#id#>|<#post-type#>|<#post-list-class#>|<#pagenation#>|<#post-type#>|<#view-type#>"},
                         {"content-archive.php", "A<#id#>|<#post-type#>|<#post-list-class#>|<#pagenation#>"},
                         {"entry-pagenation.php", "EN<#id#>"},
                         {"archive-pagenation.php", "AN"}};
    struct Case {
        const char* label;
        bool archive;
        bool isTemplate;
        bool classQuery;
        const char* missing;  // null: none
        const char* expected;  // "@" stands for the part id; empty: nothing appended
    };
    // The template flag alone decides about the navigation file: with it a missing file makes the
    // whole conversion fail, without it the file is not asked for and the marker becomes empty. As
    // elsewhere, a class query empties the class value.
    const Case cases[] = {
        {"entry template", false, true, false, nullptr, "E@|news| zo-wp-post-list|EN<#id#>|news|<#view-type#>"},
        {"concrete entry, class query on", false, false, true, nullptr, "E@|news|||news|<#view-type#>"},
        {"archive template", true, true, false, nullptr, "A@|news| zo-wp-post-list|AN"},
        {"concrete archive needs no navigation file", true, false, false, "archive-pagenation.php", "A@|news| zo-wp-post-list|"},
        {"entry template without its navigation", false, true, false, "entry-pagenation.php", ""},
        {"archive without its template", true, false, false, "content-archive.php", ""},
    };
    for (const Case& c : cases) {
        const ThemeFolderScope folder("content");
        Files present = files;
        if (c.missing) present.erase(c.missing);
        writeAll(folder, present);
        // Each case has its own site, so no page or flag of the case before remains. The fixture's
        // part and site are not used here; only its part template and error list are.
        CZoSite contentSite;
        contentSite.setWordPress(true);
        contentSite.setClassQuery(c.classQuery);
        std::unique_ptr<CZoPage> made;
        if (c.archive) made = std::make_unique<CZoArchive>(); else made = std::make_unique<CZoPost>();
        made->setPostType(u"news");
        made->setTemplate(c.isTemplate);
        // Ownership moves to the site, so the page is reached through the returned pointer from
        // here on. Its post type and template flag were set before the move.
        CZoPage* page = contentSite.addPage(std::move(made));
        contentSite.setCurrentPage(page);
        dom::Document contentDocument;
        // Unlike the fixture's element, this one is named "content" and has no settings child. The
        // "news" in the expected texts can come only from the current page's post type.
        dom::Element* element = CZoDomUtil::addElement(&contentDocument, u"content");
        CZoPartPostList* content = dynamic_cast<CZoPartPostList*>(partTemplate.createPart(nullptr));
        ASSERT_TRUE(content->attach(element, &contentDocument, &contentSite, &errors)) << c.label;
        CString out = u"前|";
        std::map<CString, CString> values;
        content->wpConvert(out, false, u"theme", values);
        std::string expected = c.expected;
        // An empty expected text has no "@", and replacing at npos would throw.
        if (!expected.empty()) expected.replace(expected.find('@'), 1, utf8(content->getPartId()));
        EXPECT_EQ(utf8(out), "前|" + expected) << c.label;
        // TearDown looks after the fixture's part only, so this one is given back here, before the
        // document and the site it is attached to go out of scope at the end of the round.
        content->detach();
        content->release();
    }
}

// The same files are not needed when no step asks for them.
TEST_F(PostListThemeCodeTest, FilesNotAskedForMayBeMissing) {
    struct Case {
        const char* label;
        std::vector<const char*> missing;
        const char16_t* postType;
        bool pagination;
        const char* customQuery;  // null: the full set's
        const char* expected;     // "@" stands for the part id
    };
    // With the full set, a custom post type gives "L", the id, "tax" from the clause, "tax" from
    // the argument, then "M". With pagination on, "M" gives way to the left link, which is
    // next_posts_link because the default order is "DESC". Without a clause marker the argument is
    // empty, so only "LM" remains.
    const Case cases[] = {
        {"blog needs no taxonomy templates", {"tax-query.php", "tax-query-arg.php", "pagenation.php"}, BLOG, false,
         nullptr, "L@M"},
        {"pagination off needs no pagination template", {"pagenation.php"}, CUSTOM, false, nullptr, "L@taxtaxM"},
        {"pagination on needs no more template", {"more-entry.php"}, CUSTOM, true, nullptr,
         "L@taxtaxnext_posts_link"},
        {"no clause marker, no clause template", {"tax-query.php", "pagenation.php"}, CUSTOM, false,
         "<#post-loop#><#tax-query-arg#><#pagenation#>", "LM"},
        {"no block marker, no block templates", {"pagenation.php", "more-entry.php"}, CUSTOM, true, "<#post-loop#>",
         "L"},
    };
    for (const Case& c : cases) {
        const ThemeFolderScope folder("optional");
        Files files = FULL_SET;
        for (const char* name : c.missing) files.erase(name);
        if (c.customQuery) files["query-custom-posts.php"] = c.customQuery;
        writeAll(folder, files);
        Settings s;
        s.postType = c.postType;
        s.pagination = c.pagination;
        s.filter = u"a;tax";
        std::string expected = c.expected;
        // Two of the expected texts have no id in them because their queries have no id marker,
        // hence the check before replacing.
        if (const auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, id());
        EXPECT_EQ(convert(s, false, "前|"), "前|" + expected) << c.label;
    }
}

TEST_F(PostListThemeCodeTest, FlagGivesTheHostConversionAndReadsNoTemplate) {
    const ThemeFolderScope folder("flag");
    writeAll(folder, FULL_SET);
    CString hostConversion = u"前|";
    std::map<CString, CString> values;
    // The qualified name bypasses the part's own override and calls the base class directly,
    // giving the text that the flag has to reproduce.
    part->CZoPart::wpConvert(hostConversion, true, u"theme", values);
    // The starting text is two units long, so the result must have grown. Otherwise the comparison
    // below would also hold if neither conversion wrote anything.
    ASSERT_GT(hostConversion.GetLength(), 2) << "the host's conversion writes the part's view";
    // The unknown post type makes the theme conversion fail, but with the flag set it makes no
    // difference: all three give the host's text.
    for (const char16_t* postType : {BLOG, CUSTOM, u"nothing"}) {
        Settings s;
        s.postType = postType;
        EXPECT_EQ(convert(s, true, "前|"), utf8(hostConversion)) << utf8(postType);
    }
}

// ---------------------------------------------------------------- php

std::optional<PhpRunner> phpOrSkip() { return PhpRunner::find(); }

// Gives the same text as PHP's bin2hex, two lowercase digits a byte, so values with line breaks or
// quotes fit on one line and compare exactly. The loop reads unsigned bytes: with a signed char, a
// byte such as 0xE3 would be negative and index outside the digits.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Generates with the real theme folder.
class PostListRealThemeTest : public PostListThemeCodeTest {
protected:
    void SetUp() override {
        PostListThemeCodeTest::SetUp();
        // The theme folder is a setting of the converter class, not of an object, so it would
        // outlive the test; the old value is kept for TearDown. An assertion that fails in the
        // base SetUp returns only from that function, so this line still runs and TearDown has a
        // proper value to restore.
        previousFolder = CZoWordPressConverter::getThemeFolder();
        CZoWordPressConverter::setThemeFolder(CString::fromUtf8(ZOWP_THEME_DIR));
    }
    void TearDown() override {
        CZoWordPressConverter::setThemeFolder(previousFolder);
        PostListThemeCodeTest::TearDown();
    }
    CString previousFolder;
};

TEST_F(PostListRealThemeTest, EveryCombinationIsValidPhp) {
    const std::optional<PhpRunner> php = phpOrSkip();
    if (!php) GTEST_SKIP() << "php not found";
    struct Filter {
        const char16_t* postType;
        const char16_t* text;
    };
    const Filter filters[] = {{BLOG, u""}, {BLOG, u"お知らせ,news;post_tag"}, {CUSTOM, u""},
                              {CUSTOM, u"news;genre,event;genre,2015"}};
    for (int viewType = 0; viewType < 6; ++viewType) {
        for (const Filter& f : filters) {
            for (bool pagination : {false, true}) {
                Settings s;
                s.postType = f.postType;
                s.viewType = viewType;
                s.filter = f.text;
                s.pagination = pagination;
                // Tied to pagination to use both orders without another loop. The test already
                // starts php for 6 view types, 4 filters and 2 pagination settings, 48 times in
                // all.
                s.order = pagination ? u"ASC" : u"DESC";
                const std::string label = "view type " + std::to_string(viewType) + ", " + utf8(f.postType) +
                                          ", filter '" + utf8(f.text) + "', pagination " + std::to_string(pagination);
                const std::string code = convert(s);
                // A failed conversion gives an empty text here, and php accepts an empty file as
                // valid, so the lint alone would not notice it.
                ASSERT_FALSE(code.empty()) << label;
                // This holds because none of the filter texts above contains "<#". The hostile
                // values below do contain it, so the test that uses them leaves this check out.
                EXPECT_EQ(code.find("<#"), std::string::npos) << label << ": a marker left unfilled";
                const PhpRunner::Result lint = php->lint(code);
                EXPECT_EQ(lint.status, 0) << label << ":\n" << lint.output;
            }
        }
    }
}

// Texts that would break out of a literal or the markup if they were inserted raw.
struct Hostile {
    const char* label;
    const char* text;  // no "," or ";", no white space at either end: usable as a filter item too
};
// The two backslash cases catch incomplete escaping. If the trailing backslash were copied as it
// is, it would escape the closing quote of the literal. If only the quote in a\'b were escaped,
// the result a\\'b would read as one backslash followed by the end of the literal. The last entry
// has seal units and "<#" side by side, so that sealing is tried on text that already looks
// sealed.
const Hostile HOSTILE[] = {
    {"single quote", "it's"},
    {"trailing backslash", "C:\\dir\\"},
    {"backslash before a quote", "a\\'b"},
    {"closing tag", "x ?> <?php echo 1 ?>"},
    {"script", "<script>alert(\"x\")</script>"},
    {"line breaks", "one\ntwo\r\nthree"},
    {"ampersand and kana", "R&D お知らせ"},
    // Marker text typed by the user must stay text, not receive a later block.
    {"marker text", "<#category-value#><#tax-query#><#tax-query-arg#><#pagenation#>"},
    {"private-use characters", "\xEE\x80\x80\xEE\x80\x82<#\xEE\x80\x81"},
};

TEST_F(PostListRealThemeTest, HostileValuesStillGiveValidPhp) {
    const std::optional<PhpRunner> php = phpOrSkip();
    if (!php) GTEST_SKIP() << "php not found";
    for (const Hostile& h : HOSTILE) {
        const CString text = CString::fromUtf8(h.text);
        for (const char16_t* postType : {BLOG, CUSTOM}) {
            for (bool pagination : {false, true}) {
                Settings s;
                s.postType = postType;
                // The full view is the one whose loop file differs between the blog and a custom
                // post type, so both files are covered.
                s.viewType = CZoPartPostList::VIEW_FULL;
                s.pagination = pagination;
                s.title = text;
                s.order = text;
                s.orderby = text;
                const CString filter = text + u";" + text + u"," + text;
                // The text appears three times: as a value, as that value's taxonomy, and as a
                // bare value for the category key. The named CString keeps the characters alive
                // while the settings point at them.
                s.filter = filter;
                const std::string label = std::string(h.label) + ", " + utf8(postType) + ", pagination " +
                                          std::to_string(pagination);
                const std::string code = convert(s);
                ASSERT_FALSE(code.empty()) << label;
                // Checks the syntax only. Whether php also reads back the same values is tested by
                // the two tests that run the code.
                const PhpRunner::Result lint = php->lint(code);
                EXPECT_EQ(lint.status, 0) << label << ":\n" << lint.output;
            }
        }
    }
}

// A template set whose markers stand where the real ones do (literals for order,
// order key, filter and taxonomies; markup for the title), printing what php makes
// of each, hex-encoded, one per line.
const char* const ECHO_TITLE =
    "ob_start(); ?><#area-title#><?php $title = ob_get_clean();\n"
    "echo bin2hex(html_entity_decode($title, ENT_QUOTES | ENT_HTML5, 'UTF-8')), \"\\n\",\n"
    "    strpbrk($title, \"<>\\\"'\") === false ? 'inert' : 'raw', \"\\n\";\n";
// The loop and argument templates are empty but must exist for the conversion to succeed. Each
// clause copy adds one entry to $tax, and a PHP array keeps the order of insertion, so the printed
// lines show the order in which the taxonomies were written. The title is inert when its escaped
// form has no angle bracket and no quote left.
const Files ECHO_SET = {
    {"viewtype-full-post.php", ""},
    {"viewtype-full.php", ""},
    {"query-posts.php", std::string("<?php\n$order = '<#order#>';\n$orderby = '<#orderby#>';\n"
                                    "$filter = '<#category-value#>';\n") +
                            ECHO_TITLE +
                            "echo bin2hex($order), \"\\n\", bin2hex($orderby), \"\\n\", bin2hex($filter), \"\\n\";\n"},
    {"query-custom-posts.php", std::string("<?php\n$order = '<#order#>';\n$orderby = '<#orderby#>';\n$tax = array();\n"
                                           "<#tax-query#>\n") +
                                   ECHO_TITLE +
                                   "echo bin2hex($order), \"\\n\", bin2hex($orderby), \"\\n\";\n"
                                   "foreach ($tax as $k => $v) echo bin2hex($k), '=', bin2hex($v), \"\\n\";\n"},
    {"tax-query.php", "$tax['<#category-key#>'] = '<#category-value#>';\n"},
    {"tax-query-arg.php", ""},
};

// The line break that ends the output does not produce an empty last entry, so the expected lists
// need none. An empty output gives an empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(PostListThemeCodeTest, HostileValuesReadBackExactlyUnderPhp) {
    const std::optional<PhpRunner> php = phpOrSkip();
    if (!php) GTEST_SKIP() << "php not found";
    const ThemeFolderScope folder("echo");
    writeAll(folder, ECHO_SET);
    for (const Hostile& h : HOSTILE) {
        const std::string text = h.text;
        const CString wide = CString::fromUtf8(text);
        Settings s;
        s.viewType = CZoPartPostList::VIEW_FULL;
        s.title = wide;
        s.order = wide;
        s.orderby = wide;

        // The blog takes the whole filter text, separators and all; a custom post type
        // one taxonomy named like the value and the category key for the bare item.
        const CString filter = wide + u";" + wide + u"," + wide + u", ,";
        // The blank items at the end of the filter separate the two paths: the blog prints them
        // back as part of the whole text, while the grouping for a custom post type drops them.
        s.filter = filter;
        std::vector<std::string> taxonomies = {hex(text) + "=" + hex(text), hex(utf8(CUSTOM_KEY)) + "=" + hex(text)};
        // Groups come in code-unit order. Comparing UTF-8 bytes gives the same answer here, as no
        // hostile text begins with the "t" of "topics" and the first characters decide. The
        // closing tag text, beginning with "x", and the private-use text sort after "topics" and
        // are swapped; the others stay in front.
        if (utf8(CUSTOM_KEY) < text) std::swap(taxonomies[0], taxonomies[1]);
        struct Run {
            const char16_t* postType;
            std::vector<std::string> expected;  // title decoded, title inert, order, order key, filter
        };
        const Run runs[] = {
            {BLOG, {hex(text), "inert", hex(text), hex(text), hex(utf8(filter))}},
            {CUSTOM, {hex(text), "inert", hex(text), hex(text), taxonomies[0], taxonomies[1]}},
        };
        for (const Run& run : runs) {
            s.postType = run.postType;
            // Runs the generated code itself, as the echo templates already print every value.
            const PhpRunner::Result result = php->execute(convert(s));
            EXPECT_EQ(lines(result.output), run.expected) << h.label << ", " << utf8(run.postType) << ":\n" << result.output;
        }
    }
}

// The real templates rendered against the WordPress stand-ins of the theme check:
// the query receives the order key, the taxonomies and their terms exactly as set,
// and the heading shows the title as HTML text.
class TempFiles {
public:
    TempFiles() {
        // The counter keeps the folders of one run apart, and the object's address makes it less
        // likely that test processes running at the same time share a name.
        static int counter = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("zowp-render-" + std::to_string(counter++) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_dir);
    }
    // The destructor removes the folder, so a copy going out of scope would delete it while the
    // original is still in use.
    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;
    ~TempFiles() {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::string write(const std::string& name, const std::string& content) const {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out. An existing file is overwritten. Binary mode keeps the
        // line breaks of the text unchanged on every platform.
        std::ofstream(m_dir / name, std::ios::binary) << content;
        return (m_dir / name).generic_string();
    }

private:
    std::filesystem::path m_dir;
};

// In a single-quoted PHP literal only the backslash and the quote need escaping: it's becomes
// 'it\'s'.
std::string phpLiteral(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

// Prints, hex-encoded, one per line: the order key, the order, each taxonomy clause
// as taxonomy=terms, the heading's text decoded, and whether it held raw markup.
std::string renderReport(const std::string& fragment, const std::string& scenario) {
    return "<?php\n$argv = array('wp_stubs.php', " + phpLiteral(fragment) + ", " + phpLiteral(scenario) +
           ");\nob_start();\ninclude " + phpLiteral(std::string(ZOWP_SOURCE_DIR) + "/tests/theme/wp_stubs.php") +
           ";\n$log = json_decode(ob_get_clean(), true);\n"
           "$args = $log['queries'][0];\n"
           "echo bin2hex($args['orderby']), \"\\n\", $args['order'], \"\\n\";\n"
           "foreach ($args['tax_query'] ?? array() as $key => $clause) {\n"
           "    if ('relation' === $key) continue;\n"
           "    echo bin2hex($clause['taxonomy']), '=', bin2hex(implode(',', $clause['terms'])), \"\\n\";\n"
           "}\n"
           "preg_match('~<h3><a [^>]*>(.*?)</a></h3>~s', $log['html'], $m);\n"
           "echo bin2hex(html_entity_decode($m[1], ENT_QUOTES | ENT_HTML5, 'UTF-8')), \"\\n\",\n"
           "    strpbrk($m[1], \"<>\\\"'\") === false ? 'inert' : 'raw', \"\\n\";\n";
}

TEST_F(PostListRealThemeTest, HostileValuesReachTheQueryAndTheHeadingIntact) {
    const std::optional<PhpRunner> php = phpOrSkip();
    if (!php) GTEST_SKIP() << "php not found";
    const TempFiles files;
    // No posts are needed: the arguments of the query and the heading are all that the report
    // reads.
    const std::string scenario =
        files.write("scenario.json", R"({"posts": [], "max_num_pages": 1, "query_vars": {}, "global_paged": 1})");
    for (const Hostile& h : HOSTILE) {
        const std::string text = h.text;
        const CString wide = CString::fromUtf8(text);
        const CString filter = wide + u";" + wide + u"," + wide + u", ,";
        // The blog's bare item belongs to "category", a custom post type's to its key;
        // the blog keeps the filter's order, the custom clauses come in code-unit order.
        std::vector<std::string> custom = {hex(text) + "=" + hex(text), hex(utf8(CUSTOM_KEY)) + "=" + hex(text)};
        // Only the custom post type's list is sorted, so only this one may need the swap.
        if (utf8(CUSTOM_KEY) < text) std::swap(custom[0], custom[1]);
        struct Run {
            const char16_t* postType;
            std::vector<std::string> expected;
        };
        // The entries follow the order in which renderReport prints. The order was set to the
        // hostile text too, yet the query receives "DESC". The blank items at the end of the
        // filter add no clause for either post type.
        const Run runs[] = {
            {BLOG, {hex(text), "DESC", hex(text) + "=" + hex(text), hex("category") + "=" + hex(text), hex(text), "inert"}},
            {CUSTOM, {hex(text), "DESC", custom[0], custom[1], hex(text), "inert"}},
        };
        for (const Run& run : runs) {
            // Both settings are held against the same expected list, so pagination must not change
            // the order, the taxonomy clauses or the heading.
            for (bool pagination : {false, true}) {
                Settings s;
                s.postType = run.postType;
                s.viewType = CZoPartPostList::VIEW_TITLE;
                s.pagination = pagination;
                s.title = wide;
                s.order = wide;
                s.orderby = wide;
                s.filter = filter;
                // The same file is overwritten in each round, and it is written before php starts
                // and includes it.
                const std::string fragment = files.write("fragment.php", convert(s));
                const PhpRunner::Result result = php->execute(renderReport(fragment, scenario));
                EXPECT_EQ(lines(result.output), run.expected)
                    << h.label << ", " << utf8(run.postType) << ", pagination " << pagination << ":\n" << result.output;
            }
        }
    }
}

}  // namespace
