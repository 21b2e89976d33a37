// rapidxml checks that the text is well-formed, reading without changing it; then its
// tree is freed and the reader makes the dom::Document in one pass over the checked
// text, so that a large page never holds both trees. The reader translates the
// references itself. Both passes are iterative, so that deep documents cost no stack.
// The checker runs the same passes without making a document.
#include "site/xhtml_reader.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "site/page_encoding.h"
#include "site/site_error.h"

namespace zohost {

namespace {

using XmlNode = rapidxml::xml_node<char>;
constexpr std::size_t npos = std::string::npos;
// No data nodes: the check reads text all the same, and on a page of short texts
// they would be most of rapidxml's tree (96 bytes a node).
constexpr int kParseFlags = rapidxml::parse_non_destructive | rapidxml::parse_validate_closing_tags |
                            rapidxml::parse_comment_nodes | rapidxml::parse_pi_nodes | rapidxml::parse_no_element_values |
                            rapidxml::parse_no_data_nodes;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// s holds markup at at: a few characters compared in place, where a call of compare
// per kind of markup at every "<" was a fair share of reading many small texts.
template <std::size_t N>
bool holdsAt(const std::string& s, std::size_t at, const char (&markup)[N]) {
    if (at > s.size() || s.size() - at < N - 1) return false;
    for (std::size_t i = 0; i < N - 1; ++i)
        if (s[at + i] != markup[i]) return false;
    return true;
}

// The text of a document being read: the normalised source, and the messages that
// name a place in it.
class SourceText {
public:
    // Takes the source's text over: a large page is held once.
    explicit SourceText(XhtmlSource& source) : m_source(source), m_text(std::move(source.text)) {
        // Line ends are read as "\n", as XML reads them (the count of lines stays), in
        // one pass: erasing each "\r" in place would cost the square of the size.
        const std::size_t first = m_text.find('\r');
        if (first == std::string::npos) return;
        std::size_t kept = first;
        for (std::size_t i = first; i < m_text.size(); ++i)
            if (!(m_text[i] == '\r' && i + 1 < m_text.size() && m_text[i + 1] == '\n')) m_text[kept++] = m_text[i];
        m_text.resize(kept);
    }

    char* data() { return m_text.data(); }
    std::string release() { return std::move(m_text); }
    const std::string& text() const { return m_text; }
    std::size_t offsetOf(const char* p) const { return static_cast<std::size_t>(p - m_text.data()); }
    // By a count from the start: only a message asks (the builder counts lines as it
    // goes), so a table of line ends would cost memory for nothing.
    int lineAt(std::size_t offset) const { return lineFrom(0, m_source.firstLine, offset); }
    // The line of offset, knowing that line starts at or before from.
    int lineFrom(std::size_t from, int line, std::size_t offset) const {
        const auto begin = m_text.begin();
        return line + static_cast<int>(std::count(begin + static_cast<std::ptrdiff_t>(std::min(from, m_text.size())),
                                                  begin + static_cast<std::ptrdiff_t>(std::min(offset, m_text.size())), '\n'));
    }
    int firstLine() const { return m_source.firstLine; }

    [[noreturn]] void fail(std::size_t offset, const std::string& what) const {
        throw SiteError(m_source.label, lineAt(offset), "not well-formed XHTML: " + what);
    }
    [[noreturn]] void failEncoding(std::size_t offset, const std::string& what) const {
        throw SiteError(m_source.label, lineAt(offset), what + ": " + kSaveAsUtf8);
    }

    // Refuses what decode refuses, without making the text.
    void checkReferences(const char* raw, std::size_t size) const {
        if (std::memchr(raw, '&', size)) (void)decode(raw, size);
    }

