// The widget area part: attach, the stored name, style targets and queries. The
// sample widgets and the theme code have files of their own.
#include "parts/widgetarea/ZoPartWpWidgetArea.h"

#include "host/ZoDomUtil.h"
#include "host/ZoSite.h"
#include "parts/widgetarea/WidgetAreaSampleTree.h"

namespace {
const char16_t* const NAME_TAG = u"name";
}  // namespace

CZoPartWpWidgetArea::CZoPartWpWidgetArea(const CZoPartTemplate* partTemplate, CZoPart* parent)
    : CZoPart(partTemplate, parent) {}

CZoPartWpWidgetArea::~CZoPartWpWidgetArea() = default;

bool CZoPartWpWidgetArea::canContain(const CZoPart*) const { return true; }

// The selectors use child combinators, so they depend on the exact nesting that
// WidgetAreaSampleTree builds: root, aside, ul, li, a. An extra wrapper element at any of these
// levels would stop the targets below it from matching.
void CZoPartWpWidgetArea::getStyleHelpers(CZoStyleHelperArray& helpers) {
    CZoPart::getStyleHelpers(helpers);
    static const struct {
        const char16_t* selector;
        const char16_t* label;
    } targets[] = {
        {u"&> aside.widget", u"ウィジェット"},
        {u"&> aside.widget> .widget-title", u"ウィジェットタイトル"},
        {u"&> aside.widget> ul", u"リスト"},
        {u"&> aside.widget> ul> li", u"リスト項目"},
        {u"&> aside.widget> ul> li> a", u"リスト項目リンク"},
        {u"&> aside.widget> ul> li> a:hover", u"リスト項目リンク（ホバー）"},
        {u"&> aside.widget> ul> li> a:visited", u"リスト項目リンク（訪問済み）"},
    };
    // The table is shared by all widget areas, but a helper refers to this part, so new ones are
    // made on each call.
    for (const auto& t : targets)
        helpers.Add(new CZoStyleHelper(this, t.selector, t.label, CZoStyleHelper::KIND_BLOCK, nullptr));
}

CString CZoPartWpWidgetArea::getPartTopSelector() const { return u"&"; }

CString CZoPartWpWidgetArea::getPartId() const { return m_partId; }

CString CZoPartWpWidgetArea::getWidgetAreaName() const {
    const dom::Element* nameElement = CZoDomUtil::getFirstChild(getElement(), NAME_TAG);
    CString name;
    // The test is on getValue's result, not on whether the text is empty, so an empty name is not
    // replaced by the default.
    if (nameElement && CZoDomUtil::getValue(nameElement, name)) return name;
    return DEFAULT_NAME;
}

void CZoPartWpWidgetArea::setWidgetAreaName(const CString& name) {
    dom::Element* element = getElement();
    if (!element) return;  // nowhere to store it before the first attach
    dom::Element* nameElement = CZoDomUtil::getFirstChild(element, NAME_TAG);
    // Later writes find this element again and only replace its value, so repeated edits do not
    // pile up name elements. No edit bracket is opened here; the property panel holds one around
    // its call.
    if (!nameElement) nameElement = CZoDomUtil::addElement(element, NAME_TAG, u"", u"");
    CZoDomUtil::setValue(nameElement, name);
}

bool CZoPartWpWidgetArea::_attach(dom::Document* document, CErrorInfo* errorInfo) {
    // Set before the view is built, which uses it as the root's id; wpConvert later writes the
    // same value into the theme code. Without a site the id is empty.
    m_partId = getSite() ? getSite()->getPartId(this) : CString();
    createStyle(CZoDomUtil::getFirstChild(getElement()), errorInfo);
    setViewElement(WidgetAreaSampleTree::build(document, m_partId));
    return true;
}
