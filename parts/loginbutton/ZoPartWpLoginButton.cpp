// The login button part: its preview, theme code, style target and queries.
#include "parts/loginbutton/ZoPartWpLoginButton.h"

#include "host/ZoDomUtil.h"
#include "host/ZoSite.h"

// Shows a login link in the editor and writes a wp_loginout call into the theme. Attaching reads
// the part id from the site and builds the view; the conversion then reuses that view's start and
// end tags, so the exported wrapper carries the same attributes while the preview link stays out.
// The id therefore changes only with an attach.
CZoPartWpLoginButton::CZoPartWpLoginButton(const CZoPartTemplate* partTemplate, CZoPart* parent)
    : CZoPart(partTemplate, parent) {}

CZoPartWpLoginButton::~CZoPartWpLoginButton() = default;

bool CZoPartWpLoginButton::canContain(const CZoPart*) const { return true; }

void CZoPartWpLoginButton::wpConvert(CString& out, bool flag, const CString& themeName,
                                     std::map<CString, CString>& values) {
    if (flag) {
        CZoPart::wpConvert(out, flag, themeName, values);
        return;
    }
    // The tags come from the view element; a part never attached has none, and so
    // no code to write.
    const dom::Element* view = getViewElement();
    if (!view) return;
    out += view->getStartTag();
    out += u"<?php echo wp_loginout() ?>";
    out += view->getEndTag();
    out += u"\n";
}

void CZoPartWpLoginButton::getStyleHelpers(CZoStyleHelperArray& helpers) {
    CZoPart::getStyleHelpers(helpers);
    // "&" is the part's own top selector, so this target matches links directly inside the
    // wrapper, which is where _attach puts its link.
    helpers.Add(new CZoStyleHelper(this, u"&> a:link", u"リンク", CZoStyleHelper::KIND_BLOCK, nullptr));
}

CString CZoPartWpLoginButton::getPartTopSelector() const { return u"&"; }

CString CZoPartWpLoginButton::getPartId() const { return m_partId; }

bool CZoPartWpLoginButton::_attach(dom::Document* document, CErrorInfo* errorInfo) {
    // Without a site the id is empty, and the view is still built.
    m_partId = getSite() ? getSite()->getPartId(this) : CString();
    createStyle(CZoDomUtil::getFirstChild(getElement()), errorInfo);

    dom::Element* view = CZoDomUtil::createElement(document, u"div", m_partId, u"wp-login");
    setViewElement(view);
    dom::Element* link = CZoDomUtil::addElement(view, u"a", u"", u"");
    CZoDomUtil::setAttr(link, u"href", u"#", false);
    CZoDomUtil::setValue(link, u"ログイン");
    return true;
}
