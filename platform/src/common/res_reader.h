// Readers of the documented binary resource formats: the .res file that the
// resource compiler writes (a sequence of resource entries), string-table blocks,
// extended dialog templates and menu templates. The headless backend reads its
// resources with them; the tests use them to check the compiled resources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "../backend.h"

namespace zo::platform {

// The entries of a .res file with numeric type and id, by (type, id). Entries
// named by strings are skipped: our resources are all numbered.
class ResFile {
public:
    // False when bytes are not a well-formed .res file.
    bool parse(std::span<const std::byte> bytes);
    std::span<const std::byte> find(unsigned type, unsigned id) const;
    std::size_t size() const { return m_entries.size(); }

private:
    std::map<std::pair<unsigned, unsigned>, std::span<const std::byte>> m_entries;
};

// String index (0-15) of a string-table block; nullopt when absent or empty.
std::optional<std::u16string> stringFromBlock(std::span<const std::byte> block, unsigned index);

// An extended dialog template (DIALOGEX); nullopt when malformed or of the old format.
std::optional<DialogTemplate> parseDialogTemplate(std::span<const std::byte> bytes);

struct MenuNode {
    std::u16string text;
    unsigned id = 0;
    unsigned flags = 0;  // as stored, without the end marker
    std::vector<MenuNode> children;
};
// A menu template (MENU); the root's children are the top-level items.
std::optional<MenuNode> parseMenuTemplate(std::span<const std::byte> bytes);

}  // namespace zo::platform
