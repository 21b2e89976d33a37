// The post content part's property dialog: the post list's dialog, opened for the
// parent post list (the post content part has no dialog of its own).
#include "parts/postcontent/ZoPartPostContent.h"

// The post list's property dialog is not built yet; until it is, the part offers
// no dialog.
CZoPartDlg* CZoPartPostContent::createPropertyDialog(CWnd* /*parent*/) { return nullptr; }
