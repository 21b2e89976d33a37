#include "site/manifest_scan.h"

#include "site/reading_threads.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace zohost {

namespace {

// A scan thread's share of the text, at least: below it, starting the thread costs more.
constexpr std::size_t kTextPerScanThread = 1u << 20;
// Fewer bytes than a manifest's pages hold for each bracket the scan keeps: two an
// element (a post of some 230 bytes).
constexpr std::size_t kBytesPerKeptBracket = 64;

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

// A bracket a part's scan keeps: its offset (a close's with kClose set) and the
// depth after it, counted from the part's start.
constexpr std::size_t kClose = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);
struct Bracket {
    std::size_t at;
    std::ptrdiff_t depth;
};

// What the scan of one part keeps. The depth at the part's start is known only once
// the parts before it are scanned, so a part keeps the brackets met at the lowest
// depth it had reached so far: an open from that depth, a close down to it or below.
// Inside the list every depth is at least the elements' own, so each element's open
// and close is among them, and so is the list's close; the others (the part starting
// inside an element, or past the list) are few, and the merge passes over them.
struct ScannedPart {
    std::vector<Bracket> brackets;
    std::ptrdiff_t depth = 0;  // at the part's end
};

// Scans text [begin, end), a part that starts outside any string; false when a
// string runs past its end (JSON allows no line break in a string, and the parts end
// at line breaks: the text is then no JSON).
bool scanBrackets(std::string_view text, std::size_t begin, std::size_t end, ScannedPart& scanned) {
    const std::string_view part = text.substr(0, end);
    std::ptrdiff_t depth = 0, lowest = 0;
    for (std::size_t i = begin; i < end;) {
        const char c = part[i];
        if (!kStructural[static_cast<unsigned char>(c)]) {
            ++i;
        } else if (c == '"') {
            i = stringEnd(part, i);
            if (i >= end) return false;
            ++i;
        } else if (c == '{' || c == '[') {
            if (depth++ == lowest) scanned.brackets.push_back({i, depth});
            ++i;
        } else {
            if (--depth <= lowest) {
                lowest = depth;
                scanned.brackets.push_back({i | kClose, depth});
            }
            ++i;
        }
    }
    scanned.depth = depth;
    return true;
}

// Where the text after the list's "[" is cut for the threads: just past a line
// break near each equal share, none where the text has no line breaks.
std::vector<std::size_t> partStarts(std::string_view text, std::size_t from, std::size_t parts) {
    std::vector<std::size_t> starts{from};
    for (std::size_t k = 1; k < parts; ++k) {
        const std::size_t near = from + (text.size() - from) / parts * k;
        const std::size_t lineBreak = text.find('\n', std::max(near, starts.back()));
        if (lineBreak == std::string_view::npos) break;
        if (lineBreak + 1 > starts.back()) starts.push_back(lineBreak + 1);
    }
    return starts;
}

// Only white space from begin to end, or with one comma in it when comma.
bool onlySpaceBetween(std::string_view text, std::size_t begin, std::size_t end, bool comma) {
    std::size_t i = skipSpace(text.substr(0, end), begin);
    if (comma) {
        if (i >= end || text[i] != ',') return false;
        i = skipSpace(text.substr(0, end), i + 1);
    }
    return i == end;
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

std::optional<ManifestPages> findManifestPages(std::string_view text, std::size_t threads) {
    const std::size_t open = pagesValue(text);
    if (open >= text.size() || text[open] != '[') return std::nullopt;
    // The brackets of the rest of the text, found in parts, one a thread.
    const std::vector<std::size_t> starts =
        partStarts(text, open + 1, std::clamp<std::size_t>((text.size() - open) / kTextPerScanThread, 1, threads));
    // Their room taken here, from one heap: grown on each thread, a vector moves the
    // brackets and grows the thread's heap a page at a time (a call to the system
    // each, which the threads wait for each other on).
    std::vector<ScannedPart> parts(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        parts[k].brackets.reserve((end - starts[k]) / kBytesPerKeptBracket);
    }
    std::vector<char> scanned(starts.size(), 0);
    runOnThreads(starts.size(), [&](std::size_t k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        try {
            scanned[k] = scanBrackets(text, starts[k], end, parts[k]);
        } catch (...) {
            scanned[k] = 0;  // out of memory: the manifest is parsed whole
        }
    });
    if (std::find(scanned.begin(), scanned.end(), 0) != scanned.end()) return std::nullopt;

    // Brackets are counted whatever their kind: a "{" closed by "]" is the parser's
    // to refuse. An element opens and closes at depth 1, the list closes at 0.
    ManifestPages pages;
    std::size_t kept = 0;
    for (const ScannedPart& part : parts) kept += part.brackets.size();
    pages.elements.reserve(kept / 2);  // an open and a close an element, and a few others
    std::ptrdiff_t start = 1;     // the depth at a part's start: inside the list
    std::size_t after = open + 1;  // past the list's "[" or the last element
    for (const ScannedPart& part : parts) {
        for (const Bracket& bracket : part.brackets) {
            const std::size_t at = bracket.at & ~kClose;
            const std::ptrdiff_t depth = start + bracket.depth;
            if (!(bracket.at & kClose)) {
                if (depth != 2) continue;
                if (text[at] != '{' || !onlySpaceBetween(text, after, at, !pages.elements.empty())) return std::nullopt;
                pages.elements.push_back({at, 0});
            } else if (depth == 1) {
                pages.elements.back().end = at + 1;
                after = at + 1;
            } else if (depth == 0) {
                if (text[at] != ']' || !onlySpaceBetween(text, after, at, false)) return std::nullopt;
                pages.list = {open, at + 1};
                return pages;
            }
        }
        start += part.depth;
    }
    return std::nullopt;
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
