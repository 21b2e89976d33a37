// The floor of the post list benchmark.
#include "PostListFloor.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/KavCommon.h"
#include "parts/postlist/PostListMergeSort.h"

namespace {

// The value is a view into the text given to readFilters, so that text must outlive the filters;
// PostListCase::filterText answers string literals, which do. The taxonomy is an owned string
// because passes looks it up in a map keyed by CString.
struct Filter {
    CString taxonomy;
    std::u16string_view value;
};

// Answers a view into the same characters, without a copy. A piece of blanks alone becomes empty,
// which readFilters relies on to skip it.
std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && CString::isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && CString::isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The display-filter text as the part reads it: pieces split at ",", trimmed, empty
// ones skipped; "value" is a value of the category taxonomy, "value;taxonomy" of another.
std::vector<Filter> readFilters(std::u16string_view text, std::u16string_view categoryKey) {
    std::vector<Filter> filters;
    // Every round moves start past the comma or past the end, so the loop ends even on empty text.
    // "tokyo, sports;topic" has 19 characters: the first piece ends at 5 and gives {area, tokyo},
    // the second runs from 6 to 19 and gives {topic, sports}, then start is 20 and the loop stops.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(u',', start);
        if (end == std::u16string_view::npos) end = text.size();
        const std::u16string_view piece = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (piece.empty()) continue;
        const std::size_t semicolon = piece.find(u';');
        if (semicolon == std::u16string_view::npos)
            filters.push_back({CString(std::u16string(categoryKey)), piece});
        else
            filters.push_back({CString(std::u16string(piece.substr(semicolon + 1))), piece.substr(0, semicolon)});
    }
    return filters;
}

// Compares whole trimmed pieces, so "tokyo" is found in "osaka, tokyo" but not in "tokyo east". A
// plain substring search would accept both.
bool hasValue(std::u16string_view values, std::u16string_view value) {
    for (std::size_t start = 0; start <= values.size();) {
        std::size_t end = values.find(u',', start);
        if (end == std::u16string_view::npos) end = values.size();
        if (trimmed(values.substr(start, end - start)) == value) return true;
        start = end + 1;
    }
    return false;
}

// The filters are joined by "and": one missing taxonomy or value drops the post, and an empty
// filter list lets every post through.
bool passes(const CZoPost& post, const std::vector<Filter>& filters) {
    const std::map<CString, CString>& taxonomies = post.taxonomies();
    for (const Filter& f : filters) {
        auto it = taxonomies.find(f.taxonomy);
        if (it == taxonomies.end() || !hasValue(it->second.view(), f.value)) return false;
    }
    return true;
}

// The key lies beside the pointer so that the sort's comparisons need not follow it to the post. A
// title key is only a view of the characters, so titles must not change while these items are in
// use.
template <class Key>
struct Keyed {
    Key key;
    const CZoPost* post;
};

// The part's distances: the span from a page to the next one (at most 1 KB) sixteen
// pages ahead, without a filter the title's characters four pages ahead.
constexpr std::size_t kSpanAhead = 16;
constexpr std::uintptr_t kSpanLimit = 1024;
constexpr std::size_t kTitleAhead = 4;

// Inlined by force: a call that only prefetches may be dropped as doing nothing.
template <class Key>
[[gnu::always_inline]] inline void prefetchAhead(const std::vector<CZoPage*>& pages, std::size_t i, bool noFilter) {
    if (const std::size_t at = i + kSpanAhead; at < pages.size()) {
        const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(pages[at]);
        const std::uintptr_t next = at + 1 < pages.size() ? reinterpret_cast<std::uintptr_t>(pages[at + 1]) : 0;
        // The next page's address bounds the span only when it is higher and at most 1 KB away;
        // otherwise one line is asked for. With pages 640 bytes apart the loop asks for ten lines,
        // offsets 0 to 576. The last page has next = 0 and gets one.
        const std::uintptr_t to = next > from && next - from <= kSpanLimit ? next : from + 1;
        for (std::uintptr_t offset = 0; from + offset < to; offset += 64)
            __builtin_prefetch(reinterpret_cast<const char*>(pages[at]) + offset);
    }
    // Finding the title's address reads the page itself, which the block above asked for twelve
    // rounds earlier once i reaches 13. With a filter many titles are never read, so none is asked
    // for.
    if constexpr (std::is_same_v<Key, std::u16string_view>)
        if (noFilter && i + kTitleAhead < pages.size()) __builtin_prefetch(pages[i + kTitleAhead]->getTitle().view().data());
}

