// The settings of post list parts that the part takes without a word but that make
// a theme other than the page says: a post type the site does not have (the list
// would have no code at all), order keys and orders WordPress does not know, a
// count of posts that is no count, attributes nobody reads.
#pragma once

#include <vector>

#include "session/error_report.h"

namespace zohost {

// Errors (an unknown post type) and warnings, each with the element's line.
std::vector<ReportLine> checkPostListSettings(const AttachedPage& page);

}  // namespace zohost
