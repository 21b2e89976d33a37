// The category list's view of a CategoryMap.
#include "manage/CategoryEdits.h"

namespace zowp {

CString categoryIndent(int depth) {
    if (depth <= 0) return CString();
    CString indent(u' ');
    // Depth 3 adds two pairs to the first blank: five blanks, then the dash.
    for (int i = 1; i < depth; ++i) indent += u"  ";
    indent += u"- ";
    return indent;
}

bool removeCategoryKeepingChildren(CategoryMap& map, const CString& name) {
    auto it = map.find(name);
    if (it == map.end()) return false;
    // The children of a top-level category receive its empty parent and so become top-level
    // themselves.
    const CString newParent = it->second.parent;
    for (auto& [key, category] : map) {
        if (category.parent == name) category.parent = newParent;
    }
    // Erased only after the loop, because erasing an entry while iterating could invalidate the
    // iterator in use.
    map.erase(it);
    return true;
}

}  // namespace zowp
