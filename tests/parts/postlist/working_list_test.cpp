// The working list of the site form: list page and hidden pages taken off, the
// display filter, and the order of the post list's merge sort, ties included.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "host/ZoPageList.h"
#include "parts/postlist/PostListMergeSort.h"
#include "parts/postlist/PostListWorkingList.h"

namespace {

// Posts named by a label ("a1"): the title is the part before the digit, so equal
// titles stay distinguishable in the resulting order.
class Posts {
public:
    CZoPost* add(const std::string& label, std::int64_t date = 0, bool hidden = false) {
        auto post = std::make_unique<CZoPost>();
        post->setHtmlFileName(CString::fromUtf8(label));
        post->setTitle(CString::fromUtf8(label.substr(0, label.find_first_of("0123456789"))));
        post->setDate(date);
        post->setHidden(hidden);
        m_posts.push_back(std::move(post));
        return m_posts.back().get();
    }
    CZoPage* addPage(const std::string& label) {
        m_pages.push_back(std::make_unique<CZoPage>());
        m_pages.back()->setHtmlFileName(CString::fromUtf8(label));
        return m_pages.back().get();
    }

private:
    std::vector<std::unique_ptr<CZoPost>> m_posts;
    std::vector<std::unique_ptr<CZoPage>> m_pages;
};

std::string labels(const std::vector<CZoPage*>& pages) {
    std::string out;
    for (const CZoPage* p : pages) out += (out.empty() ? "" : " ") + p->getHtmlFileName().toUtf8();
    return out;
}

// The pages a list of the given pages (after a list page) shows.
std::vector<CZoPage*> shown(const std::vector<CZoPage*>& pages, const std::vector<FilterRow>& filters,
                            const CString& orderKey = u"", const CString& order = u"", int perPage = 0) {
    CZoPage listPage;
    CZoPageList list;
    list.addPage(&listPage);
    for (CZoPage* page : pages) list.addPage(page);
    return selectShownPages(buildWorkingList(&list), filters, orderKey, order, perPage);
}

TEST(WorkingList, TakesOffTheListPageAndHiddenPages) {
    Posts posts;
    CZoPageList list;
    list.addPage(posts.addPage("list\\index.html"));
    list.addPage(posts.add("a1"));
    list.addPage(posts.add("b1", 0, true));
    list.addPage(posts.add("c1"));
    const PostListWorkingList working = buildWorkingList(&list);
    EXPECT_EQ(working.headingLink.toUtf8(), "list/index.html");
    EXPECT_FALSE(working.empty);
    EXPECT_EQ(labels(selectShownPages(working, {}, u"", u"", 0)), "a1 c1");
    EXPECT_EQ(list.getCount(), 4);  // the site's list is left alone

    EXPECT_EQ(buildWorkingList(nullptr).headingLink.toUtf8(), "#");
    EXPECT_TRUE(buildWorkingList(nullptr).empty);
    CZoPageList nullFirst;
    nullFirst.addPage(nullptr);
    nullFirst.addPage(posts.add("d1"));
    const PostListWorkingList fromNull = buildWorkingList(&nullFirst);
    EXPECT_EQ(fromNull.headingLink.toUtf8(), "#");
    EXPECT_EQ(labels(selectShownPages(fromNull, {}, u"", u"", 0)), "d1");

    CZoPageList onlyHidden;
    onlyHidden.addPage(posts.addPage("list\\index.html"));
    onlyHidden.addPage(posts.add("e1", 0, true));
    onlyHidden.addPage(nullptr);
    EXPECT_TRUE(buildWorkingList(&onlyHidden).empty);
}

TEST(WorkingList, FilterKeepsPostsCarryingEveryEntry) {
    Posts posts;
    std::vector<CZoPage*> pages;
    auto withValues = [&](const std::string& label, std::initializer_list<std::pair<const char16_t*, const char16_t*>> taxonomies) {
        CZoPost* post = posts.add(label);
        for (const auto& [t, v] : taxonomies) post->setTaxonomyValues(t, v);
        pages.push_back(post);
    };
    withValues("p1", {{u"area", u"tokyo"}});
    withValues("p2", {{u"area", u"osaka, tokyo "}, {u"topic", u"new york"}});
    withValues("p3", {{u"area", u"Tokyo"}});
    withValues("p4", {{u"topic", u"tokyo"}});
    withValues("p5", {{u"area", u"tokyoite,kyoto"}, {u"topic", u" new york,x"}});
    withValues("p6", {});
    pages.push_back(posts.addPage("page"));  // not a post: never filtered out

    struct Case {
        const char* name;
        std::vector<FilterRow> filters;
        const char* kept;
    };
    const Case cases[] = {
        {"no filter", {}, "p1 p2 p3 p4 p5 p6 page"},
        {"one value", {{u"area", u"tokyo", true}}, "p1 p2 page"},
        {"case-sensitive", {{u"area", u"Tokyo", true}}, "p3 page"},
        {"value with a space", {{u"topic", u"new york", false}}, "p2 p5 page"},
        {"every entry must pass", {{u"area", u"tokyo", true}, {u"topic", u"new york", false}}, "p2 page"},
        {"whole values only", {{u"area", u"kyoto", true}}, "p5 page"},
        {"unknown taxonomy", {{u"city", u"tokyo", false}}, "page"},
    };
    for (const Case& c : cases) EXPECT_EQ(labels(shown(pages, c.filters)), c.kept) << c.name;
}

// The filter's value against every piece of a post's values, split at commas and
// trimmed: the pass finds whole values without splitting, and must agree.
TEST(WorkingList, AValueMatchesOnlyAWholeTrimmedPiece) {
    auto reference = [](std::u16string_view values, std::u16string_view value) {
        for (std::size_t start = 0; start <= values.size();) {
            std::size_t end = std::min(values.find(u',', start), values.size());
            std::u16string_view piece = values.substr(start, end - start);
            while (!piece.empty() && CString::isSpace(piece.front())) piece.remove_prefix(1);
            while (!piece.empty() && CString::isSpace(piece.back())) piece.remove_suffix(1);
            if (piece == value) return true;
            start = end + 1;
        }
        return false;
    };
    const char16_t* const valueTexts[] = {
        u"tokyo", u" tokyo ", u"tokyo2", u"xtokyo", u"tokyo, osaka", u"osaka,tokyo", u"osaka , tokyo ,",
        u",,tokyo", u"tok yo", u"tokyo tokyo", u"tokyox, tokyo", u"xtokyo,tokyox", u"\u3000tokyo\u3000",
        u"\ttokyo", u"", u" ", u",", u"a, ,b", u"tokyotokyo, tokyo", u"to, tokyo,to"};
    const char16_t* const filterValues[] = {u"tokyo", u"tok yo", u" tokyo", u"tokyo ", u"", u"to", u"a,b", u"o"};
    for (const char16_t* values : valueTexts)
        for (const char16_t* value : filterValues) {
            CZoPost post;
            post.setTaxonomyValues(u"area", values);
            EXPECT_EQ(passesFilters(post, {{u"area", value, true}}), reference(values, value))
                << CString(values).toUtf8() << " / " << CString(value).toUtf8();
        }
}

// A filter's taxonomy is found only by its whole name, among few taxonomies as among
// many: names of the same length, prefixes of each other and the empty name are told apart.
TEST(WorkingList, AFilterFindsItsTaxonomyByItsWholeName) {
    const char16_t* const names[] = {u"area", u"arex", u"are", u"areas", u"", u"topic", u"a"};
    const char16_t* const sought[] = {u"area", u"arex", u"are", u"areas", u"", u"topic", u"a", u"zzz", u"Area"};
    for (std::size_t count = 1; count <= std::size(names); ++count) {
        CZoPost post;
        for (std::size_t i = 0; i < count; ++i) post.setTaxonomyValues(names[i], u"v");
        for (const char16_t* name : sought) {
            const bool present = std::find_if(names, names + count, [&](const char16_t* n) {
                                     return std::u16string_view(n) == name;
                                 }) != names + count;
            EXPECT_EQ(passesFilters(post, {{name, u"v", false}}), present)
                << count << " taxonomies, " << CString(name).toUtf8();
        }
    }
}

TEST(WorkingList, SortOrderIncludingTies) {
    struct Case {
        const char* name;
        std::vector<std::string> input;
        const char16_t* orderKey;
        const char16_t* order;
        const char* sorted;
    };
    const Case cases[] = {
        {"equal titles ascending", {"a1", "a2"}, u"title", u"ASC", "a1 a2"},
        {"equal titles descending", {"a1", "a2"}, u"title", u"DESC", "a2 a1"},
        {"titles ascending", {"c1", "a1", "b1"}, u"title", u"ASC", "a1 b1 c1"},
        {"titles descending", {"c1", "a1", "b1"}, u"title", u"", "c1 b1 a1"},
        {"code-unit order", {"b1", "B1", "a1", "A1"}, u"title", u"ASC", "A1 B1 a1 b1"},
        {"lower-case asc is descending", {"a1", "b1"}, u"title", u"asc", "b1 a1"},
        // The right half runs from its far end once the left half is spent, so
        // equal titles there come out swapped.
        {"tie in a spent right half", {"a1", "b1", "c1", "c2"}, u"title", u"ASC", "a1 b1 c2 c1"},
        {"three equal titles descending", {"x1", "x2", "x3"}, u"title", u"DESC", "x3 x1 x2"},
        {"three equal titles ascending", {"x1", "x2", "x3"}, u"title", u"ASC", "x1 x2 x3"},
        {"five equal titles ascending", {"x1", "x2", "x3", "x4", "x5"}, u"title", u"ASC", "x1 x2 x3 x5 x4"},
        {"comment_count keeps the order", {"c1", "a1", "b1"}, u"comment_count", u"ASC", "c1 a1 b1"},
        {"no key keeps the order", {"c1", "a1", "b1"}, u"", u"ASC", "c1 a1 b1"},
        {"capitalised key keeps the order", {"c1", "a1", "b1"}, u"Title", u"ASC", "c1 a1 b1"},
        {"one post", {"a1"}, u"title", u"ASC", "a1"},
    };
    for (const Case& c : cases) {
        Posts posts;
        std::vector<CZoPage*> pages;
        for (const std::string& label : c.input) pages.push_back(posts.add(label));
        EXPECT_EQ(labels(shown(pages, {}, c.orderKey, c.order)), c.sorted) << c.name;
    }
}

TEST(WorkingList, SortByDateAndPagesThatAreNotPosts) {
    Posts posts;
    std::vector<CZoPage*> pages{posts.add("n1", 300), posts.addPage("page"), posts.add("o1", 100), posts.add("m1", 200),
                                posts.add("t1", 200)};
    EXPECT_EQ(labels(shown(pages, {}, u"date", u"ASC")), "o1 page m1 t1 n1");
    EXPECT_EQ(labels(shown(pages, {}, u"date", u"DESC")), "n1 page t1 m1 o1");
    // Cut to the posts per page, the page that is not a post counted where it stands.
    EXPECT_EQ(labels(shown(pages, {}, u"date", u"ASC", 3)), "o1 page m1");
    EXPECT_EQ(labels(shown(pages, {}, u"date", u"DESC", 1)), "n1");
    EXPECT_EQ(labels(shown(pages, {}, u"", u"", 2)), "n1 page");
}

}  // namespace

