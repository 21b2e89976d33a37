// Small pieces shared by the parts that assemble their WordPress theme code from
// template files of the host's theme folder (the post list, the widget area):
// loading a template by file name, filling a marker once it is found, and the value
// of a part-class marker.
//
// Markers are "<#name#>" (makeMarker). Every fill function first searches the
// marker; a marker the text does not hold is skipped and the value is not made.
// The converter remembers the marker it found, so a copy of it can be filled
// without searching again (see CZoTextConverter).
#pragma once

#include <utility>

#include "host/ZoTextConverter.h"
#include "platform/cstring.h"

class CZoSite;

namespace ThemeCode {

// Loads the template file fileName of the host's theme folder into converter,
// replacing its text; false when the file cannot be read.
bool loadTemplate(CZoTextConverter& converter, const CString& fileName);
// Puts the content of the template file fileName into text, as it is; false when
// the file cannot be read.
bool readTemplate(const CString& fileName, CString& text);

// If the text holds marker name, replaces its first occurrence with value.
// Answers whether the marker was found.
bool fillFirst(CZoTextConverter& converter, const CString& name, const CString& value);
// If the text holds marker name, replaces every occurrence with value.
bool fillAll(CZoTextConverter& converter, const CString& name, const CString& value);

// As fillFirst / fillAll, with the value made by makeValue() only when the marker
// is found (for values that ask the host, such as the site's class query).
template <class MakeValue>
bool fillFirstWith(CZoTextConverter& converter, const CString& name, MakeValue&& makeValue) {
    if (!converter.find(makeMarker(name))) return false;
    converter.replace(std::forward<MakeValue>(makeValue)());
    return true;
}
template <class MakeValue>
bool fillAllWith(CZoTextConverter& converter, const CString& name, MakeValue&& makeValue) {
    if (!converter.find(makeMarker(name))) return false;
    converter.replaceAll(std::forward<MakeValue>(makeValue)());
    return true;
}

// The value of a part-class marker ("post-list-class", "widget-area-class"): the
// part's class with one leading space (" zo-wp-post-list") when the site's class
// query answers false, the empty string when it answers true. A part without a
// site (never attached) writes its class. Asks the site; call it only when the
// marker was found (fillFirstWith does).
CString partClassValue(const CZoSite* site, const CString& partClass);

// Escaped copies, for values built in one expression.
CString htmlText(CString text);            // CZoWordPressConverter::escHtml
CString singleQuoteLiteral(CString text);  // CZoWordPressConverter::escSingleQuote

// Values typed by the user go into the text before later markers are searched, so
// a value holding marker text ("<#pagenation#>") would receive a later block inside
// its PHP literal. sealedLiteral escapes like singleQuoteLiteral and also seals
// every "<#" of the value so no later step finds it; unseal, on the finished text,
// gives back exactly what was typed. Sealing uses the private-use character U+E000,
// which template files do not hold.
CString sealedLiteral(CString text);
// Seals without escaping (for values already escaped, or that need no escape).
CString sealed(const CString& text);
void unseal(CString& text);

}  // namespace ThemeCode
