// Questions about the tree that the parents of a CategoryMap make.
#pragma once

#include "host/ZoCategory.h"

namespace zowp {

// True when candidate is the category named ancestorName or lies below it: the
// chain of parents from candidate reaches ancestorName. A parent missing from the
// map ends the chain, and so does a chain that comes back to candidate or runs
// longer than the map (a loop elsewhere).
bool isInSubtree(const CategoryMap& map, const CZoCategory& candidate, const CString& ancestorName);

}  // namespace zowp
