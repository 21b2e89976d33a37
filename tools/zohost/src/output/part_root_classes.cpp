// Merging the host's and the user's classes into a part's root.
#include "output/part_root_classes.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace zohost {

namespace {

using Classes = std::vector<std::u16string>;

void addClasses(Classes& classes, const std::u16string& list) {
    std::u16string name;
    for (char16_t c : list + u" ") {
        if (!CString::isSpace(c)) {
            name += c;
            continue;
        }
        if (!name.empty() && std::find(classes.begin(), classes.end(), name) == classes.end()) classes.push_back(name);
        name.clear();
    }
}

CString joined(const Classes& classes) {
    CString out;
    for (const std::u16string& c : classes) out += (out.IsEmpty() ? u"" : u" ") + CString(c);
    return out;
}

// A class list as attribute text, safe in either quote.
CString attributeText(const CString& classes) {
    CString text = dom::escapeAttribute(classes);
    text.Replace(u"'", u"&#39;");
    return text;
}

// Whether "<?" starts at i (asked for every unit of a tag: no temporary compare).
bool opensPhp(const std::u16string& code, std::size_t i) {
    return code[i] == u'<' && i + 1 < code.size() && code[i + 1] == u'?';
}

// code with text put in place of the units [from, to).
CString spliced(const std::u16string& code, std::size_t from, std::size_t to, const std::u16string& text) {
    std::u16string out;
    out.reserve(code.size() - (to - from) + text.size());
    out.append(code, 0, from).append(text).append(code, to, std::u16string::npos);
    return CString(std::move(out));
}

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The position of the "/" of the first "*/" whose "*" is at from or after, or npos.
// The "/" is looked for: a comment holds a "*" at the start of each of its lines.
std::size_t commentEnd(const std::u16string& code, std::size_t from) {
    for (std::size_t slash = from + 1;; ++slash) {
        slash = CString::findUnit(code, u'/', slash);
        if (slash == std::u16string::npos || code[slash - 1] == u'*') return slash;
    }
}

// The position just after the "?>" that ends the PHP code opened at at ("<?"), or
// npos. A "?>" inside a string literal or a block comment does not end the code
// (values typed by the user stand in string literals); one in a line comment does.
std::size_t phpEnd(const std::u16string& code, std::size_t at) {
    // The units the scan stops at; PHP code is mostly other text.
    static constexpr auto stops = [] {
        std::array<bool, 128> table{};
        for (const char16_t c : u"?'\"/#") table[c] = true;
        table[0] = false;
        return table;
    }();
    for (std::size_t i = at + 2; i < code.size(); ++i) {
        const char16_t c = code[i];
        if (c < stops.size() && !stops[c]) continue;
        if (c == u'?' && i + 1 < code.size() && code[i + 1] == u'>') return i + 2;
        if (c == u'\'' || c == u'"') {
            for (++i; i < code.size() && code[i] != c; ++i)
                if (code[i] == u'\\') ++i;
        } else if (c == u'/' && i + 1 < code.size() && code[i + 1] == u'*') {
            i = commentEnd(code, i + 2);
            if (i == std::u16string::npos) return i;
        } else if (c == u'#' || (c == u'/' && i + 1 < code.size() && code[i + 1] == u'/')) {
            while (i + 1 < code.size() && code[i + 1] != u'\n' && code.compare(i + 1, 2, u"?>") != 0) ++i;
        }
    }
    return std::u16string::npos;
}

// Where the first start tag outside PHP code and "<!--...-->" begins, or npos.
std::size_t firstStartTag(const std::u16string& code) {
    std::size_t at = 0;
    while ((at = code.find(u'<', at)) != std::u16string::npos) {
        if (code.compare(at, 2, u"<?") == 0) {
            at = phpEnd(code, at);
            if (at == std::u16string::npos) return at;
        } else if (code.compare(at, 4, u"<!--") == 0) {
            at = code.find(u"-->", at + 4);
            if (at == std::u16string::npos) return at;
            at += 3;
        } else if (at + 1 < code.size() && isAsciiLetter(code[at + 1])) {
            return at;
        } else {
            ++at;
        }
    }
    return at;
}

// The position of the first quote character from at on that stands outside PHP
// code, or npos.
std::size_t quoteEnd(const std::u16string& code, std::size_t at, char16_t quote) {
    for (std::size_t i = at; i < code.size(); ++i) {
        if (opensPhp(code, i)) {
            i = phpEnd(code, i);
            if (i == std::u16string::npos) return i;
            --i;
        } else if (code[i] == quote) {
            return i;
        }
    }
    return std::u16string::npos;
}

// The end of a tag that starts at start (the position of its ">"), skipping quoted
// values and PHP code inside it; npos when the tag does not end.
std::size_t tagEnd(const std::u16string& code, std::size_t start) {
    for (std::size_t i = start + 1; i < code.size(); ++i) {
        if (opensPhp(code, i)) {
            i = phpEnd(code, i);
            if (i == std::u16string::npos) return i;
            --i;
        } else if (code[i] == u'"' || code[i] == u'\'') {
            i = quoteEnd(code, i + 1, code[i]);
            if (i == std::u16string::npos) return i;
        } else if (code[i] == u'>') {
            return i;
        }
    }
    return std::u16string::npos;
}

}  // namespace

