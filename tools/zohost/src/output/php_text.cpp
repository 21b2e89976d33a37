/*
 * Makes a single-quoted PHP literal by escaping a copy, then adding quotes.
 */
#include "output/php_text.h"

#include "host/ZoWordPressConverter.h"

namespace zohost {

CString phpString(const CString& text) {
    CString escaped = text;
    CZoWordPressConverter::escSingleQuote(escaped);
    return u"'" + escaped + u"'";
}

}  // namespace zohost
