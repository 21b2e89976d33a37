// CZoWordPressConverter: helpers for writing WordPress theme code: where the theme
// template files are, and escaping for HTML text and for single-quoted PHP literals.
#pragma once

#include "platform/cstring.h"

class CZoWordPressConverter {
public:
    // The folder of the theme template files (set by the host at start).
    static void setThemeFolder(const CString& folder);
    static CString getThemeFolder();
    // Full path of a template file in that folder.
    static CString getThemeFile(const CString& fileName);

    // In place: & < > " ' become character references, so the text is HTML text.
    static void escHtml(CString& text);
    // In place: \ and ' get a backslash, so that '...' in PHP reads back as the text.
    static void escSingleQuote(CString& text);
};
