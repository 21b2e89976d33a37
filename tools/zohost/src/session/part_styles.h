// The styles the parts of a page hold (the text of each part's style element), as
// CSS in which "&", the part's root, becomes the part's id selector.
#pragma once

#include "session/page_parts.h"

namespace zohost {

CString partStyleSheet(const AttachedPage& page);

}  // namespace zohost
