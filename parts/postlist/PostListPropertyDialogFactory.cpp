// The post list's property-dialog factory.
#include <new>

#include "parts/postlist/ZoPartPostList.h"
#include "parts/postlist/ZoPartPostListDlg.h"

CZoPartDlg* CZoPartPostList::createPropertyDialog(CWnd* parent) {
    auto* dialog = new (std::nothrow) CZoPartPostListDlg(this, parent);
    if (dialog && !dialog->GetSafeHwnd()) {
        // No window (the template is missing): nothing the host could close and free.
        delete dialog;
        return nullptr;
    }
    return dialog;
}
