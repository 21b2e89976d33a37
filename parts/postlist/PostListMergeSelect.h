// The first entries of the post list's merge sort without sorting the whole list.
//
// The merge sort (PostListMergeSort.h) puts keys in order; only the order of equal
// keys is its own. Following one merge of two sorted halves L and R:
// - ascending, ties go left, except that when L's largest key is not above R's
//   largest, R's entries of that largest key come out last and reversed;
// - descending, ties go right, except that when L's smallest key is not below R's
//   smallest, L's entries of that smallest key come out last and reversed.
// So the order of the entries that come first depends only on their own keys and
// positions and on whether each half of a merge also holds entries that come later.
// The selection finds the key of the last shown entry (a heap of the best entries
// for a short page, nth_element otherwise), replays the
// merges for the entries before that key (fewer than the count shown) and walks the
// merge tree for the entries of that key, taking only as many as are still shown.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "parts/postlist/PostListMergeSort.h"

namespace postlist_select_detail {

using Position = std::uint32_t;

template <class T, class Before>
class MergeSelection {
public:
    MergeSelection(const std::vector<T>& items, bool ascending, Before before)
        : m_items(items), m_ascending(ascending), m_before(before) {}

    // Positions of the first count entries of the merge sort's order, count < size.
    std::vector<Position> first(std::size_t count) {
        const T last = lastShownKey(count);
        for (std::size_t p = 0; p < m_items.size(); ++p) classify(static_cast<Position>(p), last);
        return order(count);
    }

    // The same, when last (the count-th entry's key) is known and candidates (in
    // position order) hold every position whose entry is not after it.
    std::vector<Position> firstAmong(std::size_t count, const T& last, const std::vector<Position>& candidates) {
        for (Position p : candidates) classify(p, last);
        return order(count);
    }

private:
    void classify(Position p, const T& last) {
        if (m_before(m_items[p], last))
            m_head.push_back(p);
        else if (!m_before(last, m_items[p]))
            m_equal.push_back(p);
    }

    std::vector<Position> order(std::size_t count) {
        const std::size_t n = m_items.size();
        m_headByPosition = m_head;
        m_scratch.resize(m_head.size());
        orderHead(0, n - 1, 0, m_head.size());
        std::vector<Position> out = std::move(m_head);
        m_wanted = count;
        out.reserve(count);
        walkEqual(0, n - 1, 0, m_equal.size(), false, out);
        return out;
    }

    // The count-th entry in the direction's order (any one of its ties).
    T lastShownKey(std::size_t count) const {
        // A short page: one pass keeping the count best entries so far in a heap, the
        // last of them on top, compares most entries only with that top.
        if (count <= kHeapLimit) {
            std::vector<const T*> heap;
            heap.reserve(count);
            auto later = [this](const T* a, const T* b) { return m_before(*a, *b); };
            for (const T& item : m_items) {
                if (heap.size() < count) {
                    heap.push_back(&item);
                    std::push_heap(heap.begin(), heap.end(), later);
                } else if (m_before(item, *heap.front())) {
                    std::pop_heap(heap.begin(), heap.end(), later);
                    heap.back() = &item;
                    std::push_heap(heap.begin(), heap.end(), later);
                }
            }
            return *heap.front();
        }
        std::vector<T> copy(m_items);
        std::nth_element(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(count - 1), copy.end(), m_before);
        return copy[count - 1];
    }

    static constexpr std::size_t kHeapLimit = 256;

    std::size_t split(const std::vector<Position>& positions, std::size_t a, std::size_t b, std::size_t mid) const {
        return static_cast<std::size_t>(
            std::lower_bound(positions.begin() + static_cast<std::ptrdiff_t>(a),
                             positions.begin() + static_cast<std::ptrdiff_t>(b), static_cast<Position>(mid + 1)) -
            positions.begin());
    }
    static std::size_t countIn(const std::vector<Position>& positions, std::size_t lo, std::size_t hi) {
        auto from = std::lower_bound(positions.begin(), positions.end(), static_cast<Position>(lo));
        auto to = std::upper_bound(from, positions.end(), static_cast<Position>(hi));
        return static_cast<std::size_t>(to - from);
    }
    // True when lo..hi holds an entry that comes after the last shown key.
    bool holdsLater(std::size_t lo, std::size_t hi) const {
        return hi - lo + 1 > countIn(m_headByPosition, lo, hi) + countIn(m_equal, lo, hi);
    }

    // Puts m_head[a, b), the head entries of lo..hi in position order, into the
    // merge's order. Answers through the order alone; fullness comes from the counts.
    void orderHead(std::size_t lo, std::size_t hi, std::size_t a, std::size_t b) {
        if (b - a < 2) return;
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::size_t m = split(m_head, a, b, mid);
        orderHead(lo, mid, a, m);
        orderHead(mid + 1, hi, m, b);
        if (a == m || m == b) return;  // one half holds none: nothing to merge
        const bool leftFull = m - a == mid - lo + 1;
        const bool rightFull = b - m == hi - mid;

        Position* h = m_head.data();
        Position* s = m_scratch.data();
        std::copy(h + a, h + b, s + a);
        std::size_t i = a;
        std::size_t k = m;
        std::size_t j = a;
        while (i < m && k < b) {
            const bool takeLeft = m_ascending ? !m_before(m_items[s[k]], m_items[s[i]])
                                              : m_before(m_items[s[i]], m_items[s[k]]);
            h[j++] = takeLeft ? s[i++] : s[k++];
        }
        while (i < m) h[j++] = s[i++];
        while (k < b) h[j++] = s[k++];

        // The reversed run of equal last keys, when both halves hold nothing later.
        if (!leftFull || !rightFull) return;
        const T& lastLeft = m_items[s[m - 1]];
        const T& lastRight = m_items[s[b - 1]];
        std::size_t from = 0;
        std::size_t to = 0;
        if (m_ascending && !m_before(lastRight, lastLeft)) {
            to = b;
            from = b - 1;
            while (from > m && !m_before(m_items[s[from - 1]], lastRight)) --from;
        } else if (!m_ascending && !m_before(lastLeft, lastRight)) {
            to = m;
            from = m - 1;
            while (from > a && !m_before(m_items[s[from - 1]], lastLeft)) --from;
        } else {
            return;
        }
        // Those entries stand at the end of the merged run.
        std::reverse_copy(s + from, s + to, h + (b - (to - from)));
    }

