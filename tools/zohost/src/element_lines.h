// The line of the page document on which each of its elements starts, for messages.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "host/dom.h"

namespace zohost {

// Kept as pairs in the order of the elements' addresses, found by a binary search:
// 16 bytes an element (a tree map took 64 with its block headers), and a deque,
// so that growing it while a large page is read never holds two copies.
class ElementLines {
public:
    using Entry = std::pair<const dom::Element*, int>;

    // While the page is read, in any order; lineOf sees only what sort has ordered.
    void add(const dom::Element* element, int line) { m_entries.emplace_back(element, line); }
    void sort() {
        std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return before(a.first, b.first); });
    }

    std::optional<int> lineOf(const dom::Element* element) const {
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), element,
                                   [](const Entry& e, const dom::Element* key) { return before(e.first, key); });
        if (it == m_entries.end() || it->first != element) return std::nullopt;
        return it->second;
    }

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    // std::less orders any two pointers, also of elements of different slabs.
    static bool before(const dom::Element* a, const dom::Element* b) { return std::less<const dom::Element*>()(a, b); }

    std::deque<Entry> m_entries;
};

}  // namespace zohost
