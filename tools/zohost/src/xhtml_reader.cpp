// rapidxml checks the text and finds its nodes; it reads without changing the text
// (no terminators, no reference translation), so every name and value points into
// the text. The reader translates the references itself and brings back the text
// of white space alone between two pieces of markup, which rapidxml does not keep.
// The copy into the dom::Document is iterative, so that deep documents cost no stack.
#include "xhtml_reader.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "page_encoding.h"
#include "site_error.h"

namespace zohost {

namespace {

using XmlNode = rapidxml::xml_node<char>;
constexpr std::size_t npos = std::string::npos;
constexpr int kParseFlags = rapidxml::parse_non_destructive | rapidxml::parse_validate_closing_tags |
                            rapidxml::parse_comment_nodes | rapidxml::parse_pi_nodes | rapidxml::parse_no_element_values;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text of a document being read: the normalised source, and the messages that
// name a place in it.
class SourceText {
public:
    // Takes the source's text over: a large page is held once.
    explicit SourceText(XhtmlSource& source) : m_source(source), m_text(std::move(source.text)) {
        // Line ends are read as "\n", as XML reads them (the count of lines stays), in
        // one pass: erasing each "\r" in place would cost the square of the size.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_text.size(); ++i)
            if (!(m_text[i] == '\r' && i + 1 < m_text.size() && m_text[i + 1] == '\n')) m_text[kept++] = m_text[i];
        m_text.resize(kept);
        for (std::size_t i = 0; i < m_text.size(); ++i)
            if (m_text[i] == '\n') m_lineEnds.push_back(i);
    }

    char* data() { return m_text.data(); }
    const std::string& text() const { return m_text; }
    std::size_t offsetOf(const char* p) const { return static_cast<std::size_t>(p - m_text.data()); }
    // By the line ends found once: every element asks, so a scan from the start per
    // element would make a large page cost the square of its size.
    int lineAt(std::size_t offset) const {
        const auto before = std::lower_bound(m_lineEnds.begin(), m_lineEnds.end(), std::min(offset, m_text.size()));
        return m_source.firstLine + static_cast<int>(before - m_lineEnds.begin());
    }

    [[noreturn]] void fail(std::size_t offset, const std::string& what) const {
        throw SiteError(m_source.label, lineAt(offset), "not well-formed XHTML: " + what);
    }
    [[noreturn]] void failEncoding(std::size_t offset, const std::string& what) const {
        throw SiteError(m_source.label, lineAt(offset), what + ": " + kSaveAsUtf8);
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
    std::vector<std::size_t> m_lineEnds;  // offsets of the "\n" of m_text, ascending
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
        if (s.compare(at, 4, "<!--") == 0) at = skipTo("-->");
        else if (s.compare(at, 9, "<![CDATA[") == 0) at = skipTo("]]>");
        else if (s.compare(at, 2, "<?") == 0) at = skipTo("?>");
        else if (s.compare(at, 2, "<!") == 0) at = skipTo(">");
        else if (s.compare(at, 2, "</") == 0) {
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

// The encoding a meta element names (charset="..." or the charset= of an
// http-equiv Content-Type), "" for none.
std::string metaEncoding(const dom::Element& meta) {
    if (meta.hasAttribute(u"charset")) return meta.getAttribute(u"charset").toUtf8();
    std::string content = meta.getAttribute(u"content").toUtf8();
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

// The white space just before offset, back to the last piece of markup.
std::string_view spaceBefore(const std::string& text, std::size_t offset) {
    std::size_t from = offset;
    while (from > 0 && isSpace(text[from - 1])) --from;
    return std::string_view(text).substr(from, offset - from);
}

// Where the end tag of the element whose markup ends just before next starts ("</"),
// npos for an empty-element tag ("<a/>") or when next is unknown.
std::size_t endTagBefore(const std::string& text, std::size_t next) {
    if (next == npos) return npos;
    std::size_t close = next;
    while (close > 0 && isSpace(text[close - 1])) --close;
    if (close < 2 || text[close - 1] != '>' || text[close - 2] == '/') return npos;
    return text.rfind('<', close - 1);
}

struct Pending {
    const XmlNode* node;
    dom::Element* element;
    std::size_t endTag;  // where the node's end tag starts, npos when it has none
};

}  // namespace

std::unique_ptr<dom::Document> readXhtml(XhtmlSource source, std::map<const dom::Element*, int>* lines) {
    SourceText text(source);
    checkEncoding(text);
    checkNesting(text);
    auto xml = std::make_unique<rapidxml::xml_document<char>>();
    try {
        xml->parse<kParseFlags>(text.data());
    } catch (const rapidxml::parse_error& e) {
        text.fail(text.offsetOf(e.where<char>()), e.what());
    }
    const XmlNode* root = xml->first_node();
    while (root && root->type() != rapidxml::node_element) root = root->next_sibling();
    if (!root) throw SiteError(source.label, 0, "no root element");
    for (const XmlNode* n = root->next_sibling(); n; n = n->next_sibling())
        if (n->type() == rapidxml::node_element) text.fail(startOf(n, text), "more than one root element");

    auto document = std::make_unique<dom::Document>();
    const auto newElement = [&](const XmlNode* node, dom::Node* parent) {
        dom::Element* element = document->createElement(text.decode(node->name(), node->name_size()));
        for (const auto* a = node->first_attribute(); a; a = a->next_attribute())
            element->setAttribute(text.decode(a->name(), a->name_size()), text.decode(a->value(), a->value_size(), true));
        parent->appendChild(element);
        if (element->getTagName() == u"meta") {
            const std::string declared = metaEncoding(*element);
            if (!declared.empty() && !namesUtf8(declared))
                text.failEncoding(startOf(node, text),
                                  "declares the encoding " + declared + ", and pages are read as UTF-8 only");
        }
        if (lines) (*lines)[element] = text.lineAt(startOf(node, text));
        return element;
    };
    const auto addSpace = [&](dom::Element* parent, std::size_t before) {
        const std::string_view space = spaceBefore(text.text(), before);
        if (!space.empty()) parent->appendChild(document->createTextNode(CString::fromUtf8(std::string(space))));
    };

    const std::size_t afterRoot = root->next_sibling() ? startOf(root->next_sibling(), text) : text.text().size();
    std::vector<Pending> pending{{root, newElement(root, document.get()), endTagBefore(text.text(), afterRoot)}};
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        bool afterText = false;  // rapidxml's text runs up to the next markup, its white space included
        for (const XmlNode* child = current.node->first_node(); child; child = child->next_sibling()) {
            const std::size_t start = startOf(child, text);
            if (!afterText && child->type() != rapidxml::node_data && start != npos) addSpace(current.element, start);
            afterText = child->type() == rapidxml::node_data;
            switch (child->type()) {
                case rapidxml::node_data:
                    current.element->appendChild(
                        document->createTextNode(text.decode(child->value(), child->value_size())));
                    break;
                case rapidxml::node_cdata:
                    current.element->appendChild(document->createTextNode(
                        CString::fromUtf8(std::string(child->value(), child->value_size()))));
                    break;
                case rapidxml::node_element: {
                    const XmlNode* next = child->next_sibling();
                    const std::size_t after = next ? startOf(next, text) : current.endTag;
                    pending.push_back({child, newElement(child, current.element), endTagBefore(text.text(), after)});
                    break;
                }
                default: break;  // comments and processing instructions are dropped
            }
        }
        if (!afterText && current.endTag != npos) addSpace(current.element, current.endTag);
    }
    return document;
}

}  // namespace zohost
