// The two manager entries of the function table: each runs its manager modally
// and answers true however the user closed it.
#include "manage/ZoPostTypeMngDlg.h"
#include "manage/ZoTaxonomyMngDlg.h"
#include "plugin/src/function_table.h"

namespace zowp {

bool openPostTypeManager(CWnd* parent) {
    try {
        CZoPostTypeMngDlg manager(parent);
        manager.DoModal();
    } catch (...) {
        // Nothing may cross into the host.
    }
    return true;
}

bool openTaxonomyManager(CZoPostType* postType, CWnd* parent) {
    try {
        CZoTaxonomyMngDlg manager(postType, parent);
        manager.DoModal();
    } catch (...) {
        // Nothing may cross into the host.
    }
    return true;
}

}  // namespace zowp
