// What a post list's pass over a page list asks for ahead of reading it. The pass is
// bound by reading scattered pages and what they hold; a request for memory some pages
// ahead lets those reads overlap. Which requests pay was settled by paired runs: each
// helper says what it asks for and when.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "host/ZoPage.h"
#include "parts/postlist/PostListKeptPages.h"

namespace postlist_prefetch {

// The pass reads a few fields of every page, and the pages lie all over the heap:
// asking for a page's memory some pages ahead lets the reads of several pages overlap.
constexpr std::size_t kPrefetchDistance = 8;

// The prefetching helpers are inlined by force: a prefetch has no effect the compiler
// counts, so a call to one left out of line can be dropped as doing nothing.
[[gnu::always_inline]] inline void prefetchPage(const CZoPage* page) {
    const char* bytes = reinterpret_cast<const char*>(page);
    for (std::size_t offset = 0; offset < sizeof(CZoPost); offset += 64) __builtin_prefetch(bytes + offset);
}

// Titles are compared by their characters, which lie elsewhere again: once a page has
// arrived, its title's characters are asked for too, a few pages before the pass
// hands the title to the selection.
constexpr std::size_t kTitleDistance = 4;

template <class Key, class Page>
[[gnu::always_inline]] inline void prefetchKey(const std::vector<Page*>& pages, std::size_t i) {
    if constexpr (std::is_same_v<Key, PostListTitleKey>) {
        if (i + kTitleDistance >= pages.size()) return;
        const CZoPage* page = pages[i + kTitleDistance];
        if (page) __builtin_prefetch(page->getTitle().view().data());
    }
}

// While the earlier verdicts are followed (few pages changed) and while remembered
// posts are read for their keys, memory is asked for ahead only when no filter is
// applied: the page eight pages ahead and the title four. With a filter the walk asks
// for nothing besides the stamps: in paired runs at 10^6 posts, the page's first line
// eight pages ahead made it slower by 1.3 to 1.4 times, the titles' characters 2 to 16
// pages ahead by a sixth to three times, a staged prefetch (the page's first line, then
// its map and hidden flag, then the map's first node, at several distances) by a tenth
// to twice. A full pass asks for the posts' spans instead (prefetchSpan).
template <class Key, class Page>
[[gnu::always_inline]] inline void prefetchAhead(const std::vector<Page*>& pages, std::size_t i, bool noFilter) {
    if (!noFilter) return;
    if (i + kPrefetchDistance < pages.size() && pages[i + kPrefetchDistance]) prefetchPage(pages[i + kPrefetchDistance]);
    prefetchKey<Key>(pages, i);
}

// A full pass judges every page, and a host makes a post's strings and taxonomy map
// as it reads the post, so that they mostly lie between the post and the next one: the
// memory from a page some places ahead up to the next page's address is asked for, in
// address order, whatever the objects in it. A gap that is not short and forward (the
// next page elsewhere in the heap) is not the post's: then only the page's first line.
// In paired runs at 10^6 posts (the posts one after another) this made the pass with one
// filter entry about a third faster, with two a tenth, without a filter a tenth; 16
// places ahead did best among 2, 4, 8 and 16.
constexpr std::size_t kSpanDistance = 16;
constexpr std::uintptr_t kSpanLimit = 1024;

template <class Page>
[[gnu::always_inline]] inline void prefetchSpan(const std::vector<Page*>& pages, std::size_t i) {
    const std::size_t at = i + kSpanDistance;
    if (at >= pages.size() || !pages[at]) return;
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(pages[at]);
    const std::uintptr_t next = at + 1 < pages.size() ? reinterpret_cast<std::uintptr_t>(pages[at + 1]) : 0;
    const std::uintptr_t to = next > from && next - from <= kSpanLimit ? next : from + 1;
    const char* bytes = reinterpret_cast<const char*>(pages[at]);
    for (std::uintptr_t offset = 0; from + offset < to; offset += 64) __builtin_prefetch(bytes + offset);
}

// Only the change stamp, on the page's first line, of the page some places ahead.
[[gnu::always_inline]] inline void prefetchStamp(const std::vector<CZoPage*>& pages, std::size_t i) {
    if (i + kPrefetchDistance < pages.size() && pages[i + kPrefetchDistance])
        __builtin_prefetch(pages[i + kPrefetchDistance]);
}

}  // namespace postlist_prefetch
