// CString operations that are not trivial enough to live in the header.
#include "platform/cstring.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// The first occurrence of what in text at or after start, as std::u16string::find
// answers it. The standard one looks at every code unit; theme templates are
// searched for many markers of a dozen units, so a Horspool scan that skips by the
// last unit of the window pays. Its table is keyed by a unit's low byte: units
// sharing it take the smallest skip of them, which never steps over a match.
std::size_t findText(const std::u16string& text, const std::u16string& what, std::size_t start) {
    const std::size_t n = text.size();
    const std::size_t m = what.size();
    if (m < 4 || start > n || n - start < 64) return text.find(what, start);
    if (n - start < m) return std::u16string::npos;
    unsigned char skip[256];
    const unsigned char longest = static_cast<unsigned char>(std::min<std::size_t>(m, 255));
    std::fill(std::begin(skip), std::end(skip), longest);
    for (std::size_t i = 0; i + 1 < m; ++i) {
        const std::size_t shift = m - 1 - i;
        unsigned char& slot = skip[what[i] & 0xFF];
        if (shift < slot) slot = static_cast<unsigned char>(shift);
    }
    const char16_t* const units = text.data();
    const char16_t* const pattern = what.data();
    const char16_t last = pattern[m - 1];
    for (std::size_t pos = start; pos <= n - m;) {
        const char16_t unit = units[pos + m - 1];
        if (unit == last && std::char_traits<char16_t>::compare(units + pos, pattern, m - 1) == 0) return pos;
        pos += skip[unit & 0xFF];
    }
    return std::u16string::npos;
}

// Writes the UTF-8 form of cp at to; answers the place after it.
char* writeUtf8(char* to, char32_t cp) {
    if (cp < 0x80) {
        *to++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *to++ = static_cast<char>(0xC0 | (cp >> 6));
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (cp >> 12));
        *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | (cp >> 18));
        *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return to;
}

// Writes the UTF-16 form of cp at to; answers the place after it.
char16_t* writeUtf16(char16_t* to, char32_t cp) {
    if (cp < 0x10000) {
        *to++ = static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        *to++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *to++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return to;
}

char16_t asciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
char16_t asciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

}  // namespace