CString mergedRootClasses(const CString& own, const CString& templateName, const CString& elementClasses) {
    Classes classes;
    addClasses(classes, own.str());
    addClasses(classes, u"zo-" + templateName.str());
    addClasses(classes, elementClasses.str());
    return joined(classes);
}

CString withRootClasses(const CString& code, const CString& templateName, const CString& elementClasses) {
    const std::u16string& text = code.str();
    const std::size_t start = firstStartTag(text);
    if (start == std::u16string::npos) return code;
    const std::size_t end = tagEnd(text, start);
    if (end == std::u16string::npos) return code;
    std::size_t nameEnd = start + 1;
    while (nameEnd < end && !CString::isSpace(text[nameEnd]) && text[nameEnd] != u'/') ++nameEnd;

    // The class attribute: " class=" with a quoted value, outside other values.
    std::size_t valueStart = std::u16string::npos;
    for (std::size_t i = nameEnd; i < end; ++i) {
        if (text[i] == u'"' || text[i] == u'\'') {
            i = quoteEnd(text, i + 1, text[i]);
            if (i == std::u16string::npos || i > end) return code;
            continue;
        }
        if (CString::isSpace(text[i]) && text.compare(i + 1, 6, u"class=") == 0 && i + 7 < end &&
            (text[i + 7] == u'"' || text[i + 7] == u'\'')) {
            valueStart = i + 8;
            break;
        }
    }
    if (valueStart == std::u16string::npos) {
        const CString classes = attributeText(mergedRootClasses(u"", templateName, elementClasses));
        return spliced(text, nameEnd, nameEnd, u" class=\"" + classes.str() + u"\"");
    }
    const char16_t valueQuote = text[valueStart - 1];
    const std::size_t valueEnd = quoteEnd(text, valueStart, valueQuote);
    if (valueEnd == std::u16string::npos || valueEnd > end) return code;
    // The value stays as written (PHP code in it included); the classes it does not
    // hold literally are added after it, in attribute form like the value.
    const std::u16string value = text.substr(valueStart, valueEnd - valueStart);
    Classes present;
    addClasses(present, value);
    Classes wanted;
    addClasses(wanted, attributeText(mergedRootClasses(u"", templateName, elementClasses)).str());
    CString merged(value);
    for (const std::u16string& c : wanted) {
        if (std::find(present.begin(), present.end(), c) != present.end()) continue;
        if (!merged.IsEmpty() && !CString::isSpace(merged.str().back())) merged += u" ";
        merged += CString(c);
    }
    return spliced(text, valueStart, valueEnd, merged.str());
}

}  // namespace zohost