namespace {

// The shown pages as the straightforward reading gives them: drop, filter, sort the
// posts in their places with the full merge sort, cut to the posts per page.
std::vector<CZoPage*> shownByFullSort(const std::vector<CZoPage*>& pages, const std::vector<FilterRow>& filters,
                                      bool byTitle, bool ascending, int perPage) {
    std::vector<CZoPage*> kept;
    for (CZoPage* page : pages) {
        if (!page || page->isHidden()) continue;
        const CZoPost* post = dynamic_cast<const CZoPost*>(page);
        if (!post || passesFilters(*post, filters)) kept.push_back(page);
    }
    std::vector<std::size_t> slots;
    std::vector<CZoPost*> posts;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (CZoPost* post = dynamic_cast<CZoPost*>(kept[i])) {
            slots.push_back(i);
            posts.push_back(post);
        }
    // -1, 0 or 1 as l's key is below, equal to or above r's.
    auto compare = [byTitle](const CZoPost* l, const CZoPost* r) {
        if (byTitle) return l->getTitle() < r->getTitle() ? -1 : l->getTitle() == r->getTitle() ? 0 : 1;
        return l->getDate() < r->getDate() ? -1 : l->getDate() == r->getDate() ? 0 : 1;
    };
    if (ascending)
        postListMergeSort(posts, [&](const CZoPost* l, const CZoPost* r) { return compare(l, r) <= 0; });
    else
        postListMergeSort(posts, [&](const CZoPost* l, const CZoPost* r) { return compare(l, r) > 0; });
    for (std::size_t i = 0; i < posts.size(); ++i) kept[slots[i]] = posts[i];
    if (perPage > 0 && static_cast<std::size_t>(perPage) <= kept.size()) kept.resize(static_cast<std::size_t>(perPage));
    return kept;
}

}  // namespace