CString CString::fromUtf8(std::string_view in) {
    // Written through a pointer into room for a unit a byte, the most it can take (a
    // sequence of four bytes makes two units), then cut to what was written.
    std::u16string out(in.size(), u'\0');
    char16_t* to = out.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t size = in.size();
    std::size_t i = 0;
    while (i < size) {
        // ASCII, eight bytes at a time.
        std::uint64_t eight;
        if (i + sizeof eight <= size) {
            std::memcpy(&eight, bytes + i, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                for (std::size_t k = 0; k < sizeof eight; ++k) to[k] = bytes[i + k];
                to += sizeof eight;
                i += sizeof eight;
                continue;
            }
        }
        const unsigned char b0 = bytes[i];
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b0 < 0x80) { *to++ = b0; ++i; continue; }
        else if ((b0 & 0xE0) == 0xC0) { cp = b0 & 0x1F; extra = 1; min = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { cp = b0 & 0x0F; extra = 2; min = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { cp = b0 & 0x07; extra = 3; min = 0x10000; }
        else { *to++ = u'\uFFFD'; ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= size) { ok = false; break; }
            const unsigned char b = bytes[i + static_cast<std::size_t>(k)];
            if ((b & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *to++ = u'\uFFFD';
            ++i;
            continue;
        }
        to = writeUtf16(to, cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    // Text of three bytes a unit (most of Japanese) leaves two thirds of the room
    // unused: given back, as a text is often kept (a page's text nodes).
    if (out.capacity() - out.size() > out.size()) out.shrink_to_fit();
    return CString(std::move(out));
}

CString CString::fromCodePoint(char32_t codePoint) {
    char16_t units[2];
    return CString(std::u16string(units, writeUtf16(units, codePoint)));
}

namespace {

// The low bytes of four units of ASCII read as one number: the four bytes of their
// UTF-8 form in memory order. Each unit's high byte is zero, so packing the number's
// bytes 0, 2, 4 and 6 keeps the units' order in memory on either byte order.
std::uint32_t asciiBytes(std::uint64_t four) {
    return static_cast<std::uint32_t>((four & 0xFF) | ((four >> 8) & 0xFF00) | ((four >> 16) & 0xFF0000) |
                                      ((four >> 24) & 0xFF000000));
}

}  // namespace

std::string CString::toUtf8() const {
    const char16_t* at = m_text.data();
    const char16_t* const end = at + m_text.size();
    // Written through a pointer with room kept for a byte a unit still to come, and
    // grown only at the units that take more than one byte.
    std::string out(m_text.size() + m_text.size() / 4 + 8, '\0');
    char* to = out.data();
    while (at < end) {
        // Markup is mostly ASCII: four units at a time while they are.
        std::uint64_t four;
        if (end - at >= 4 && (std::memcpy(&four, at, sizeof four), (four & 0xFF80FF80FF80FF80u) == 0)) {
            const std::uint32_t bytes = asciiBytes(four);
            std::memcpy(to, &bytes, sizeof bytes);
            to += 4;
            at += 4;
            continue;
        }
        char32_t c = *at++;
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
            continue;
        }
        // c takes three bytes, or four with the unit after it (one of the rest, each
        // of which is owed a byte): room for the rest and three more.
        const std::size_t written = static_cast<std::size_t>(to - out.data());
        const std::size_t needed = written + static_cast<std::size_t>(end - at) + 3;
        if (needed > out.size()) {
            out.resize(std::max(needed, out.size() * 2));
            to = out.data() + written;
        }
        if (c >= 0xD800 && c <= 0xDBFF && at < end && *at >= 0xDC00 && *at <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (*at++ - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        to = writeUtf8(to, c);
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

int CString::CompareNoCase(const CString& other) const {
    const std::size_t n = std::min(m_text.size(), other.m_text.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t a = asciiLower(m_text[i]);
        const char16_t b = asciiLower(other.m_text[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (m_text.size() == other.m_text.size()) return 0;
    return m_text.size() < other.m_text.size() ? -1 : 1;
}

int CString::Find(const CString& what, int start) const {
    if (start < 0 || static_cast<std::size_t>(start) > m_text.size()) return -1;
    const auto pos = findText(m_text, what.m_text, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

std::size_t CString::findUnit(std::u16string_view text, char16_t unit, std::size_t start) {
    if (start >= text.size()) return std::u16string_view::npos;
    if (text.size() - start < 32) return text.find(unit, start);
    const bool highByte = unit >= 0x100;
    // Which byte of a unit in memory holds its high half.
    const std::size_t highAt = std::endian::native == std::endian::little ? 1 : 0;
    const std::size_t byteAt = highByte ? highAt : 1 - highAt;
    const auto byte = static_cast<unsigned char>(highByte ? unit >> 8 : unit & 0xFF);
    const auto* const base = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t end = text.size() * 2;
    for (std::size_t at = start * 2 + byteAt; at < end;) {
        const void* hit = std::memchr(base + at, byte, end - at);
        if (!hit) break;
        const auto offset = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - base);
        if (offset % 2 == byteAt && text[offset / 2] == unit) return offset / 2;
        at = offset + 1;
    }
    return std::u16string_view::npos;
}

int CString::Find(char16_t ch, int start) const {
    if (start < 0 || static_cast<std::size_t>(start) > m_text.size()) return -1;
    const auto pos = findUnit(m_text, ch, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char16_t ch) const {
    const auto pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - static_cast<std::size_t>(count)));
}

bool CString::isSpace(char16_t ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\v' || ch == u'\f' || ch == u'\u3000';
}

CString& CString::TrimLeft() {
    std::size_t i = 0;
    while (i < m_text.size() && isSpace(m_text[i])) ++i;
    m_text.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    std::size_t n = m_text.size();
    while (n > 0 && isSpace(m_text[n - 1])) --n;
    m_text.resize(n);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

int CString::Replace(const CString& from, const CString& to) {
    if (from.IsEmpty()) return 0;
    int count = 0;
    std::u16string out;
    std::size_t pos = 0;
    for (;;) {
        const auto hit = findText(m_text, from.m_text, pos);
        if (hit == std::u16string::npos) break;
        out.append(m_text, pos, hit - pos);
        out += to.m_text;
        pos = hit + from.m_text.size();
        ++count;
    }
    if (count == 0) return 0;
    out.append(m_text, pos, std::u16string::npos);
    m_text = std::move(out);
    return count;
}

void CString::Insert(int index, const CString& text) {
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<std::size_t>(index), text.m_text);
}

void CString::Delete(int index, int count) {
    if (index < 0 || index >= GetLength() || count <= 0) return;
    m_text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
}

CString& CString::MakeLower() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), asciiLower);
    return *this;
}

CString& CString::MakeUpper() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), asciiUpper);
    return *this;
}

std::vector<CString> CString::Split(char16_t separator) const {
    std::vector<CString> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto hit = m_text.find(separator, start);
        if (hit == std::u16string::npos) {
            pieces.emplace_back(m_text.substr(start));
            return pieces;
        }
        pieces.emplace_back(m_text.substr(start, hit - start));
        start = hit + 1;
    }
}

std::u16string CString::formatList(const char16_t* format, const std::vector<FormatArg>& args) {
    std::u16string out;
    std::size_t next = 0;
    for (const char16_t* p = format; p && *p; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        const char16_t d = *(p + 1);
        if (d == u'%') {
            out += u'%';
            ++p;
        } else if ((d == u's' || d == u'd') && next < args.size()) {
            const FormatArg& a = args[next++];
            if (a.isText) {
                out += a.text;
            } else {
                const std::string digits = std::to_string(a.number);
                out.append(digits.begin(), digits.end());
            }
            ++p;
        } else {
            out += u'%';  // unknown directive or missing argument: kept as written
        }
    }
    return out;
}
