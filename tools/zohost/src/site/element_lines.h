// The line of the page document on which each of its elements starts, for messages.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "host/dom.h"

namespace zohost {

// Kept as runs: elements made one after the other on one line usually lie side by
// side in the document's pool, so a run of them is one entry (first and last
// address, the line) found by a binary search. A page costs an entry per line or
// less, where a map took 64 bytes per element; a deque, so that growing it while a
// large page is read never holds two copies, made with the first entry (a deque
// allocates even when empty, and most pages of a site, its posts, have no document).
class ElementLines {
public:
    // While the page is read, best in the order the elements were made; lineOf sees
    // only what sort has ordered.
    void add(const dom::Element* element, int line) {
        const std::uintptr_t at = address(element);
        if (!m_runs) m_runs = std::make_unique<std::deque<Run>>();
        std::deque<Run>& runs = *m_runs;
        if (!runs.empty() && runs.back().line == line && at == runs.back().last + sizeof(dom::Element))
            runs.back().last = at;
        else
            runs.push_back({at, at, line});
    }
    void sort() {
        if (m_runs)
            std::sort(m_runs->begin(), m_runs->end(), [](const Run& a, const Run& b) { return a.first < b.first; });
    }

    std::optional<int> lineOf(const dom::Element* element) const {
        if (!m_runs) return std::nullopt;
        const std::uintptr_t at = address(element);
        auto after = std::upper_bound(m_runs->begin(), m_runs->end(), at, [](std::uintptr_t a, const Run& r) { return a < r.first; });
        if (after == m_runs->begin()) return std::nullopt;
        const Run& run = *(after - 1);
        if (at > run.last || (at - run.first) % sizeof(dom::Element) != 0) return std::nullopt;
        return run.line;
    }

    bool empty() const { return !m_runs || m_runs->empty(); }

private:
    struct Run {
        std::uintptr_t first, last;  // addresses of the run's first and last element
        int line;
    };
    static std::uintptr_t address(const dom::Element* element) { return reinterpret_cast<std::uintptr_t>(element); }

    std::unique_ptr<std::deque<Run>> m_runs;
};

}  // namespace zohost
