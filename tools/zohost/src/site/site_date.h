// Dates of posts in the manifest: "YYYY-MM-DD", "YYYY-MM-DDTHH:MM", "...:SS", each
// optionally followed by "Z" or an offset "+HH:MM" / "-HH:MM"; without one it is UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zohost {

// Seconds since 1970-01-01 UTC, or nothing when text is not such a date.
std::optional<std::int64_t> parseSiteDate(std::string_view text);

}  // namespace zohost
