// What went wrong on one attached page, as lines for the terminal and the index:
// the error collector's entries (with the element and attribute they name and the
// element's line in the page document) and the parts that could not be shown.
#pragma once

#include <string>
#include <vector>

#include "session/page_parts.h"

namespace zohost {

struct ReportLine {
    bool fatal = false;
    std::string text;  // "error: ..." / "warning: ..."
};

// The collector's entries, the checks of the post lists' settings, then the parts
// that could not be shown.
std::vector<ReportLine> reportPage(const AttachedPage& page);
// True when some line is an error: the command's status tells of a failed part.
bool hasError(const std::vector<ReportLine>& lines);

// "<tag a="v">" and, when the page document knows it, " (FILE line N)".
std::string describeElement(const SitePage& page, const dom::Element* element);

}  // namespace zohost
