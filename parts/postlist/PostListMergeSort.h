// The post list's own merge sort. The preview must give exactly the order the
// published theme's list shows, ties included, so it keeps its quirks: a top-down
// merge whose right half is copied into the scratch array in reverse, with no
// bounds checks because each half acts as the other's sentinel. It is not stable
// in general (equal items of a right half can swap) and that is intended.
#pragma once

#include <cstddef>
#include <vector>

namespace postlist_sort_detail {

template <class T, class TakeLeft>
void mergeSortRange(T* items, T* scratch, std::size_t lo, std::size_t hi, TakeLeft& takeLeft) {
    if (lo >= hi) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    mergeSortRange(items, scratch, lo, mid, takeLeft);
    mergeSortRange(items, scratch, mid + 1, hi, takeLeft);

    for (std::size_t p = lo; p <= mid; ++p) scratch[p] = items[p];
    for (std::size_t p = mid + 1; p <= hi; ++p) scratch[p] = items[hi - (p - (mid + 1))];

    std::size_t i = lo;
    std::size_t k = hi;
    for (std::size_t j = lo; j <= hi; ++j) {
        if (takeLeft(scratch[i], scratch[k]))
            items[j] = scratch[i++];
        else
            items[j] = scratch[k--];  // may wrap below lo on the last step; never read then
    }
}

}  // namespace postlist_sort_detail

// Sorts items in place. takeLeft(left, right) answers whether the merge takes the
// left candidate: "left <= right" for ascending, "left > right" for descending.
// One scratch array serves every merge of the sort.
template <class T, class TakeLeft>
void postListMergeSort(std::vector<T>& items, TakeLeft takeLeft) {
    if (items.size() < 2) return;
    std::vector<T> scratch(items.size());
    postlist_sort_detail::mergeSortRange(items.data(), scratch.data(), 0, items.size() - 1, takeLeft);
}
