// The classes of a part's root element as the editor shows them, for the preview
// and for the theme. The editor keeps the part element and shows the view in it,
// so the root carries the view's own classes, the host's part class ("zo-" and the
// template name) and the classes the user put on the part element, each once. The
// theme's root carries the same, so that a style target or a user's CSS that
// matches in the editor matches in WordPress.
#pragma once

#include "host/dom.h"
#include "platform/cstring.h"

namespace zohost {

// own, then "zo-" + templateName, then elementClasses: class lists separated by
// white space; each class once, in the order met.
CString mergedRootClasses(const CString& own, const CString& templateName, const CString& elementClasses);

// The theme code of a part with mergedRootClasses on its root: the first start tag
// written outside PHP code and comments. A class attribute of the tag that holds
// PHP code keeps it and receives the classes it does not already hold literally.
// Code without a start tag (a comment, nothing) is returned as it is.
CString withRootClasses(const CString& code, const CString& templateName, const CString& elementClasses);

}  // namespace zohost
