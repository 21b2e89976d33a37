// The widget area's property-dialog factory. The dialog needs the window layer;
// until it is built in, the part offers no dialog.
#include "parts/widgetarea/ZoPartWpWidgetArea.h"

CZoPartDlg* CZoPartWpWidgetArea::createPropertyDialog(CWnd*) { return nullptr; }
