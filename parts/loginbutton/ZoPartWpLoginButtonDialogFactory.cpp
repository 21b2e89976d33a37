// The login button's property-dialog factory.
#include <new>

#include "parts/loginbutton/ZoPartWpLoginButton.h"
#include "parts/loginbutton/ZoPartWpLoginButtonDlg.h"

CZoPartDlg* CZoPartWpLoginButton::createPropertyDialog(CWnd* parent) {
    auto* dialog = new (std::nothrow) CZoPartWpLoginButtonDlg(this, parent);
    if (dialog && !dialog->GetSafeHwnd()) {
        // No window (the template is missing): nothing the host could close and free.
        delete dialog;
        return nullptr;
    }
    return dialog;
}
