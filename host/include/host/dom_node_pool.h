// The store a document keeps its nodes of one type in.
//
// Nodes live side by side in slabs that double in size (a small document stays
// small, a large page costs no allocation per node and no block header per node);
// a node never moves, so pointers to it stay valid until it is destroyed. The slot
// of a destroyed node is reused by the next node made. Under the address sanitizer
// a free slot is poisoned, so that a use of a destroyed node is still caught.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "host/address_sanitizer.h"

#if defined(ZO_ASAN)
#include <sanitizer/asan_interface.h>
#define ZO_DOM_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZO_DOM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZO_DOM_POISON(p, n) ((void)(p), (void)(n))
#define ZO_DOM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace dom::detail {

template <class T>
class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    // Iterative: a document of any depth or size is freed without recursion.
    ~NodePool() {
        for (Slab& slab : m_slabs) {
            ZO_DOM_UNPOISON(slab.slots.get(), slab.capacity * sizeof(Slot));
            for (std::size_t i = 0; i < slab.used; ++i)
                if (slab.live[i]) slab.at(i)->~T();
        }
    }

    template <class... Args>
    T* create(Args&&... args) {
        auto [slab, index] = takeSlot();
        T* node;
        try {
            node = ::new (static_cast<void*>(slab->at(index))) T(std::forward<Args>(args)...);
        } catch (...) {
            giveBack(slab, index);
            throw;
        }
        slab->live[index] = true;
        ++m_live;
        return node;
    }

    // node must have come from this pool and be live.
    void destroy(T* node) {
        auto [slab, index] = find(node);
        node->~T();
        slab->live[index] = false;
        --m_live;
        giveBack(slab, index);
    }

    std::size_t size() const { return m_live; }

private:
    struct Slot {
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    struct Slab {
        std::unique_ptr<Slot[]> slots;
        std::size_t capacity = 0;
        std::size_t used = 0;  // slots handed out at least once
        std::vector<bool> live;
        T* at(std::size_t i) const { return std::launder(reinterpret_cast<T*>(slots[i].bytes)); }
    };
    struct FreeSlot {
        std::size_t slab;
        std::size_t index;
    };

    static constexpr std::size_t kFirstSlab = 4;
    static constexpr std::size_t kLargestSlab = 4096;

    std::pair<Slab*, std::size_t> takeSlot() {
        if (!m_free.empty()) {
            const FreeSlot slot = m_free.back();
            m_free.pop_back();
            Slab* slab = &m_slabs[slot.slab];
            ZO_DOM_UNPOISON(slab->at(slot.index), sizeof(Slot));
            return {slab, slot.index};
        }
        if (m_slabs.empty() || m_slabs.back().used == m_slabs.back().capacity) addSlab();
        Slab* slab = &m_slabs.back();
        const std::size_t index = slab->used++;
        ZO_DOM_UNPOISON(slab->at(index), sizeof(Slot));
        return {slab, index};
    }

    void giveBack(Slab* slab, std::size_t index) {
        m_free.push_back({static_cast<std::size_t>(slab - m_slabs.data()), index});
        ZO_DOM_POISON(slab->at(index), sizeof(Slot));
    }

    void addSlab() {
        const std::size_t capacity = m_slabs.empty() ? kFirstSlab : std::min(m_slabs.back().capacity * 2, kLargestSlab);
        Slab slab;
        slab.slots.reset(new Slot[capacity]);
        slab.capacity = capacity;
        slab.live.assign(capacity, false);
        ZO_DOM_POISON(slab.slots.get(), capacity * sizeof(Slot));
        m_slabs.push_back(std::move(slab));
        m_byAddress.insert(std::upper_bound(m_byAddress.begin(), m_byAddress.end(), m_slabs.size() - 1, [this](std::size_t a, std::size_t b) {
                               return begin(a) < begin(b);
                           }),
                           m_slabs.size() - 1);
    }

    std::uintptr_t begin(std::size_t slab) const { return reinterpret_cast<std::uintptr_t>(m_slabs[slab].slots.get()); }

    // The slab that holds node, by the slabs in the order of their addresses.
    std::pair<Slab*, std::size_t> find(const T* node) const {
        const auto address = reinterpret_cast<std::uintptr_t>(node);
        auto after = std::upper_bound(m_byAddress.begin(), m_byAddress.end(), address,
                                      [this](std::uintptr_t a, std::size_t slab) { return a < begin(slab); });
        const std::size_t slab = *(after - 1);
        Slab* s = const_cast<Slab*>(&m_slabs[slab]);
        return {s, (address - begin(slab)) / sizeof(Slot)};
    }

    std::vector<Slab> m_slabs;
    std::vector<std::size_t> m_byAddress;  // indexes into m_slabs, ascending by address
    std::vector<FreeSlot> m_free;
    std::size_t m_live = 0;
};

}  // namespace dom::detail

#undef ZO_DOM_POISON
#undef ZO_DOM_UNPOISON
