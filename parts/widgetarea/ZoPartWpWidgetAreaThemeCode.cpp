// The widget area's theme code: "widget-area.php" from the host's theme folder with
// its three markers filled in, each once, in the order id, class, name.
#include "parts/common/ThemeCodeHelpers.h"
#include "parts/widgetarea/ZoPartWpWidgetArea.h"

void CZoPartWpWidgetArea::wpConvert(CString& out, bool flag, const CString& themeName,
                                    std::map<CString, CString>& values) {
    if (flag) {
        CZoPart::wpConvert(out, flag, themeName, values);
        return;
    }
    CZoTextConverter converter;
    if (!ThemeCode::loadTemplate(converter, u"widget-area.php")) return;

    ThemeCode::fillFirst(converter, u"id", m_partId);
    ThemeCode::fillFirstWith(converter, u"widget-area-class",
                             [this] { return ThemeCode::partClassValue(getSite(), u"zo-wp-widget-area"); });
    // The template holds the name inside a single-quoted PHP literal: escaped, a name
    // with an apostrophe or a trailing backslash cannot break out of it.
    ThemeCode::fillFirstWith(converter, u"widget-area-name",
                             [this] { return ThemeCode::singleQuoteLiteral(getWidgetAreaName()); });
    out += converter.getText();
}
