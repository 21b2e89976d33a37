// An iterative walk over the tree, so that deep documents cost no stack.
#include "output/page_writer.h"

#include <vector>

namespace zohost {

CString xhtmlOf(const dom::Document& document) {
    struct Frame {
        const dom::Node* node;
        bool closing;
    };
    CString out(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    std::vector<Frame> stack;
    for (const dom::Node* c = document.getLastChild(); c; c = c->getPreviousSibling()) stack.push_back({c, false});
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        if (const dom::Text* text = frame.node->asText()) {
            out += dom::escapeText(text->getData());
            continue;
        }
        const dom::Element* element = frame.node->asElement();
        if (!element) continue;
        if (frame.closing) {
            out += element->getEndTag();
            continue;
        }
        CString start = element->getStartTag();
        // Every element but the void ones is written with its end tag, also when it
        // is empty, so that the page reads the same as XML and as HTML.
        if (!element->hasChildNodes() && dom::isVoidElement(element->getTagName())) {
            // "<img ...>" becomes "<img .../>".
            out += start.Left(start.GetLength() - 1) + u"/>";
            continue;
        }
        out += start;
        stack.push_back({element, true});
        for (const dom::Node* c = element->getLastChild(); c; c = c->getPreviousSibling()) stack.push_back({c, false});
    }
    out += u"\n";
    return out;
}

}  // namespace zohost
