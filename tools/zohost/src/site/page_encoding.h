// Page documents are UTF-8, and only UTF-8: a page saved in another encoding would
// otherwise be read as garbage without a word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zohost {

// The offset of the first byte that is not part of a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points past U+10FFFF included), npos for none.
std::size_t firstIllFormedUtf8(std::string_view text);
// True for the names of UTF-8 ("UTF-8", "utf8"), in any case.
bool namesUtf8(std::string_view encoding);
// The encoding an XML declaration at the start of text names, "" for none.
std::string declaredEncoding(std::string_view text);
// What to do, for every encoding message.
inline constexpr const char* kSaveAsUtf8 = "save the page as UTF-8 (without another encoding declared)";

}  // namespace zohost
