// The category list's view of a CategoryMap: the indentation that shows a
// category's depth, and the removal of a category whose children move up a level.
#pragma once

#include "host/ZoCategory.h"

namespace zowp {

// Nothing at depth 0; at depth d >= 1 one blank, d - 1 pairs of blanks and "- ".
CString categoryIndent(int depth);

// Removes the category named name; its children get its parent (deeper
// descendants keep theirs). Answers false when there is no such category.
bool removeCategoryKeepingChildren(CategoryMap& map, const CString& name);

}  // namespace zowp
