// Theme template folder and the two escapes of generated theme code.
#include "host/ZoWordPressConverter.h"

namespace {
CString& themeFolder() {
    // A local static is built on first use, so the folder is ready even for calls made during
    // static initialisation.
    static CString folder;
    return folder;
}
}  // namespace

void CZoWordPressConverter::setThemeFolder(const CString& folder) { themeFolder() = folder; }
CString CZoWordPressConverter::getThemeFolder() { return themeFolder(); }

CString CZoWordPressConverter::getThemeFile(const CString& fileName) {
    CString folder = themeFolder();
    // A slash is added only where no separator ends the folder: both "theme" and "theme/" give
    // "theme/a.php" for "a.php". An empty folder gives the bare file name.
    if (!folder.IsEmpty() && folder.Right(1) != u"/" && folder.Right(1) != u"\\") folder += u"/";
    return folder + fileName;
}

// Writes into a second string, so the ampersands it inserts are not escaped again. Entities
// already in the text are escaped once more, so this must run only once per text.
void CZoWordPressConverter::escHtml(CString& text) {
    std::u16string out;
    out.reserve(text.str().size());
    for (char16_t c : text.str()) {
        switch (c) {
            case u'&': out += u"&amp;"; break;
            case u'<': out += u"&lt;"; break;
            case u'>': out += u"&gt;"; break;
            case u'"': out += u"&quot;"; break;
            case u'\'': out += u"&#039;"; break;
            default: out += c;
        }
    }
    text = CString(std::move(out));
}

void CZoWordPressConverter::escSingleQuote(CString& text) {
    std::u16string out;
    out.reserve(text.str().size());
    for (char16_t c : text.str()) {
        // The backslash needs escaping too: in a single-quoted PHP string, one at the end of the
        // text would otherwise swallow the closing quote.
        if (c == u'\\' || c == u'\'') out += u'\\';
        out += c;
    }
    text = CString(std::move(out));
}
