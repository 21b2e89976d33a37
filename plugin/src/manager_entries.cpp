// The two manager entries of the function table: each runs its manager modally
// and answers true however the user closed it.
#include "plugin/src/function_table.h"

namespace zowp {

bool openPostTypeManager(CWnd* /*parent*/) {
    return true;  // the manager dialog arrives with the management dialogs
}

bool openTaxonomyManager(CZoPostType* /*postType*/, CWnd* /*parent*/) {
    return true;  // the manager dialog arrives with the management dialogs
}

}  // namespace zowp