template <class Key, class KeyOf>
std::vector<const CZoPost*> orderedPosts(const CZoPageList& list, const std::vector<Filter>& filters, bool ascending,
                                         std::size_t perPage, FloorPrefetch prefetch, KeyOf keyOf) {
    std::vector<Keyed<Key>> kept;
    const std::vector<CZoPage*>& pages = list.pages();
    kept.reserve(pages.size());
    const bool ahead = prefetch == FloorPrefetch::asThePart;
    // Starts at 1 because index 0 is the list page, which serves only as a link target.
    for (std::size_t i = 1; i < pages.size(); ++i) {
        if (ahead) prefetchAhead<Key>(pages, i, filters.empty());
        // Every page of these lists is a post; the type test is what tells them apart in
        // any list (the exact type first, as the part does).
        const CZoPage* page = pages[i];
        // Comparing exact types is cheaper than a dynamic_cast, which is left for classes derived
        // from CZoPost and gives null for other pages.
        const CZoPost* post = typeid(*page) == typeid(CZoPost) ? static_cast<const CZoPost*>(page)
                                                                : dynamic_cast<const CZoPost*>(page);
        if (!post || post->isHidden() || !passes(*post, filters)) continue;
        kept.push_back({keyOf(*post), post});
    }
    using Item = Keyed<Key>;
    // On equal keys the ascending test answers true and the descending one false, so ties are not
    // treated alike in the two directions. The benchmark compares the markup with the part's, so
    // the order of ties counts. The <= is no strict weak ordering, so std::sort could not take
    // this test.
    if (ascending)
        postListMergeSort(kept, [](const Item& l, const Item& r) { return l.key <= r.key; });
    else
        postListMergeSort(kept, [](const Item& l, const Item& r) { return l.key > r.key; });
    // A page size of 0, or one above the number kept, shows everything: 10 per page with 7 kept
    // gives 7.
    const std::size_t count = perPage > 0 && perPage <= kept.size() ? perPage : kept.size();
    std::vector<const CZoPost*> shown(count);
    for (std::size_t j = 0; j < count; ++j) shown[j] = kept[j].post;
    return shown;
}

// conv_std_path works in place, so it gets a copy and the page keeps its own file name.
CString linkOf(const CZoPage& page) {
    CString link = page.getHtmlFileName();
    conv_std_path(link);
    return link;
}

dom::Element* addLink(dom::Node* parent, const CString& href, const CString& text) {
    dom::Element* a = CZoDomUtil::addElement(parent, u"a");
    CZoDomUtil::setAttr(a, u"href", href, false);
    CZoDomUtil::addText(a, text);
    return a;
}

}  // namespace

dom::Element* buildFloorPreview(BenchSite& s, const PostListCase& c, dom::Document& document, const CString& partId,
                                FloorPrefetch prefetch) {
    // The BenchSite constructor creates this list and adds the list page first, so neither the
    // list nor page 0 needs a test here.
    const CZoPageList& list = *s.site.getPostList(u"news");
    const std::vector<Filter> filters = readFilters(c.filterText(), u"area");
    const std::size_t perPage = static_cast<std::size_t>(c.perPage > 0 ? c.perPage : 0);
    // Titles compare by UTF-16 code unit, not by number, so "Post title 10" comes before "Post
    // title 9" in ascending order. Dates compare as integers.
    const std::vector<const CZoPost*> shown =
        c.byTitle ? orderedPosts<std::u16string_view>(list, filters, c.ascending, perPage, prefetch,
                                                      [](const CZoPost& p) { return p.getTitle().view(); })
                  : orderedPosts<std::int64_t>(list, filters, c.ascending, perPage, prefetch,
                                               [](const CZoPost& p) { return p.getDate(); });

    dom::Element* view = CZoDomUtil::createElement(&document, u"div", partId, u"mur-viewtype-title mur-posttype-news");
    addLink(CZoDomUtil::addElement(view, u"h3"), linkOf(*list.getPageAt(0)), u"News");
    dom::Element* ul = CZoDomUtil::addElement(view, u"ul");
    for (const CZoPost* post : shown) addLink(CZoDomUtil::addElement(ul, u"li"), linkOf(*post), post->getTitle());
    // The count takes in hidden and filtered-out posts and leaves out only the list page. With
    // 1000 posts and 10 per page the link appears however few posts pass the filter.
    if (c.perPage > 0 && c.perPage < list.getCount() - 1)
        addLink(CZoDomUtil::addElement(view, u"div", u"", u"mur-more-entry"), linkOf(*list.getPageAt(0)),
                u"\u00BB 続きを読む");
    return view;
}
