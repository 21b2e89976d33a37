// The widget area's theme code: "widget-area.php" from the host's theme folder with
// its three markers filled in, each once, in the order id, class, name.
#include "host/ZoSite.h"
#include "host/ZoTextConverter.h"
#include "host/ZoWordPressConverter.h"
#include "parts/widgetarea/ZoPartWpWidgetArea.h"

namespace {
const char16_t* const TEMPLATE_FILE = u"widget-area.php";
const char16_t* const PART_CLASS = u" zo-wp-widget-area";  // joined to "widget-area" in the template
}  // namespace

void CZoPartWpWidgetArea::wpConvert(CString& out, bool flag, const CString& themeName,
                                    std::map<CString, CString>& values) {
    if (flag) {
        CZoPart::wpConvert(out, flag, themeName, values);
        return;
    }
    CZoTextConverter converter;
    if (!converter.load(CZoWordPressConverter::getThemeFile(TEMPLATE_FILE))) return;

    if (converter.find(makeMarker(u"id"))) converter.replace(m_partId);
    if (converter.find(makeMarker(u"widget-area-class"))) {
        const bool noPartClass = getSite() && getSite()->getClassQuery();
        converter.replace(noPartClass ? CString() : CString(PART_CLASS));
    }
    if (converter.find(makeMarker(u"widget-area-name"))) {
        // The template holds the name inside a single-quoted PHP literal: escaped, a
        // name with an apostrophe or a trailing backslash cannot break out of it.
        CString name = getWidgetAreaName();
        CZoWordPressConverter::escSingleQuote(name);
        converter.replace(name);
    }
    out += converter.getText();
}
