// The category tree.
#include "manage/CategoryTree.h"

namespace zowp {

bool isInSubtree(const CategoryMap& map, const CZoCategory& candidate, const CString& ancestorName) {
    const CZoCategory* current = &candidate;
    // The bound stops loops that do not include candidate. If A's parent is B and B and C are each
    // other's parent, the walk does not return to A; with three entries it gives up after four
    // passes.
    for (std::size_t steps = 0; steps <= map.size(); ++steps) {
        // Tested before any step up, so a category counts as part of its own subtree.
        if (current->name == ancestorName) return true;
        if (current->parent.IsEmpty()) return false;
        auto it = map.find(current->parent);
        if (it == map.end()) return false;
        if (it->second.name == candidate.name) return false;
        current = &it->second;
    }
    return false;
}

}  // namespace zowp
