// An iterative walk over the tree, so that deep documents cost no stack.
#include "output/markup_writer.h"

#include <vector>

namespace zohost {

namespace {

bool isRawText(const dom::Element* element) {
    return element && (element->getTagName() == u"script" || element->getTagName() == u"style");
}

}  // namespace

CString writeMarkup(const dom::Node* node, const MarkupHooks& hooks) {
    struct Frame {
        const dom::Node* node;
        bool closing;
    };
    CString out;
    std::vector<Frame> stack;
    if (node) stack.push_back({node, false});
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        if (const dom::Text* text = frame.node->asText()) {
            const dom::Node* parent = text->getParentNode();
            if (isRawText(parent ? parent->asElement() : nullptr)) {
                // The guard looks at the text as written: a "<" that ends what is
                // already out (the text before a dropped comment, a CDATA section, a
                // reference) opens PHP with a "?" this text starts with.
                CString raw = text->getData();
                if (!out.IsEmpty() && out.view().back() == u'<' && !raw.IsEmpty() && raw.view().front() == u'?')
                    out += u' ';
                raw.Replace(u"<?", u"< ?");
                out += raw;
            } else {
                dom::appendEscapedText(out.str(), text->getData());
            }
            continue;
        }
        const dom::Element* element = frame.node->asElement();
        if (!element) {
            for (const dom::Node* c = frame.node->getLastChild(); c; c = c->getPreviousSibling()) stack.push_back({c, false});
            continue;
        }
        if (frame.closing) {
            if (hooks.beforeEnd) hooks.beforeEnd(*element, out);
            element->appendEndTag(out.str());
            continue;
        }
        if (hooks.replace && hooks.replace(*element, out)) continue;
        element->appendStartTag(out.str());
        if (dom::isVoidElement(element->getTagName()) && !element->hasChildNodes()) continue;
        stack.push_back({element, true});
        for (const dom::Node* c = element->getLastChild(); c; c = c->getPreviousSibling()) stack.push_back({c, false});
    }
    return out;
}

}  // namespace zohost