TEST(WorkingList, ShownPagesAreTheFullSortsFirstOnes) {
    std::mt19937 random(1224);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 400; ++round) {
        Posts posts;
        std::vector<CZoPage*> pages;
        const int size = 1 + pick(120);
        const int distinct = 1 + pick(size);
        for (int i = 0; i < size; ++i) {
            const int kind = pick(20);
            if (kind == 0) {
                pages.push_back(posts.addPage("page" + std::to_string(i)));
            } else if (kind == 1) {
                pages.push_back(nullptr);
            } else if (kind == 3 && i > 0) {
                pages.push_back(pages[static_cast<std::size_t>(pick(i))]);  // a page the list holds twice
            } else {
                // The title is the label's letters: few distinct ones, so that titles tie.
                std::string title;
                for (int v = pick(distinct); v > 0 || title.empty(); v /= 26) title += static_cast<char>('a' + v % 26);
                CZoPost* post = posts.add(title + std::to_string(i), pick(distinct), kind == 2);
                post->setTaxonomyValues(u"area", pick(2) ? u"tokyo, osaka" : u"kyoto");
                pages.push_back(post);
            }
        }
        const std::vector<FilterRow> filters =
            pick(2) ? std::vector<FilterRow>{} : std::vector<FilterRow>{{u"area", u"tokyo", true}};
        // One list for the round: after the first selection, the others of the round
        // start from the pass the list remembers, as a re-attach does, and some follow
        // a change of a post, as after an edit.
        CZoPage listPage;
        CZoPageList list;
        list.addPage(&listPage);
        for (CZoPage* page : pages) list.addPage(page);
        auto change = [&](CZoPage* page) {
            CZoPost* post = dynamic_cast<CZoPost*>(page);
            if (!post) return;
            switch (pick(5)) {
            case 0: post->setHidden(!post->isHidden()); break;
            case 1: post->setDate(pick(distinct)); break;
            case 2: post->setTitle(post->getTitle() + u"a"); break;
            case 3: post->setTaxonomyValues(u"area", pick(2) ? u"tokyo" : u"osaka"); break;
            default: post->setHidden(post->isHidden()); break;  // nothing shown changes, the stamp moves
            }
        };
        // A long stretch of changed pages (to the end, or followed by unchanged ones), as
        // after a reload: the pass then judges the rest of the list anew.
        auto changeStretch = [&] {
            const int from = pick(std::max(1, size / 4));
            const int to = pick(2) ? size : std::min(size, from + 64 + pick(16));
            for (int i = from; i < to; ++i) change(pages[static_cast<std::size_t>(i)]);
        };
        for (int perPage : {pick(4) == 0 ? 0 : 1 + pick(size), 1 + pick(size)})
            for (bool byTitle : {true, false})
                for (bool ascending : {true, false}) {
                    for (int changes = pick(3) == 0 ? 1 + pick(2) : 0; changes > 0; --changes)
                        change(pages[static_cast<std::size_t>(pick(size))]);
                    if (pick(6) == 0) changeStretch();
                    const std::vector<CZoPage*> expected = shownByFullSort(pages, filters, byTitle, ascending, perPage);
                    EXPECT_EQ(labels(selectShownPages(buildWorkingList(&list), filters, byTitle ? u"title" : u"date",
                                                      ascending ? u"ASC" : u"DESC", perPage)),
                              labels(expected))
                        << "round " << round << (byTitle ? " title" : " date") << (ascending ? " ASC" : " DESC")
                        << " per page " << perPage;
                }
    }
}
