// The widget area's property-dialog factory.
#include <new>

#include "parts/widgetarea/ZoPartWpWidgetArea.h"
#include "parts/widgetarea/ZoPartWpWidgetAreaDlg.h"

CZoPartDlg* CZoPartWpWidgetArea::createPropertyDialog(CWnd* parent) {
    auto* dialog = new (std::nothrow) CZoPartWpWidgetAreaDlg(this, parent);
    if (dialog && !dialog->GetSafeHwnd()) {
        // No window (the template is missing): nothing the host could close and free.
        delete dialog;
        return nullptr;
    }
    return dialog;
}
