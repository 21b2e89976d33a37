// Reading well-formed XHTML into the host's document tree.
#pragma once

#include <memory>
#include <string>

#include "site/element_lines.h"
#include "host/dom.h"

namespace zohost {

struct XhtmlSource {
    std::string label;        // how messages name the text (a file name)
    std::string text;         // UTF-8
    int firstLine = 1;        // line of the text's first character in that file
};

// Elements nest at most this deep in a page; browsers' parsers cap nesting in the
// hundreds too. The check runs before parsing, whose own descent is recursive.
constexpr int kMaxNesting = 512;

// Parses source into a new document whose root is the text's root element; elements,
// attributes (in their order), text and CDATA are kept, comments and processing
// instructions dropped. lines, when given, receives each element's line, sorted.
// Throws SiteError naming source.label and the line of the fault, also for elements
// nested deeper than kMaxNesting.
// Text that is not UTF-8, or that declares another encoding (XML declaration, meta
// element), is refused with the line and what to do.
std::unique_ptr<dom::Document> readXhtml(XhtmlSource source, ElementLines* lines);

// Checks texts as readXhtml reads them, refusing alike, but makes no document; its
// parser's memory serves one text after the other (a site checks a content per post).
class XhtmlChecker {
public:
    XhtmlChecker();
    ~XhtmlChecker();
    XhtmlChecker(const XhtmlChecker&) = delete;
    XhtmlChecker& operator=(const XhtmlChecker&) = delete;

    // text: UTF-8, whose first line is line 1; its memory is kept, not its content.
    // The SiteError names no file (the caller knows it).
    void check(std::string& text);

private:
    struct Parser;  // rapidxml's document
    std::unique_ptr<Parser> m_parser;
};

// readXhtml for a text that XhtmlChecker took and that starts with its root
// element's start tag (no prolog): the well-formedness check is not made again.
std::unique_ptr<dom::Document> readCheckedXhtml(XhtmlSource source);

}  // namespace zohost
