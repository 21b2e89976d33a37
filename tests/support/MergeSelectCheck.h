// Test support: the selection of a post list's first entries against the full merge
// sort. Keys are small numbers, so that most entries tie with others.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parts/postlist/PostListMergeSelect.h"

// Empty when postListMergeSortFirst gives the first count positions of the full
// sort's order; otherwise a description of the first difference.
inline std::string mergeSelectMismatch(const std::vector<int>& keys, std::size_t count, bool ascending) {
    std::vector<std::pair<int, std::uint32_t>> sorted;
    for (std::size_t p = 0; p < keys.size(); ++p) sorted.emplace_back(keys[p], static_cast<std::uint32_t>(p));
    using Entry = std::pair<int, std::uint32_t>;
    if (ascending)
        postListMergeSort(sorted, [](const Entry& l, const Entry& r) { return l.first <= r.first; });
    else
        postListMergeSort(sorted, [](const Entry& l, const Entry& r) { return l.first > r.first; });

    // Both ways: passing over the keys, and with a tracker that followed them.
    auto before = [ascending](int a, int b) { return ascending ? a < b : a > b; };
    PostListFirstEntriesTracker<int, decltype(before)> tracker(count, before);
    for (std::size_t p = 0; p < keys.size(); ++p) tracker.offer(keys[p], static_cast<std::uint32_t>(p));
    const std::vector<std::uint32_t> results[] = {postListMergeSortFirst(keys, count, ascending, before),
                                                   postListMergeSortFirst(keys, count, ascending, before, &tracker)};
    const std::size_t expected = count < keys.size() ? count : keys.size();
    for (const std::vector<std::uint32_t>& first : results) {
        const std::string way = &first == &results[0] ? "" : " (tracked)";
        if (first.size() != expected)
            return "gave " + std::to_string(first.size()) + " positions for " + std::to_string(expected) + way;
        for (std::size_t j = 0; j < expected; ++j)
            if (first[j] != sorted[j].second)
                return "entry " + std::to_string(j) + " is position " + std::to_string(first[j]) + ", the sort gives " +
                       std::to_string(sorted[j].second) + way;
    }
    return std::string();
}
