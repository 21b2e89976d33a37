// The post list's property-dialog factory. The dialog itself is not built yet, so
// the part offers none for now.
#include "parts/postlist/ZoPartPostList.h"

CZoPartDlg* CZoPartPostList::createPropertyDialog(CWnd*) { return nullptr; }
