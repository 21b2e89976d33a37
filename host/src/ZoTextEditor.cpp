// The text editor's own style targets for the text inside a part.
#include "host/ZoTextEditor.h"

#include "host/ZoPart.h"

CZoTextEditor* CZoTextEditor::getInstance() {
    // Created on the first call and shared by all callers.
    static CZoTextEditor editor;
    return &editor;
}

// Adds one style helper per text target to array, and h1 to h6 as well when withHeadings is set. A
// null part adds nothing.
void CZoTextEditor::getTextHelpers(CZoStyleHelperArray& array, CZoPart* part, bool withHeadings) {
    if (!part) return;
    CZoPart* owner = part->getStyleOwner();
    // When another part owns the styles, the helpers also carry the part itself; otherwise this
    // stays null.
    CZoPart* second = owner == part ? nullptr : part;
    const CString top = part->getPartTopSelector();
    struct Target { const char16_t* label; const char16_t* suffix; };
    static const Target kText[] = {
        {u"段落", u" p"},
        {u"リンク", u" a:link"},
        {u"訪問済みリンク", u" a:visited"},
        {u"マウスホバー時のリンク", u" a:hover"},
        {u"リスト", u" ul"},
        {u"リスト項目", u" li"},
    };
    // Each suffix starts with a blank, which makes a CSS descendant selector: the top selector
    // followed by " p" matches paragraphs anywhere inside the part.
    for (const Target& t : kText) array.Add(new CZoStyleHelper(owner, top + t.suffix, t.label, CZoStyleHelper::KIND_BLOCK, second));
    if (!withHeadings) return;
    for (int level = 1; level <= 6; ++level) {
        array.Add(new CZoStyleHelper(owner, top + CString::Formatted(u" h%d", level),
                                     CString::Formatted(u"見出し%d", level), CZoStyleHelper::KIND_BLOCK, second));
    }
}
