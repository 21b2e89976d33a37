// Writing a page document back into its XHTML file, as the editor saves a page: the
// XML declaration, then the document's nodes with their text and attributes
// escaped; HTML's void elements as empty-element tags ("<meta .../>"), every other
// element with its end tag.
#pragma once

#include <filesystem>

#include "host/dom.h"

namespace zohost {

CString xhtmlOf(const dom::Document& document);

}  // namespace zohost
