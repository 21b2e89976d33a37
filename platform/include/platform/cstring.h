// CString: the wide string of the window layer and of the host framework.
// It is UTF-16 in every build (std::u16string underneath), so that ordering and
// comparison go by UTF-16 code unit alike on Linux and on Windows.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class CString {
public:
    CString() = default;
    CString(const char16_t* text) : m_text(text ? text : u"") {}
    CString(const char16_t* text, int length) : m_text(text, static_cast<std::size_t>(length)) {}
    CString(std::u16string text) : m_text(std::move(text)) {}
    CString(std::u16string_view text) : m_text(text) {}
    CString(char16_t ch, int repeat = 1) : m_text(static_cast<std::size_t>(repeat), ch) {}

    // UTF-8 conversions for files, the console and tests; invalid input bytes become U+FFFD.
    static CString fromUtf8(std::string_view utf8);
    // One Unicode code point (a surrogate pair past U+FFFF).
    static CString fromCodePoint(char32_t codePoint);
    std::string toUtf8() const;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const char16_t* GetString() const { return m_text.c_str(); }
    operator const char16_t*() const { return m_text.c_str(); }
    const std::u16string& str() const { return m_text; }
    std::u16string& str() { return m_text; }
    std::u16string_view view() const { return m_text; }

    char16_t GetAt(int index) const { return m_text.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, char16_t ch) { m_text.at(static_cast<std::size_t>(index)) = ch; }

    CString& operator=(const char16_t* text) { m_text = text ? text : u""; return *this; }
    CString& operator+=(const CString& other) { m_text += other.m_text; return *this; }
    CString& operator+=(const char16_t* other) { m_text += other ? other : u""; return *this; }
    CString& operator+=(char16_t ch) { m_text += ch; return *this; }
    void Append(const CString& other) { m_text += other.m_text; }
    void AppendChar(char16_t ch) { m_text += ch; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const char16_t* b) { return a + CString(b); }
    friend CString operator+(const char16_t* a, const CString& b) { return CString(a) + b; }
    friend CString operator+(const CString& a, char16_t b) { return CString(a.m_text + b); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char16_t* b) { return a.m_text == (b ? b : u""); }
    // Ordinal order by UTF-16 code unit.
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_text <=> b.m_text; }

    // Ordinal comparison: negative, zero or positive.
    int Compare(const CString& other) const { return m_text.compare(other.m_text) < 0 ? -1 : (m_text == other.m_text ? 0 : 1); }
    // ASCII letters compared without case; every other unit ordinally.
    int CompareNoCase(const CString& other) const;

    int Find(const CString& what, int start = 0) const;
    int Find(char16_t ch, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // White space as the host trims it: space, tab, CR, LF, VT, FF and the ideographic space.
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    int Replace(const CString& from, const CString& to);
    void Insert(int index, const CString& text);
    void Delete(int index, int count = 1);
    CString& MakeLower();
    CString& MakeUpper();
    // Splits at every occurrence of separator; keeps empty pieces.
    std::vector<CString> Split(char16_t separator) const;

    // printf-style formatting for the directives the dialogs use: %s (a string),
    // %d (an integer), %% (a percent sign). Arguments are type-checked: a %s takes
    // a CString or a char16_t pointer, a %d an integer.
    template <typename... Args>
    void Format(const char16_t* format, const Args&... args) {
        std::vector<FormatArg> list{FormatArg(args)...};
        m_text = formatList(format, list);
    }
    template <typename... Args>
    static CString Formatted(const char16_t* format, const Args&... args) {
        CString s;
        s.Format(format, args...);
        return s;
    }

    static bool isSpace(char16_t ch);

    // Where unit first stands in text at or after start, as std::u16string_view::find
    // answers it, found with the C library's byte search, which looks at many bytes a
    // step where the standard one looks at one unit: the byte searched for is the
    // unit's low one below U+0100 (the high one is the zero of every ASCII unit) and
    // its high one above.
    static std::size_t findUnit(std::u16string_view text, char16_t unit, std::size_t start = 0);

    // The string of a string-table id, searched along the resource chain; false
    // (and the string left as it was) when no module has it.
    bool LoadString(unsigned id);

private:
    struct FormatArg {
        FormatArg(const CString& s) : isText(true), text(s.m_text) {}
        FormatArg(const char16_t* s) : isText(true), text(s ? s : u"") {}
        template <typename I, typename = std::enable_if_t<std::is_integral_v<I>>>
        FormatArg(I n) : isText(false), number(static_cast<long long>(n)) {}
        bool isText;
        std::u16string text;
        long long number = 0;
    };
    static std::u16string formatList(const char16_t* format, const std::vector<FormatArg>& args);

    std::u16string m_text;
};

// Hash support so CString can key unordered containers.
template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept { return std::hash<std::u16string>()(s.str()); }
};

using LPCTSTR = const char16_t*;