    // raw with the five XML entities and the numeric character references translated;
    // in an attribute value, as XML reads it, a raw tab or line end is a space.
    CString decode(const char* raw, std::size_t size, bool attributeValue = false) const {
        const std::string_view in(raw, size);
        std::string out;
        out.reserve(size);
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (in[i] != '&') {
                out += attributeValue && isSpace(in[i]) ? ' ' : in[i];
                continue;
            }
            const std::size_t semicolon = in.find(';', i);
            const std::string_view name = in.substr(i + 1, semicolon == npos ? 0 : semicolon - i - 1);
            if (semicolon == npos || name.empty() || name.size() > 10)
                fail(offsetOf(raw + i), "\"&\" starts no entity or character reference");
            if (name == "lt") out += '<';
            else if (name == "gt") out += '>';
            else if (name == "amp") out += '&';
            else if (name == "quot") out += '"';
            else if (name == "apos") out += '\'';
            else if (name[0] == '#') out += codePoint(name, raw + i);
            else fail(offsetOf(raw + i), "unknown entity &" + std::string(name) + ";");
            i = semicolon;
        }
        return CString::fromUtf8(out);
    }

private:
    std::string codePoint(std::string_view name, const char* at) const {
        const bool hex = name.size() > 1 && name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        unsigned long cp = 0;
        bool ok = !digits.empty();
        for (char c : digits) {
            int d = c >= '0' && c <= '9' ? c - '0' : -1;
            if (hex && d < 0 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (hex && d < 0 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) ok = false;
            cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d < 0 ? 0 : d);
        }
        if (!ok || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            fail(offsetOf(at), "bad character reference &" + std::string(name) + ";");
        return CString::fromCodePoint(static_cast<char32_t>(cp)).toUtf8();
    }

    const XhtmlSource& m_source;
    std::string m_text;
};

// Refuses elements nested deeper than kMaxNesting, by a scan of the tags that needs
// no stack. Markup it cannot make sense of is left for the parser to report.
void checkNesting(const SourceText& text) {
    const std::string& s = text.text();
    int depth = 0;
    for (std::size_t at = s.find('<'); at != npos; at = s.find('<', at + 1)) {
        const auto skipTo = [&](const char* end) {
            const std::size_t found = s.find(end, at);
            return found == npos ? npos : found + std::strlen(end) - 1;
        };
        if (holdsAt(s, at, "<!--")) at = skipTo("-->");
        else if (holdsAt(s, at, "<![CDATA[")) at = skipTo("]]>");
        else if (holdsAt(s, at, "<?")) at = skipTo("?>");
        else if (holdsAt(s, at, "<!")) at = skipTo(">");
        else if (holdsAt(s, at, "</")) {
            at = skipTo(">");
            if (depth > 0) --depth;
        } else {
            // A start tag ends at the first ">" outside a quoted attribute value.
            char quote = 0;
            std::size_t end = at + 1;
            for (; end < s.size(); ++end) {
                if (quote) { if (s[end] == quote) quote = 0; }
                else if (s[end] == '"' || s[end] == '\'') quote = s[end];
                else if (s[end] == '>') break;
            }
            if (end >= s.size()) return;
            if (s[end - 1] != '/' && ++depth > kMaxNesting)
                text.fail(at, "elements nested deeper than " + std::to_string(kMaxNesting) + " levels");
            at = end;
        }
        if (at == npos) return;
    }
}

// The declared encoding first: a page saved in another encoding has bytes that are
// no UTF-8 too, and the declaration says best what happened.
void checkEncoding(const SourceText& text) {
    const std::string declared = declaredEncoding(text.text());
    if (!declared.empty() && !namesUtf8(declared))
        text.failEncoding(0, "declares the encoding " + declared + ", and pages are read as UTF-8 only");
    const std::size_t bad = firstIllFormedUtf8(text.text());
    if (bad != npos) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text.text()[bad]));
        text.failEncoding(bad, std::string("is not UTF-8 (byte ") + byte + " starts no UTF-8 character)");
    }
}

// The value an attribute was last given, null when it has none.
const CString* lastValue(const std::vector<dom::Element::Attribute>& attributes, const char16_t* name) {
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it)
        if (it->first == name) return &it->second;
    return nullptr;
}

// The encoding a meta element names (charset="..." or the charset= of an
// http-equiv Content-Type), "" for none.
std::string metaEncoding(const std::vector<dom::Element::Attribute>& meta) {
    if (const CString* charset = lastValue(meta, u"charset")) return charset->toUtf8();
    const CString* contentValue = lastValue(meta, u"content");
    std::string content = contentValue ? contentValue->toUtf8() : std::string();
    for (char& c : content) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const std::size_t at = content.find("charset=");
    if (at == npos) return {};
    std::string value = content.substr(at + 8);
    value = value.substr(0, value.find_first_of("; \"'"));
    return value;
}

// Where a node's markup or text starts in the text, npos when the reader does not know.
std::size_t startOf(const XmlNode* node, const SourceText& text) {
    switch (node->type()) {
        case rapidxml::node_element: return text.offsetOf(node->name()) - 1;    // "<name"
        case rapidxml::node_data: return text.offsetOf(node->value());
        case rapidxml::node_cdata: return text.offsetOf(node->value()) - 9;     // "<![CDATA["
        case rapidxml::node_comment: return text.offsetOf(node->value()) - 4;   // "<!--"
        case rapidxml::node_pi: return text.offsetOf(node->name()) - 2;         // "<?"
        default: return npos;
    }
}

