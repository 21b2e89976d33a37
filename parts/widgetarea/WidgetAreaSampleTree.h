// The widget area's preview: six sample widgets (search, recent posts, recent
// comments, archives, categories, meta) with the element structure, classes and ids
// that WordPress gives them, so that the style targets address the same elements in
// the editor as in the exported theme.
#pragma once

#include "host/dom.h"

class WidgetAreaSampleTree {
public:
    // A new view root (a "div" with partId as its id) holding the six widgets. The
    // root is owned by document and inserted nowhere; null without a document.
    static dom::Element* build(dom::Document* document, const CString& partId);
};
