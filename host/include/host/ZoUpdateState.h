// CZoUpdateState: what changed in a document since the editor last refreshed it,
// handed to parts' update operations.
#pragma once

#include <unordered_set>

#include "host/dom.h"

class CZoUpdateState {
public:
    // Flag word: a part or-s VIEW_CHANGED into it when its view changed.
    static constexpr unsigned VIEW_CHANGED = 1;

    void markElement(const dom::Element* element) { m_changed.insert(element); }
    // True when that element itself was marked changed.
    bool needUpdateElement(const dom::Element* element) const { return element && m_changed.count(element) != 0; }
    void clear() { m_changed.clear(); m_flags = 0; }

    unsigned getFlags() const { return m_flags; }
    void addFlags(unsigned flags) { m_flags |= flags; }

private:
    std::unordered_set<const dom::Element*> m_changed;
    unsigned m_flags = 0;
};
