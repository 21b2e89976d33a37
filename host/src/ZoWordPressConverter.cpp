// Theme template folder and the two escapes of generated theme code.
#include "host/ZoWordPressConverter.h"

#include <string>
#include <utility>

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
    // Made in one text: a post list asks for five template files.
    const std::u16string& folder = themeFolder().str();
    const bool separator = !folder.empty() && folder.back() != u'/' && folder.back() != u'\\';
    std::u16string path;
    path.reserve(folder.size() + 1 + fileName.str().size());
    path.append(folder);
    if (separator) path += u'/';
    path.append(fileName.str());
    return CString(std::move(path));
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
