/*
 * Joins the style texts of a page's attached parts into one sheet, each headed by its template
 * name and id.
 */
#include "session/part_styles.h"

namespace zohost {

CString partStyleSheet(const AttachedPage& page) {
    CString css;
    for (const PlacedPart& p : page.parts()) {
        if (!p.part || !p.attached) continue;
        CString text = p.part->getStyleText();
        if (text.Trim().IsEmpty()) continue;
        const CString id = p.part->getPartId();
        // With id p1, "&:hover" becomes "#p1:hover".
        text.Replace(u"&", u"#" + id);
        css += u"/* " + p.templateName + u" " + id + u" */\n" + text + u"\n";
    }
    // The sheet may stand inside a style element.
    css.Replace(u"</", u"<\\/");
    return css;
}

}  // namespace zohost
