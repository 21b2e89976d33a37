// Theme template names and case folding.
#include "site/site_names.h"

#include <algorithm>
#include <cstdio>

#include "platform/cstring.h"

namespace zohost {

namespace {

bool isPlainNameCharacter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

// The small letters of these ranges lie 0x20 above their capitals; 0xD7, the multiplication sign,
// sits among the Latin-1 capitals but is no letter.
char32_t lowerCase(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9) ||
        (c >= 0x410 && c <= 0x42F) || (c >= 0xFF21 && c <= 0xFF3A))
        return c + 0x20;
    // These Cyrillic capitals lie 0x50 below their small letters: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

bool isAscii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The code points of UTF-8 text (the reader has checked it). Most names are ASCII,
// read without a conversion.
template <typename Visit>
void forEachCodePoint(const std::string& utf8, Visit visit) {
    if (isAscii(utf8)) {
        for (char c : utf8) visit(static_cast<char32_t>(c));
        return;
    }
    const std::u16string text(CString::fromUtf8(utf8).view());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A surrogate pair is joined and its second half skipped: 0xD83D 0xDE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. An unpaired half is visited as it stands.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        visit(c);
    }
}

}  // namespace

std::string defaultThemeFile(const std::string& htmlRelative) {
    std::string stem = htmlRelative;
    const std::size_t dot = stem.rfind('.');
    // Only a dot in the last path part starts an extension, so "v1.2/news" keeps its dot; so does
    // ".html", whose dot is at position 0.
    if (dot != std::string::npos && dot > 0 && stem.find('/', dot) == std::string::npos) stem.erase(dot);
    std::string name;
    forEachCodePoint(stem, [&](char32_t c) {
        if (c == '/' || c == ' ') {
            name += '-';
        } else if (isPlainNameCharacter(c)) {
            name += static_cast<char>(c);
        } else {
            // Room for "u", the eight hex digits a 32-bit value can take, and the NUL.
            char hex[12];
            std::snprintf(hex, sizeof hex, "u%04x", static_cast<unsigned>(c));
            name += hex;
        }
    });
    // isThemeFileName refuses a leading dot, so ".html" becomes "page.html.php"; an empty path
    // gives "page.php".
    if (name.empty() || name[0] == '.') name.insert(0, "page");
    return name + ".php";
}

bool isThemeFileName(const std::string& name) {
    // The length test stands first: it keeps size() - 4 from wrapping and asks for at least one
    // character before ".php".
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".php") != 0 || name[0] == '.') return false;
    for (char c : name)
        if (!isPlainNameCharacter(static_cast<unsigned char>(c))) return false;
    return true;
}

bool isFoldedAscii(const std::string& utf8) {
    return isAscii(utf8) && std::none_of(utf8.begin(), utf8.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string caseFolded(const std::string& utf8) {
    if (isAscii(utf8)) {
        std::string folded = utf8;
        for (char& c : folded) c = static_cast<char>(lowerCase(static_cast<unsigned char>(c)));
        return folded;
    }
    // Every letter folded here lies in the first plane: one UTF-16 unit each.
    std::u16string text(CString::fromUtf8(utf8).view());
    // The halves of a surrogate pair lie in none of lowerCase's ranges, so characters beyond the
    // first plane pass unchanged.
    for (char16_t& c : text) c = static_cast<char16_t>(lowerCase(c));
    return CString(std::move(text)).toUtf8();
}

}  // namespace zohost
