// The resource header's names, read from the header itself at build time.
#include "commands/resource_names.h"

#include <stdexcept>
#include <string_view>

#include "resource.h"

namespace zohost {

namespace {

struct ResourceName {
    std::string_view name;
    int id;
};

// {"IDD_...", IDD_...}, one for each definition of the header.
constexpr ResourceName kResourceNames[] = {
#include "resource_names.inc"
};

}  // namespace

int wholeNumber(const std::string& text) {
    std::size_t used = 0;
    const int n = std::stoi(text, &used);
    if (used != text.size()) throw std::invalid_argument(text);
    return n;
}

int resourceId(const std::string& text) {
    if (!text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) return wholeNumber(text);
    for (const ResourceName& r : kResourceNames)
        if (r.name == text) return r.id;
    throw std::invalid_argument(text);
}

}  // namespace zohost
