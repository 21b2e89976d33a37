// Linear probing over a power-of-two table kept at most half full.
#include "site/name_table.h"

#include <cstring>
#include <functional>

namespace zohost {

std::uint64_t NameTable::hashOf(std::string_view name) {
    // The standard hash, spread so that both halves of it carry the whole name (the
    // slot's index comes from the low bits, its tag from the high ones).
    std::uint64_t h = std::hash<std::string_view>()(name);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

std::size_t NameTable::probe(std::string_view name, std::uint64_t hash) const {
    const std::uint32_t tag = tagOf(hash);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.tag == 0) return i;
        if (slot.tag == tag) {
            const Entry& entry = m_entries[slot.entry];
            if (entry.hash == hash && entry.name == name) return i;
        }
    }
}

const std::string_view* NameTable::find(std::string_view name) const {
    if (m_slots.empty()) return nullptr;
    const Slot& slot = m_slots[probe(name, hashOf(name))];
    return slot.tag == 0 ? nullptr : &m_entries[slot.entry].value;
}

const std::string_view* NameTable::insert(std::string_view name, std::string_view value) {
    return insert(name, value, hashOf(name));
}

const std::string_view* NameTable::insert(std::string_view name, std::string_view value, std::uint64_t hash) {
    // Grown first, so that the slot found is still the one to fill.
    if (2 * (m_entries.size() + 1) > m_slots.size()) rehash(m_slots.empty() ? 64 : 2 * m_slots.size());
    const std::size_t slot = probe(name, hash);
    if (m_slots[slot].tag != 0) return &m_entries[m_slots[slot].entry].value;
    keep(slot, name, value, hash);
    return nullptr;
}

void NameTable::keep(std::size_t slot, std::string_view name, std::string_view value, std::uint64_t hash) {
    m_entries.push_back({kept(name), kept(value), hash});
    m_slots[slot] = {tagOf(hash), static_cast<std::uint32_t>(m_entries.size() - 1)};
}

void NameTable::reserve(std::size_t names) {
    m_entries.reserve(names);
    std::size_t slots = 64;
    while (slots < 2 * names) slots *= 2;
    if (slots > m_slots.size()) rehash(slots);
}

std::string_view NameTable::kept(std::string_view text) {
    if (!m_copies) return text;
    if (text.empty()) return {};
    char* copy = static_cast<char*>(m_arena.allocate(text.size(), 1));
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

void NameTable::rehash(std::size_t slots) {
    m_slots.assign(slots, Slot{});
    const std::size_t mask = slots - 1;
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        std::size_t i = static_cast<std::size_t>(m_entries[e].hash) & mask;
        while (m_slots[i].tag != 0) i = (i + 1) & mask;
        m_slots[i] = {tagOf(m_entries[e].hash), static_cast<std::uint32_t>(e)};
    }
}

}  // namespace zohost
