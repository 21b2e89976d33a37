// Fuzz support: element trees grown from the fuzzer's bytes, with the names,
// attributes and values a part's reader looks for mixed with any others.
#pragma once

#include "FuzzInput.h"
#include "host/ZoDomUtil.h"
#include "host/dom.h"

namespace fuzzdoc {

// Names the library reads or writes in a page.
inline CString elementName(FuzzInput& in) {
    return in.word({u"post-list", u"style", u"div", u"content", u"p", u"name", u"a", u"img", u"h1", u"br", u"span", u""}, 16);
}

inline CString attributeName(FuzzInput& in) {
    return in.word({u"post-type", u"view-type", u"title", u"category-name", u"posts-per-page", u"orderby", u"order",
                    u"pagenation", u"target", u"id", u"class", u"style"},
                   16);
}

inline CString attributeValue(FuzzInput& in) {
    return in.word({u"post", u"news", u"page", u"full", u"simple", u"thumbnail", u"date", u"content", u"title", u"archive",
                    u"entry", u"ASC", u"DESC", u"1", u"0", u"-1", u"2147483648", u"a;area,b;topic", u"<#pagenation#>", u"'\\"},
                   48);
}

// Grows children under parent until nodes are used up or the input ends.
inline void grow(FuzzInput& in, dom::Document& document, dom::Node* parent, int depth, int& nodes) {
    while (nodes > 0 && !in.empty() && in.flag()) {
        --nodes;
        if (in.number<int>(0, 3) == 0) {
            parent->appendChild(document.createTextNode(in.text(32)));
            continue;
        }
        dom::Element* element = document.createElement(elementName(in));
        parent->appendChild(element);
        for (int a = in.number<int>(0, 4); a > 0; --a) element->setAttribute(attributeName(in), attributeValue(in));
        if (depth > 0) grow(in, document, element, depth - 1, nodes);
    }
}

}  // namespace fuzzdoc
