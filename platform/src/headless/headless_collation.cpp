// Word-sort comparison in the manner of the system's default table, for the
// characters the dialogs show (ASCII and Japanese):
// 1. primary: letters without case, punctuation before digits before letters,
//    hiragana and katakana alike, hyphen and apostrophe ignored (word sort), other
//    characters by code unit;
// 2. then the ignored hyphens and apostrophes: fewer first;
// 3. then, at the first difference, lower case before upper case and katakana
//    before hiragana;
// 4. last, code-unit order, so that only equal strings compare equal.
#include "headless_collation.h"

#include <vector>

namespace zo::platform::headless {
namespace {

bool isIgnored(char16_t c) { return c == u'-' || c == u'\''; }
bool isUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool isLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Primary weight: punctuation and symbols of ASCII first (in code order), then
// digits, then letters a-z, then everything else by code unit. Full-width ASCII
// forms weigh as their ASCII counterparts.
bool isKatakana(char16_t c) { return c >= 0x30A1 && c <= 0x30F6; }
bool isHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }

unsigned primary(char16_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFF01 + 0x21);
    if (isKatakana(c)) c = static_cast<char16_t>(c - 0x60);
    if (isUpper(c)) c = static_cast<char16_t>(c + 32);
    if (isLower(c)) return 0x300 + static_cast<unsigned>(c - u'a');
    if (isDigit(c)) return 0x200 + static_cast<unsigned>(c - u'0');
    if (c < 0x80) return 0x100 + c;
    return 0x1000 + c;
}

std::vector<unsigned> weights(const std::u16string& s, bool keepIgnored) {
    std::vector<unsigned> w;
    for (char16_t c : s)
        if (keepIgnored || !isIgnored(c)) w.push_back(primary(c));
    return w;
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int compareWeights(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

int ignoredCount(const std::u16string& s) {
    int n = 0;
    for (char16_t c : s) n += isIgnored(c) ? 1 : 0;
    return n;
}

int comparePrimary(const std::u16string& a, const std::u16string& b) {
    if (int r = compareWeights(weights(a, false), weights(b, false))) return r;
    if (int r = sign(ignoredCount(a) - ignoredCount(b))) return r;
    return compareWeights(weights(a, true), weights(b, true));
}

}  // namespace

int compareLocaleIgnoreCase(const std::u16string& a, const std::u16string& b) { return comparePrimary(a, b); }

int compareLocale(const std::u16string& a, const std::u16string& b) {
    if (int r = comparePrimary(a, b)) return r;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (isLower(a[i]) && isUpper(b[i])) return -1;
        if (isUpper(a[i]) && isLower(b[i])) return 1;
        if (isKatakana(a[i]) && isHiragana(b[i])) return -1;
        if (isHiragana(a[i]) && isKatakana(b[i])) return 1;
    }
    return a == b ? 0 : (a < b ? -1 : 1);
}

}  // namespace zo::platform::headless
