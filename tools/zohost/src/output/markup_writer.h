// Writing a page document as HTML in which the host decides what stands for each
// part element (its view in the editor, its theme code in a theme).
#pragma once

#include <functional>

#include "host/dom.h"

namespace zohost {

struct MarkupHooks {
    // Called for every element; answers true when it wrote the element's stand-in
    // into out itself (the element's own markup is then skipped).
    std::function<bool(const dom::Element&, CString& out)> replace;
    // Called just before an element's end tag is written.
    std::function<void(const dom::Element&, CString& out)> beforeEnd;
};

// The markup of node and everything below it. Text is escaped, except inside script
// and style, whose text is written as it is, but never so that "<?" stands in the
// markup (within one text or where one text meets what came before it), so that the
// markup is also safe as PHP template text.
CString writeMarkup(const dom::Node* node, const MarkupHooks& hooks);

}  // namespace zohost