// Builds the document from text that rapidxml has found well-formed, in one pass
// over the text with a stack of open elements: every run of characters between two
// pieces of markup is a text node (white space alone included), a CDATA section is
// one too, comments, processing instructions and declarations are dropped. It keeps
// no tree of its own, so that rapidxml's can be freed before the document is made.
// Made to check only, it reads alike and refuses alike, but makes no node.
class DocumentBuilder {
public:
    enum Mode { Build, CheckOnly };

    DocumentBuilder(const SourceText& text, ElementLines* lines, Mode mode = Build)
        : m_text(text), m_s(text.text()), m_lines(lines), m_lineCount(text.firstLine()),
          m_document(mode == Build ? std::make_unique<dom::Document>() : nullptr) {}

    // The document (null when checking only).
    std::unique_ptr<dom::Document> build(std::size_t rootStart) {
        std::vector<dom::Element*> open;
        return build(rootStart, open);
    }
    // The same with the list of open elements given, so that a checker of many texts
    // keeps its room.
    std::unique_ptr<dom::Document> build(std::size_t rootStart, std::vector<dom::Element*>& open) {
        open.clear();
        std::size_t at = rootStart;
        do {
            if (at >= m_s.size()) m_text.fail(at, "the root element is not closed");
            if (m_s[at] != '<') {
                const std::size_t end = std::min(m_s.find('<', at), m_s.size());
                if (m_document) open.back()->appendChild(m_document->createTextNode(m_text.decode(m_s.data() + at, end - at)));
                else m_text.checkReferences(m_s.data() + at, end - at);
                at = end;
            } else if (holdsAt(m_s, at, "<!--")) {
                at = past(at, "-->");
            } else if (holdsAt(m_s, at, "<![CDATA[")) {
                const std::size_t end = past(at, "]]>");
                if (m_document)
                    open.back()->appendChild(
                    m_document->createTextNode(CString::fromUtf8(std::string_view(m_s).substr(at + 9, end - 3 - at - 9))));
                at = end;
            } else if (holdsAt(m_s, at, "<?")) {
                at = past(at, "?>");
            } else if (holdsAt(m_s, at, "<!")) {
                at = pastDeclaration(at);
            } else if (holdsAt(m_s, at, "</")) {
                at = past(at, ">");
                open.pop_back();
            } else {
                at = startTag(at, open);
            }
        } while (!open.empty());
        if (m_lines) m_lines->sort();
        return std::move(m_document);
    }

private:
    // Just past the first end after at.
    std::size_t past(std::size_t at, const char* end) const {
        const std::size_t found = m_s.find(end, at);
        if (found == npos) m_text.fail(at, std::string("no \"") + end + "\" closes this");
        return found + std::strlen(end);
    }

    // "<!DOCTYPE ...>", whose internal subset in brackets may hold ">".
    std::size_t pastDeclaration(std::size_t at) const {
        int depth = 0;
        for (std::size_t i = at + 2; i < m_s.size(); ++i) {
            if (m_s[i] == '[') ++depth;
            else if (m_s[i] == ']') --depth;
            else if (m_s[i] == '>' && depth <= 0) return i + 1;
        }
        m_text.fail(at, "no \">\" closes this");
    }

    // Elements come in the order of the text: the lines are counted once, onwards
    // from the previous element's.
    int lineAt(std::size_t offset) {
        m_lineCount = m_text.lineFrom(m_countedTo, m_lineCount, offset);
        m_countedTo = offset;
        return m_lineCount;
    }

    std::size_t skipSpace(std::size_t at) const {
        while (at < m_s.size() && isSpace(m_s[at])) ++at;
        return at;
    }

    // The name that starts at at ends before white space, "/" or ">", and an
    // attribute's name also before "=".
    std::size_t nameEnd(std::size_t at, bool attribute) const {
        for (; at < m_s.size(); ++at) {
            const char c = m_s[at];
            if (isSpace(c) || c == '/' || c == '>' || (attribute && c == '=')) break;
        }
        return at;
    }

