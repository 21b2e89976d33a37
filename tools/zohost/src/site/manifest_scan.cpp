#include "site/manifest_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace zohost {

namespace {

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isJsonSpace(text[at])) ++at;
    return at;
}

// The bytes the scan stops at outside strings.
constexpr std::array<bool, 256> structuralBytes() {
    std::array<bool, 256> is{};
    for (const char c : {'"', '{', '}', '[', ']'}) is[static_cast<unsigned char>(c)] = true;
    return is;
}
constexpr std::array<bool, 256> kStructural = structuralBytes();

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the eight-byte scan takes the first byte as the lowest");

// Eight bytes of text with the high bit set in each byte that is c, and perhaps in
// bytes above one that is (the borrow of the subtraction): the lowest set bit is exact.
std::uint64_t bytesEqual(std::uint64_t eight, unsigned char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    const std::uint64_t x = eight ^ (kOnes * c);
    return (x - kOnes) & ~x & (kOnes << 7);
}

// The closing quote of the string that opens at open (the text's size when none).
// A page's strings are short (a few to a few dozen bytes): eight bytes at a time,
// where closingQuote's two memchr calls a string would cost more than they save.
std::size_t stringEnd(std::string_view text, std::size_t open) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = open + 1;
    for (;;) {
        while (i + 8 <= size) {
            std::uint64_t eight;
            std::memcpy(&eight, data + i, sizeof eight);
            const std::uint64_t found = bytesEqual(eight, '"') | bytesEqual(eight, '\\');
            if (found) {
                i += static_cast<std::size_t>(__builtin_ctzll(found)) / 8;  // the bytes run from low to high
                break;
            }
            i += 8;
        }
        while (i < size && data[i] != '"' && data[i] != '\\') ++i;
        if (i >= size || data[i] == '"') return std::min(i, size);
        i += 2;  // past the escaped character
    }
}

// Just past the bracket that closes the one at open, npos when the text ends first.
// Brackets are counted whatever their kind: a "{" closed by "]" is the parser's to
// refuse.
std::size_t pastClosingBracket(std::string_view text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size();) {
        const char c = text[i];
        if (!kStructural[static_cast<unsigned char>(c)]) {
            ++i;
        } else if (c == '"') {
            i = stringEnd(text, i) + 1;
        } else if (c == '{' || c == '[') {
            ++depth;
            ++i;
        } else {
            if (--depth == 0) return i + 1;
            ++i;
        }
    }
    return std::string_view::npos;
}

// The offset of the value of the root object's member "pages", npos when the scan
// meets none before the root closes.
std::size_t pagesValue(std::string_view text) {
    std::size_t i = skipSpace(text, 0);
    if (i >= text.size() || text[i] != '{') return std::string_view::npos;
    std::size_t depth = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            bool escaped = false;
            const std::size_t close = closingQuote(text, i, escaped);
            if (close >= text.size()) return std::string_view::npos;
            const std::size_t after = skipSpace(text, close + 1);
            // At the root's level, a string that a colon follows is a member's name.
            if (depth == 1 && after < text.size() && text[after] == ':' && text.substr(i + 1, close - i - 1) == "pages")
                return skipSpace(text, after + 1);
            i = close + 1;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return std::string_view::npos;
        ++i;
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t closingQuote(std::string_view text, std::size_t open, bool& escaped) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = open + 1;
    while (i < size) {
        const auto* quote = static_cast<const char*>(std::memchr(data + i, '"', size - i));
        const std::size_t end = quote ? static_cast<std::size_t>(quote - data) : size;
        const auto* backslash = static_cast<const char*>(std::memchr(data + i, '\\', end - i));
        if (!backslash) return end;
        escaped = true;
        i = static_cast<std::size_t>(backslash - data) + 2;  // past the escaped character
    }
    return size;
}

std::optional<ManifestPages> findManifestPages(std::string_view text) {
    const std::size_t open = pagesValue(text);
    if (open >= text.size() || text[open] != '[') return std::nullopt;
    ManifestPages pages;
    std::size_t i = skipSpace(text, open + 1);
    if (i < text.size() && text[i] != ']') {
        for (;;) {
            if (i >= text.size() || text[i] != '{') return std::nullopt;
            const std::size_t end = pastClosingBracket(text, i);
            if (end == std::string_view::npos) return std::nullopt;
            pages.elements.push_back({i, end});
            i = skipSpace(text, end);
            if (i < text.size() && text[i] == ',') {
                i = skipSpace(text, i + 1);
                continue;
            }
            if (i < text.size() && text[i] == ']') break;
            return std::nullopt;
        }
    }
    if (i >= text.size()) return std::nullopt;
    pages.list = {open, i + 1};
    return pages;
}

std::string withPagesEmptied(std::string_view text, const ManifestPages& pages) {
    std::string rest;
    rest.reserve(pages.list.begin + 2 + (text.size() - pages.list.end));
    rest.append(text.substr(0, pages.list.begin));
    rest.append("[]");
    rest.append(text.substr(pages.list.end));
    return rest;
}

}  // namespace zohost
