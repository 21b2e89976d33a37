// Building, filtering and ordering a post list's working list.
#include "parts/postlist/PostListWorkingList.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "host/KavCommon.h"
#include "host/ZoPageList.h"
#include "parts/postlist/PostListMergeSelect.h"
#include "parts/postlist/PostListPassPrefetch.h"
#include "parts/postlist/PostListPassMemory.h"

namespace {

// A null entry has nothing to show either; it goes with the hidden pages.
bool isShown(const CZoPage* page) { return page && !page->isHidden(); }

// The page as a post, or null. Pages of a post list are posts nearly always; their
// exact type is checked first, which costs less than a cast that searches the bases.
// Each module may hold its own copy of a type's type_info, equal to the others by
// name only (a string compare for every page): the one the posts were found to
// have is kept and compared by address.
CZoPost* asPost(CZoPage* page) {
    static std::atomic<const std::type_info*> postRecord{nullptr};
    const std::type_info& type = typeid(*page);
    if (&type == postRecord.load(std::memory_order_relaxed)) return static_cast<CZoPost*>(page);
    if (type == typeid(CZoPost)) {
        postRecord.store(&type, std::memory_order_relaxed);
        return static_cast<CZoPost*>(page);
    }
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

// True when one of the comma-separated values, trimmed, equals value: the values
// split at every comma, each piece trimmed and compared.
bool someValueEquals(std::u16string_view values, std::u16string_view value) {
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

// True when only spaces stand between position at of values and the comma (or end)
// before it, with step -1, or after it, with step 1.
bool onlySpacesToComma(std::u16string_view values, std::size_t at, bool before) {
    if (before) {
        while (at > 0 && values[at - 1] != u',') {
            if (!isTrimmedSpace(values[at - 1])) return false;
            --at;
        }
    } else {
        while (at < values.size() && values[at] != u',') {
            if (!isTrimmedSpace(values[at])) return false;
            ++at;
        }
    }
    return true;
}

// The same as someValueEquals. Most posts fail a filter: values that do not even hold
// the text are out at once. A value as filters hold it (not empty, no comma, no space
// at either end) is a whole value where it stands between commas with only spaces
// around it, so only the places where it occurs are looked at, not every piece.
bool valuesContain(std::u16string_view values, std::u16string_view value) {
    std::size_t at = values.find(value);
    if (at == std::u16string_view::npos) return false;
    if (value.empty() || value.find(u',') != std::u16string_view::npos || isTrimmedSpace(value.front()) ||
        isTrimmedSpace(value.back()))
        return someValueEquals(values, value);
    for (; at != std::u16string_view::npos; at = values.find(value, at + 1))
        if (onlySpacesToComma(values, at, true) && onlySpacesToComma(values, at + value.size(), false)) return true;
    return false;
}

// A post has a few taxonomies: up to this many, its map is searched in order for a key
// of the same length and units, which costs less than the map's own search, whose every
// step compares two keys unit by unit through their ordering.
constexpr std::size_t kShortTaxonomyMap = 4;

const CString* valuesOf(const std::map<CString, CString>& taxonomies, const CString& taxonomy) {
    if (taxonomies.size() > kShortTaxonomyMap) {
        auto it = taxonomies.find(taxonomy);
        return it == taxonomies.end() ? nullptr : &it->second;
    }
    const std::u16string_view key = taxonomy.view();
    for (const auto& [name, values] : taxonomies) {
        const std::u16string_view nameView = name.view();
        if (nameView.size() == key.size() && std::memcmp(nameView.data(), key.data(), key.size() * sizeof(char16_t)) == 0)
            return &values;
    }
    return nullptr;
}

}  // namespace

bool passesFilters(const CZoPost& post, const std::vector<FilterRow>& filters) {
    const std::map<CString, CString>& taxonomies = post.taxonomies();
    for (const FilterRow& filter : filters) {
        const CString* values = valuesOf(taxonomies, filter.taxonomy);
        if (!values || !valuesContain(values->view(), filter.value.view())) return false;
    }
    return true;
}

namespace {

template <class Key>
using Kept = PostListKept<Key>;

using namespace postlist_prefetch;

// The sort key of a post for kept posts with keys of Key.
template <class Key>
Key keyOfPost(const CZoPost& post) {
    if constexpr (std::is_same_v<Key, PostListTitleKey>)
        return post.getTitle().view();
    else if constexpr (std::is_same_v<Key, PostListDateKey>)
        return post.getDate();
    else
        return Key{};
}

// Keeps page (not the list page) in kept as the pass does: a shown post that passes
// the filters with its key, a shown page that is not a post at its position.
// The type, on the page's first line, is read before the hidden flag, further on: read
// in the order they lie, a cold page's lines arrive sooner (with a filter, asking for the
// flag first made a full pass about twice as slow in paired runs at 10^6 posts).
template <class Key, class Offer>
[[gnu::always_inline]] inline void keepIfShown(CZoPage* page, const std::vector<FilterRow>& filters, Offer& offer,
                                               Kept<Key>& kept) {
    if (!page) return;
    CZoPost* post = asPost(page);
    if (page->isHidden()) return;
    if (post) {
        if (filters.empty() || passesFilters(*post, filters)) {
            kept.posts.push_back({keyOfPost<Key>(*post), post});
            offer(kept.posts.back(), static_cast<std::uint32_t>(kept.posts.size() - 1));
        }
    } else {
        kept.others.emplace_back(kept.size(), page);
    }
}

std::size_t firstAfterListPage(const std::vector<CZoPage*>& pages) { return pages.front() ? 1 : 0; }

// Judges every page from first on, into kept.
template <class Key, class Offer>
void judgeFrom(const std::vector<CZoPage*>& pages, std::size_t first, const std::vector<FilterRow>& filters,
               Offer& offer, Kept<Key>& kept) {
    const bool noFilter = filters.empty();
    for (std::size_t i = first; i < pages.size(); ++i) {
        prefetchSpan(pages, i);
        if (noFilter) prefetchKey<Key>(pages, i);
        keepIfShown<Key>(pages[i], filters, offer, kept);
    }
}

// The pass over every page of the list, into kept (empty). offer(item, position) sees
// each kept post as it is kept.
template <class Key, class Offer>
Kept<Key> collectFromList(const std::vector<CZoPage*>& pages, const std::vector<FilterRow>& filters, Offer offer,
                          Kept<Key> kept) {
    // A filter may keep few posts, and what is kept stays remembered: room for a part of
    // the pages at first, grown as needed (the room of earlier passes is reused).
    kept.posts.reserve(filters.empty() ? pages.size() : pages.size() / 4);
    judgeFrom<Key>(pages, firstAfterListPage(pages), filters, offer, kept);
    return kept;
}

// After this many changed pages in a row, the rest of the list is judged as a full pass
// judges it. An edit changes a page or a few; a run this long means most pages changed
// (a reload, a change to all of them), and judging every page costs the same reads as
// judging the changed ones while following the earlier verdicts, without the following:
// in paired runs at 10^6 posts, all of them changed, the walk took 1.5 to 1.8 times as
// long as the plain pass.
constexpr std::size_t kChangedRunForFullPass = 64;

// The pass over the list brought up to date from stale, a pass over the same list
// (unchanged since) at the model's revision: only the pages stamped after it are
// looked at again; every other page keeps its verdict (a kept post with its key, a
// page that is not a post, or left out). The verdicts are met in the list's order,
// so walking stale's kept posts and other pages alongside finds each page's own, a
// page that stands twice in the list included (both places had the same verdict).
template <class Key, class Offer>
Kept<Key> collectChangedSince(const Kept<Key>& stale, unsigned long long revision,
                              const std::vector<CZoPage*>& pages, const std::vector<FilterRow>& filters, Offer offer,
                              Kept<Key> kept) {
    kept.posts.reserve(stale.posts.size() + stale.posts.size() / 8);
    std::size_t nextPost = 0;
    std::size_t nextOther = 0;
    // While pages are found unchanged (after an edit), only stamps are read: those are
    // asked for ahead. Past a changed page, the pass's own rule holds.
    bool lastChanged = false;
    std::size_t changedRun = 0;
    for (std::size_t i = firstAfterListPage(pages); i < pages.size(); ++i) {
        prefetchAhead<Key>(pages, i, filters.empty());
        if (!filters.empty() && !lastChanged) prefetchStamp(pages, i);
        CZoPage* page = pages[i];
        if (!page) continue;
        const bool wasPost = nextPost < stale.posts.size() && static_cast<CZoPage*>(stale.posts[nextPost].post) == page;
        const bool wasOther = !wasPost && nextOther < stale.others.size() && stale.others[nextOther].second == page;
        lastChanged = page->changeStamp() > revision;
        changedRun = lastChanged ? changedRun + 1 : 0;
        if (changedRun == kChangedRunForFullPass) {
            // An unchanged page judged again gets the verdict it kept: the list is the same.
            judgeFrom<Key>(pages, i, filters, offer, kept);
            return kept;
        }
        if (lastChanged) {
            keepIfShown<Key>(page, filters, offer, kept);
        } else if (wasPost) {
            kept.posts.push_back(stale.posts[nextPost]);
            offer(kept.posts.back(), static_cast<std::uint32_t>(kept.posts.size() - 1));
        } else if (wasOther) {
            kept.others.emplace_back(kept.size(), page);
        }
        nextPost += wasPost ? 1 : 0;
        nextOther += wasOther ? 1 : 0;
    }
    return kept;
}

// The same from a remembered pass with keys of another kind: only the posts that
// passed are read, for their keys.
template <class Key, class Other, class Offer>
Kept<Key> collectFromPass(const Kept<Other>& pass, Offer offer) {
    std::vector<CZoPost*> posts;
    posts.reserve(pass.posts.size());
    for (const KeyedPost<Other>& item : pass.posts) posts.push_back(item.post);
    Kept<Key> kept;
    kept.posts.reserve(posts.size());
    for (std::size_t i = 0; i < posts.size(); ++i) {
        prefetchAhead<Key>(posts, i, true);
        kept.posts.push_back({keyOfPost<Key>(*posts[i]), posts[i]});
        offer(kept.posts.back(), static_cast<std::uint32_t>(i));
    }
    kept.others = pass.others;
    return kept;
}

// The remembered pass found, brought up to date when the model changed since; offer
// sees its kept posts when they have keys of Key.
template <class Key, class Offer>
const PostListPass& upToDate(const PostListPassFound& found, const PostListWorkingList& working,
                             const std::vector<FilterRow>& filters, Offer offer) {
    if (!found.stale) {
        if (const Kept<Key>* same = std::get_if<Kept<Key>>(found.pass))
            for (std::size_t i = 0; i < same->posts.size(); ++i) offer(same->posts[i], static_cast<std::uint32_t>(i));
        return *found.pass;
    }
    return std::visit(
        [&](const auto& stale) -> const PostListPass& {
            using StaleKey = std::decay_t<decltype(stale.posts.front().key)>;
            auto offerIfSame = [&offer](const KeyedPost<StaleKey>& item, std::uint32_t p) {
                if constexpr (std::is_same_v<StaleKey, Key>)
                    offer(item, p);
                else
                    (void)offer, (void)item, (void)p;  // its posts are offered with keys of Key afterwards
            };
            Kept<StaleKey> kept =
                collectChangedSince<StaleKey>(stale, found.revision, working.list->pages(), filters, offerIfSame,
                                              std::get<Kept<StaleKey>>(takePostListPassStorage(found.pass->index())));
            return rememberPostListPass(working.list, filters, std::move(kept));
        },
        *found.pass);
}

// The kept pages: the pass remembered for this list and filters (brought up to date
// when the model changed since; its keys, or the keys of its posts read again),
// otherwise a pass over the list. Either way they are remembered; the answer holds
// until the next pass is remembered. offer sees every kept post, in order.
template <class Key, class Offer>
const Kept<Key>& collect(const PostListWorkingList& working, const std::vector<FilterRow>& filters, Offer offer) {
    static const Kept<Key> none;
    if (working.empty) return none;
    const PostListPassFound found = findPostListPass(working.list, filters, kPostListKeyKind<Key>);
    if (found.pass) {
        const PostListPass& pass = upToDate<Key>(found, working, filters, offer);
        if (const Kept<Key>* same = std::get_if<Kept<Key>>(&pass)) return *same;
        Kept<Key> kept = std::visit([&](const auto& other) { return collectFromPass<Key>(other, offer); }, pass);
        return std::get<Kept<Key>>(rememberPostListPass(working.list, filters, std::move(kept)));
    }
    Kept<Key> kept = collectFromList<Key>(working.list->pages(), filters, offer,
                                          std::get<Kept<Key>>(takePostListPassStorage(kPostListKeyKind<Key>)));
    return std::get<Kept<Key>>(rememberPostListPass(working.list, filters, std::move(kept)));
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

// The strict order of the direction on keyed posts.
template <class Key>
struct Earlier {
    bool ascending;
    bool operator()(const KeyedPost<Key>& a, const KeyedPost<Key>& b) const {
        return ascending ? a.key < b.key : b.key < a.key;
    }
};

// A short page is followed while the list is built (PostListFirstEntriesTracker);
// longer ones are left to the selection's own passes.
constexpr int kTrackedPageLimit = 256;

template <class Key>
std::vector<CZoPage*> selectByKey(const PostListWorkingList& working, const std::vector<FilterRow>& filters,
                                  bool ascending, int perPage) {
    using Item = KeyedPost<Key>;
    const Earlier<Key> earlier{ascending};
    const std::size_t tracked = perPage > 0 && perPage <= kTrackedPageLimit ? static_cast<std::size_t>(perPage) : 0;
    PostListFirstEntriesTracker<Item, Earlier<Key>> tracker(tracked, earlier);
    const Kept<Key>& kept =
        collect<Key>(working, filters, [&tracker](const Item& item, std::uint32_t p) { tracker.offer(item, p); });
    const std::size_t count = shownCount(kept.size(), perPage);
    std::size_t postsShown = count;
    for (const auto& other : kept.others) postsShown -= other.first < count ? 1 : 0;
    const std::vector<std::uint32_t> order = postListMergeSortFirst(kept.posts, postsShown, ascending, earlier, &tracker);
    return compose(kept, count, &order);
}

}  // namespace

std::vector<CZoPage*> selectShownPages(const PostListWorkingList& working, const std::vector<FilterRow>& filters,
                                       const CString& orderKey, const CString& order, int perPage) {
    const bool ascending = order == u"ASC";
    if (orderKey == u"title") return selectByKey<PostListTitleKey>(working, filters, ascending, perPage);
    if (orderKey == u"date") return selectByKey<PostListDateKey>(working, filters, ascending, perPage);
    const Kept<PostListNoKey>& kept =
        collect<PostListNoKey>(working, filters, [](const KeyedPost<PostListNoKey>&, std::uint32_t) {});
    return compose(kept, shownCount(kept.size(), perPage), nullptr);
}
