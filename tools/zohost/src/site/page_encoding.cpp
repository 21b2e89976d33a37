// UTF-8 checks of page documents.
#include "site/page_encoding.h"

#include <cstdint>
#include <cstring>

namespace zohost {

// Each pass of the loop consumes one whole sequence, so i stands at a lead byte whenever a pass
// begins. A fault in a later byte is therefore reported at the offset where its sequence starts.
std::size_t firstIllFormedUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // ASCII, most of a manifest or a page, eight bytes at a time.
        std::uint64_t eight;
        if (i + sizeof eight <= text.size()) {
            std::memcpy(&eight, text.data() + i, sizeof eight);
            // The mask has the same value in each byte, so the test does not depend on byte order.
            // One set high bit sends the loop down the bytewise path for this pass.
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0, min = 0;
        if ((b0 & 0xE0) == 0xC0) { cp = b0 & 0x1F; extra = 1; min = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { cp = b0 & 0x0F; extra = 2; min = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { cp = b0 & 0x07; extra = 3; min = 0x10000; }
        else return i;
        // A sequence cut off by the end of the text is refused before its bytes are read: with
        // extra = 2 and two bytes left, i + 2 equals the size.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return i;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Bytes C0 AF decode to 0x2F, below the min of 0x80 for two bytes, so the overlong form is
        // refused here.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return std::string_view::npos;
}

bool namesUtf8(std::string_view encoding) {
    std::string lower;
    for (char c : encoding) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower == "utf-8" || lower == "utf8";
}

std::string declaredEncoding(std::string_view text) {
    if (text.substr(0, 5) != "<?xml") return {};
    // Without a "?>" find gives npos, and the whole text is searched as the declaration.
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) return {};
    std::size_t at = declaration.find_first_of("\"'", key);
    if (at == std::string_view::npos) return {};
    // The value ends at the same kind of quote that opened it.
    const char quote = declaration[at++];
    const std::size_t end = declaration.find(quote, at);
    if (end == std::string_view::npos) return {};
    return std::string(declaration.substr(at, end - at));
}

}  // namespace zohost
