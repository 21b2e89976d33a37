// The post content part's property dialog: the post list's dialog, opened for the
// parent post list (the post content part has no dialog of its own).
#include <new>

#include "parts/postcontent/ZoPartPostContent.h"
#include "parts/postlist/ZoPartPostList.h"
#include "parts/postlist/ZoPartPostListDlg.h"

CZoPartDlg* CZoPartPostContent::createPropertyDialog(CWnd* parent) {
    // Post content parts are made by post lists; any other parent gives a dialog
    // without a part.
    auto* postList = dynamic_cast<CZoPartPostList*>(getParent());
    auto* dialog = new (std::nothrow) CZoPartPostListDlg(postList, parent);
    if (dialog && !dialog->GetSafeHwnd()) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}
