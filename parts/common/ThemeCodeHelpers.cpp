// Template loading, marker filling and the part-class value of generated theme code.
#include "parts/common/ThemeCodeHelpers.h"

#include "host/ZoSite.h"
#include "host/ZoWordPressConverter.h"

namespace ThemeCode {

bool loadTemplate(CZoTextConverter& converter, const CString& fileName) {
    return converter.load(CZoWordPressConverter::getThemeFile(fileName));
}

bool readTemplate(const CString& fileName, CString& text) {
    return CZoTextConverter::read(CZoWordPressConverter::getThemeFile(fileName), text);
}

bool fillFirst(CZoTextConverter& converter, const CString& name, const CString& value) {
    return fillFirstWith(converter, name, [&value] { return value; });
}

bool fillAll(CZoTextConverter& converter, const CString& name, const CString& value) {
    return fillAllWith(converter, name, [&value] { return value; });
}

CString partClassValue(const CZoSite* site, const CString& partClass) {
    if (site && site->getClassQuery()) return CString();
    return u" " + partClass;
}

CString htmlText(CString text) {
    CZoWordPressConverter::escHtml(text);
    return text;
}

CString singleQuoteLiteral(CString text) {
    CZoWordPressConverter::escSingleQuote(text);
    return text;
}

}  // namespace ThemeCode
