// CZoTemplateFileScope: while one is open, CZoTextConverter::read reads each file
// once and answers later reads of the same path from memory. A host opens one around
// one command that writes many parts' theme code (a theme export), where every post
// list would otherwise read the same template files again. Outside a scope every read
// goes to the file, so an editor sees a template changed on disk at its next export.
// Scopes nest; the remembered texts are dropped when the outermost one closes.
#pragma once

#include "platform/cstring.h"

class CZoTemplateFileScope {
public:
    CZoTemplateFileScope();
    ~CZoTemplateFileScope();
    CZoTemplateFileScope(const CZoTemplateFileScope&) = delete;
    CZoTemplateFileScope& operator=(const CZoTemplateFileScope&) = delete;

    static bool isOpen();
    // The text remembered for path in the open scope, or null.
    static const CString* find(const CString& path);
    // Remembers text for path when a scope is open (a failed read is not remembered).
    static void remember(const CString& path, const CString& text);
};