    // When checking only, open holds a null per open element.
    std::size_t startTag(std::size_t at, std::vector<dom::Element*>& open) {
        const std::size_t tagStart = at;
        std::size_t end = nameEnd(at + 1, false);
        const std::string_view rawTag(m_s.data() + at + 1, end - at - 1);
        // Checking only, a name without "&" is its own text: no UTF-16 copy per element.
        const bool decodeTag = m_document || rawTag.find('&') != npos;
        const CString tag = decodeTag ? m_text.decode(rawTag.data(), rawTag.size()) : CString();
        dom::Element* element = nullptr;
        if (m_document) {
            element = m_document->createElement(tag);
            if (open.empty()) m_document->appendChild(element);
            else open.back()->appendChild(element);
            if (m_lines) m_lines->add(element, lineAt(tagStart));
        }
        const bool meta = decodeTag ? tag == u"meta" : rawTag == "meta";
        std::vector<dom::Element::Attribute> checkedMeta;  // a meta element's attributes, when checking only
        at = skipSpace(end);
        while (at < m_s.size() && m_s[at] != '>' && m_s[at] != '/') {
            end = nameEnd(at, true);
            const std::size_t nameStart = at;
            at = skipSpace(end);
            if (at >= m_s.size() || m_s[at] != '=') m_text.fail(at, "expected = after an attribute name");
            at = skipSpace(at + 1);
            if (at >= m_s.size() || (m_s[at] != '"' && m_s[at] != '\'')) m_text.fail(at, "expected a quoted value");
            const std::size_t close = m_s.find(m_s[at], at + 1);
            if (close == npos) m_text.fail(at, "the attribute value is not closed");
            if (element || meta) {
                CString name = m_text.decode(m_s.data() + nameStart, end - nameStart);
                CString value = m_text.decode(m_s.data() + at + 1, close - at - 1, true);
                if (element) element->setAttribute(name, value);
                else checkedMeta.emplace_back(std::move(name), std::move(value));
            } else {
                m_text.checkReferences(m_s.data() + nameStart, end - nameStart);
                m_text.checkReferences(m_s.data() + at + 1, close - at - 1);
            }
            at = skipSpace(close + 1);
        }
        if (at >= m_s.size()) m_text.fail(tagStart, "the start tag is not closed");
        if (meta) {
            const std::string declared = metaEncoding(element ? element->getAttributes() : checkedMeta);
            if (!declared.empty() && !namesUtf8(declared))
                m_text.failEncoding(tagStart, "declares the encoding " + declared + ", and pages are read as UTF-8 only");
        }
        if (m_s[at] == '/') return past(at, ">");  // an empty-element tag
        open.push_back(element);
        return at + 1;
    }

    const SourceText& m_text;
    const std::string& m_s;
    ElementLines* m_lines;
    std::size_t m_countedTo = 0;  // the offset whose line is m_lineCount
    int m_lineCount;
    std::unique_ptr<dom::Document> m_document;
};

// rapidxml checks that the text is well-formed and finds the root element; its tree
// is cleared when this returns. The offset of the root's start tag.
std::size_t checkWellFormed(SourceText& text, const std::string& label, rapidxml::xml_document<char>& xml) {
    struct Clear {
        rapidxml::xml_document<char>& xml;
        ~Clear() { xml.clear(); }
    } clear{xml};
    try {
        xml.parse<kParseFlags>(text.data());
    } catch (const rapidxml::parse_error& e) {
        text.fail(text.offsetOf(e.where<char>()), e.what());
    }
    const XmlNode* root = xml.first_node();
    while (root && root->type() != rapidxml::node_element) root = root->next_sibling();
    if (!root) throw SiteError(label, 0, "no root element");
    for (const XmlNode* n = root->next_sibling(); n; n = n->next_sibling())
        if (n->type() == rapidxml::node_element) text.fail(startOf(n, text), "more than one root element");
    return startOf(root, text);
}

}  // namespace

std::unique_ptr<dom::Document> readXhtml(XhtmlSource source, ElementLines* lines) {
    SourceText text(source);
    checkEncoding(text);
    checkNesting(text);
    // The check and the building come one after the other, so that rapidxml's tree
    // and the document are never held at once: a large page costs the larger of the
    // two, not their sum.
    const std::size_t rootStart = checkWellFormed(text, source.label, *std::make_unique<rapidxml::xml_document<char>>());
    return DocumentBuilder(text, lines).build(rootStart);
}

struct XhtmlChecker::Parser {
    rapidxml::xml_document<char> xml;
    std::vector<dom::Element*> open;  // the builder's, kept for the next text
};

XhtmlChecker::XhtmlChecker() : m_parser(std::make_unique<Parser>()) {}
XhtmlChecker::~XhtmlChecker() = default;

void XhtmlChecker::check(std::string& checked) {
    XhtmlSource source{std::string(), std::move(checked), 1};
    SourceText text(source);
    // The memory goes back to the caller, whether the text passes or not.
    struct GiveBack {
        SourceText& text;
        std::string& to;
        ~GiveBack() { to = text.release(); }
    } giveBack{text, checked};
    checkEncoding(text);
    checkNesting(text);
    const std::size_t rootStart = checkWellFormed(text, source.label, m_parser->xml);
    DocumentBuilder(text, nullptr, DocumentBuilder::CheckOnly).build(rootStart, m_parser->open);
}

std::unique_ptr<dom::Document> readCheckedXhtml(XhtmlSource source) {
    SourceText text(source);
    return DocumentBuilder(text, nullptr).build(0);
}

}  // namespace zohost