    // Appends the entries of the last shown key in lo..hi, m_equal[a, b), in the
    // merge's order (reversed when flip), until out holds m_wanted.
    void walkEqual(std::size_t lo, std::size_t hi, std::size_t a, std::size_t b, bool flip, std::vector<Position>& out) {
        if (a == b || out.size() >= m_wanted) return;
        if (lo == hi) {
            out.push_back(m_equal[a]);
            return;
        }
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::size_t m = split(m_equal, a, b, mid);
        // Ascending: left half first, the right half reversed when the merge reverses
        // it; descending: right half first, the left half reversed likewise.
        const bool reverses = !holdsLater(lo, hi);
        struct Half { std::size_t lo, hi, a, b; bool flip; };
        Half left{lo, mid, a, m, flip};
        Half right{mid + 1, hi, m, b, flip};
        Half firstHalf = m_ascending ? left : right;
        Half secondHalf = m_ascending ? right : left;
        if (reverses && secondHalf.a < secondHalf.b) secondHalf.flip = !secondHalf.flip;
        if (flip) std::swap(firstHalf, secondHalf);
        walkEqual(firstHalf.lo, firstHalf.hi, firstHalf.a, firstHalf.b, firstHalf.flip, out);
        walkEqual(secondHalf.lo, secondHalf.hi, secondHalf.a, secondHalf.b, secondHalf.flip, out);
    }

    const std::vector<T>& m_items;
    bool m_ascending;
    Before m_before;
    std::vector<Position> m_head;            // put into the merge's order
    std::vector<Position> m_headByPosition;  // the same, in position order
    std::vector<Position> m_equal;
    std::vector<Position> m_scratch;
    std::size_t m_wanted = 0;
};

}  // namespace postlist_select_detail

// Follows a list while it is built, so that the selection need not pass over it
// again: the count entries that come first so far, in a heap with the last of them
// on top, and the positions that may still be shown (every one that entered the
// heap or tied its top). An entry after the top then is after the final top too.
template <class T, class Before>
class PostListFirstEntriesTracker {
public:
    PostListFirstEntriesTracker(std::size_t count, Before before) : m_count(count), m_before(before) {
        m_heap.reserve(count);
    }

    void offer(const T& item, std::uint32_t position) {
        if (m_count == 0) return;
        auto later = [this](const T& a, const T& b) { return m_before(a, b); };
        if (m_heap.size() < m_count) {
            m_heap.push_back(item);
            std::push_heap(m_heap.begin(), m_heap.end(), later);
        } else if (m_before(item, m_heap.front())) {
            std::pop_heap(m_heap.begin(), m_heap.end(), later);
            m_heap.back() = item;
            std::push_heap(m_heap.begin(), m_heap.end(), later);
        } else if (m_before(m_heap.front(), item)) {
            return;
        }
        m_candidates.push_back(position);
    }

    // True when it followed count entries or more: last and candidates then hold.
    bool full(std::size_t count) const { return count == m_count && m_heap.size() == m_count; }
    const T& last() const { return m_heap.front(); }
    const std::vector<std::uint32_t>& candidates() const { return m_candidates; }

private:
    std::size_t m_count;
    Before m_before;
    std::vector<T> m_heap;
    std::vector<std::uint32_t> m_candidates;
};

// Positions in items of the first count entries, in the order postListMergeSort
// gives them. before(a, b) is the strict order of the direction: "a < b" for
// ascending (the sort's takeLeft "left <= right"), "a > b" for descending ("left > right").
// tracker, when given, has been offered every item in order with the same before.
template <class T, class Before>
std::vector<std::uint32_t> postListMergeSortFirst(const std::vector<T>& items, std::size_t count, bool ascending,
                                                  Before before,
                                                  const PostListFirstEntriesTracker<T, Before>* tracker = nullptr) {
    count = std::min(count, items.size());
    if (count == 0) return {};
    // Showing most of the list: the sort itself is cheaper than the selection's passes.
    if (count * 2 >= items.size()) {
        std::vector<std::pair<const T*, std::uint32_t>> all;
        all.reserve(items.size());
        for (std::size_t p = 0; p < items.size(); ++p) all.emplace_back(&items[p], static_cast<std::uint32_t>(p));
        using Entry = std::pair<const T*, std::uint32_t>;
        if (ascending)
            postListMergeSort(all, [&](const Entry& l, const Entry& r) { return !before(*r.first, *l.first); });
        else
            postListMergeSort(all, [&](const Entry& l, const Entry& r) { return before(*l.first, *r.first); });
        std::vector<std::uint32_t> out(count);
        for (std::size_t j = 0; j < count; ++j) out[j] = all[j].second;
        return out;
    }
    postlist_select_detail::MergeSelection<T, Before> selection(items, ascending, before);
    if (tracker && tracker->full(count)) return selection.firstAmong(count, tracker->last(), tracker->candidates());
    return selection.first(count);
}
