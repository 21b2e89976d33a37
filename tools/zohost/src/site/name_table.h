// NameTable: the names the site reader checks across pages (an id and a file name
// per page, 10^5 and more on a large site), each with a value. An open-addressing
// table of slots that hold a part of the name's hash beside the entry's index: a
// name not yet there, which is nearly every lookup, costs one slot read, where a
// node-based set chased two or three pointers to scattered nodes. The names' bytes
// are copied into one arena, so that the table is freed at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

namespace zohost {

class NameTable {
public:
    NameTable() = default;
    // copies false: the names and values given live longer than the table, which
    // keeps them as given instead of copying them.
    explicit NameTable(bool copies) : m_copies(copies) {}

    // The value kept with name, null when the table has no such name.
    const std::string_view* find(std::string_view name) const;
    // Looks name up and keeps it in one probe: the value already kept with name (the
    // table is then unchanged), or null once name has been kept with value.
    const std::string_view* insert(std::string_view name, std::string_view value = {});
    // The same with hash = hashOf(name), known already.
    const std::string_view* insert(std::string_view name, std::string_view value, std::uint64_t hash);
    // The hash the table keeps a name by.
    static std::uint64_t hashOf(std::string_view name);
    // Room for this many names without growing.
    void reserve(std::size_t names);

private:
    struct Entry {
        std::string_view name, value;
        std::uint64_t hash;
    };
    struct Slot {
        std::uint32_t tag = 0;    // high bits of the hash; 0: empty
        std::uint32_t entry = 0;  // index into m_entries
    };

    static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32) | 1u; }
    // The slot that holds name, or the empty slot where it would go.
    std::size_t probe(std::string_view name, std::uint64_t hash) const;
    void keep(std::size_t slot, std::string_view name, std::string_view value, std::uint64_t hash);
    std::string_view kept(std::string_view text);
    void rehash(std::size_t slots);

    bool m_copies = true;
    std::pmr::monotonic_buffer_resource m_arena;
    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;  // a power of two, at most half full
};

}  // namespace zohost
