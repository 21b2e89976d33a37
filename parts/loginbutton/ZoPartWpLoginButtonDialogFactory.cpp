// The login button's property-dialog factory. The dialog needs the window layer;
// until it is built in, the part offers no dialog.
#include "parts/loginbutton/ZoPartWpLoginButton.h"

CZoPartDlg* CZoPartWpLoginButton::createPropertyDialog(CWnd*) { return nullptr; }
