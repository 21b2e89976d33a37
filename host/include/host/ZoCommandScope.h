// CZoCommandScope: one command of the host that builds many parts at once (a
// preview of every page, a theme export). While one is open:
// - CZoTextConverter::read reads each file once and answers later reads of the same
//   path from memory (every post list would otherwise read the same template files
//   again); outside a scope every read goes to the file, so an editor sees a template
//   changed on disk at its next export;
// - parts may share what they derive from the site (the post lists' shown pages),
//   until the site's next change notice; getGeneration tells one scope from the next.
// Scopes nest; the remembered texts are dropped when the outermost one closes.
#pragma once

#include "platform/cstring.h"

class CZoCommandScope {
public:
    CZoCommandScope();
    ~CZoCommandScope();
    CZoCommandScope(const CZoCommandScope&) = delete;
    CZoCommandScope& operator=(const CZoCommandScope&) = delete;

    static bool isOpen();
    // A number of the open outermost scope, new for every one; 0 when none is open.
    static unsigned long long getGeneration();

    // The template text remembered for path in the open scope, or null.
    static const CString* findFile(const CString& path);
    // Remembers text for path when a scope is open (a failed read is not remembered).
    static void rememberFile(const CString& path, const CString& text);
};
