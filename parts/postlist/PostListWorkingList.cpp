// Building, filtering and ordering a post list's working list.
#include "parts/postlist/PostListWorkingList.h"

#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "host/KavCommon.h"
#include "host/ZoPageList.h"
#include "parts/postlist/PostListMergeSelect.h"

namespace {

// A null entry has nothing to show either; it goes with the hidden pages.
bool isShown(const CZoPage* page) { return page && !page->isHidden(); }

// The page as a post, or null. Pages of a post list are posts nearly always; their
// exact type is checked first, which costs less than a cast that searches the bases.
CZoPost* asPost(CZoPage* page) {
    if (typeid(*page) == typeid(CZoPost)) return static_cast<CZoPost*>(page);
    return dynamic_cast<CZoPost*>(page);
}

}  // namespace

PostListWorkingList buildWorkingList(const CZoPageList* list) {
    PostListWorkingList working;
    working.list = list;
    if (!list || list->pages().empty()) return working;
    const std::vector<CZoPage*>& pages = list->pages();
    std::size_t first = 0;
    if (pages.front()) {
        CString link = pages.front()->getHtmlFileName();
        conv_std_path(link);
        working.headingLink = link;
        first = 1;
    }
    for (std::size_t i = first; i < pages.size() && working.empty; ++i) working.empty = !isShown(pages[i]);
    return working;
}

namespace {

bool isTrimmedSpace(char16_t ch) { return CString::isSpace(ch); }

// True when one of the comma-separated values, trimmed, equals value.
bool valuesContain(std::u16string_view values, std::u16string_view value) {
    // Most posts fail a filter: values that do not even hold the text are out at once.
    if (values.find(value) == std::u16string_view::npos) return false;
    std::size_t start = 0;
    while (start <= values.size()) {
        std::size_t end = values.find(u',', start);
        if (end == std::u16string_view::npos) end = values.size();
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && isTrimmedSpace(values[first])) ++first;
        while (last > first && isTrimmedSpace(values[last - 1])) --last;
        if (values.substr(first, last - first) == value) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool passesFilters(const CZoPost& post, const std::vector<FilterRow>& filters) {
    const std::map<CString, CString>& taxonomies = post.taxonomies();
    for (const FilterRow& filter : filters) {
        auto it = taxonomies.find(filter.taxonomy);
        if (it == taxonomies.end() || !valuesContain(it->second.view(), filter.value.view())) return false;
    }
    return true;
}

namespace {

// A post with its sort key beside it, so that the ordering reads no post object.
template <class Key>
struct KeyedPost {
    Key key;
    CZoPost* post;
};

// What the pass over the list found: the posts that passed, keyed, and the pages
// that are not posts with their positions among the pages kept.
template <class Key>
struct Kept {
    std::vector<KeyedPost<Key>> posts;
    std::vector<std::pair<std::size_t, CZoPage*>> others;
    std::size_t size() const { return posts.size() + others.size(); }
};

// The pass reads a few fields of every page, and the pages lie all over the heap:
// asking for a page's memory some pages ahead lets the reads of several pages overlap.
constexpr std::size_t kPrefetchDistance = 8;

void prefetchPage(const CZoPage* page) {
    const char* bytes = reinterpret_cast<const char*>(page);
    for (std::size_t offset = 0; offset < sizeof(CZoPost); offset += 64) __builtin_prefetch(bytes + offset);
}

template <class Key, class KeyOf>
Kept<Key> collect(const PostListWorkingList& working, const std::vector<FilterRow>& filters, KeyOf keyOf) {
    Kept<Key> kept;
    if (working.empty) return kept;
    const std::vector<CZoPage*>& pages = working.list->pages();
    kept.posts.reserve(pages.size());
    for (std::size_t i = pages.front() ? 1 : 0; i < pages.size(); ++i) {
        if (i + kPrefetchDistance < pages.size() && pages[i + kPrefetchDistance])
            prefetchPage(pages[i + kPrefetchDistance]);
        CZoPage* page = pages[i];
        if (!isShown(page)) continue;
        if (CZoPost* post = asPost(page)) {
            if (filters.empty() || passesFilters(*post, filters)) kept.posts.push_back({keyOf(*post), post});
        } else {
            kept.others.emplace_back(kept.size(), page);
        }
    }
    return kept;
}

// The first count pages of the kept ones: posts in the order's positions, the
// other pages where they stood.
template <class Key>
std::vector<CZoPage*> compose(const Kept<Key>& kept, std::size_t count, const std::vector<std::uint32_t>* order) {
    std::vector<CZoPage*> shown;
    shown.reserve(count);
    std::size_t nextPost = 0;
    std::size_t nextOther = 0;
    while (shown.size() < count) {
        if (nextOther < kept.others.size() && kept.others[nextOther].first == shown.size()) {
            shown.push_back(kept.others[nextOther++].second);
        } else {
            const std::size_t p = order ? (*order)[nextPost] : nextPost;
            shown.push_back(kept.posts[p].post);
            ++nextPost;
        }
    }
    return shown;
}

std::size_t shownCount(std::size_t kept, int perPage) {
    return perPage > 0 && static_cast<std::size_t>(perPage) <= kept ? static_cast<std::size_t>(perPage) : kept;
}

template <class Key, class KeyOf>
std::vector<CZoPage*> selectByKey(const PostListWorkingList& working, const std::vector<FilterRow>& filters,
                                  bool ascending, int perPage, KeyOf keyOf) {
    const Kept<Key> kept = collect<Key>(working, filters, keyOf);
    const std::size_t count = shownCount(kept.size(), perPage);
    std::size_t postsShown = count;
    for (const auto& other : kept.others) postsShown -= other.first < count ? 1 : 0;
    using Item = KeyedPost<Key>;
    const std::vector<std::uint32_t> order =
        ascending ? postListMergeSortFirst(kept.posts, postsShown, true,
                                           [](const Item& a, const Item& b) { return a.key < b.key; })
                  : postListMergeSortFirst(kept.posts, postsShown, false,
                                           [](const Item& a, const Item& b) { return b.key < a.key; });
    return compose(kept, count, &order);
}

}  // namespace

std::vector<CZoPage*> selectShownPages(const PostListWorkingList& working, const std::vector<FilterRow>& filters,
                                       const CString& orderKey, const CString& order, int perPage) {
    const bool ascending = order == u"ASC";
    if (orderKey == u"title")
        return selectByKey<std::u16string_view>(working, filters, ascending, perPage,
                                                [](const CZoPost& post) { return post.getTitle().view(); });
    if (orderKey == u"date")
        return selectByKey<std::int64_t>(working, filters, ascending, perPage,
                                         [](const CZoPost& post) { return post.getDate(); });
    struct None {};
    const Kept<None> kept = collect<None>(working, filters, [](const CZoPost&) { return None{}; });
    return compose(kept, shownCount(kept.size(), perPage), nullptr);
}
