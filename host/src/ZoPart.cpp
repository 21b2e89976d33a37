// The host's part base: attach and detach, views, edit brackets, commands and the
// default answers of every query.
#include "host/ZoPart.h"

#include <algorithm>

#include "host/ZoDomUtil.h"
#include "host/ZoPartTemplate.h"
#include "host/ZoSite.h"

CZoPart::CZoPart(const CZoPartTemplate* partTemplate, CZoPart* parent) : m_template(partTemplate), m_parent(parent) {}

CZoPart::~CZoPart() = default;

// Listeners hear the event in the order in which they were added.
void CZoPart::handleEvent(dom::Event* event) {
    for (dom::EventListener* l : m_listeners) l->handleEvent(event);
}
void CZoPart::captureChanged(bool) {}
void CZoPart::onNotify(int, int, void*) {}

bool CZoPart::isSelectable() const { return true; }
bool CZoPart::isRemovable() const { return true; }
bool CZoPart::isCopyable() const { return true; }
bool CZoPart::isResizable() const { return false; }
bool CZoPart::canContain(const CZoPart*) const { return false; }
bool CZoPart::isMovable() const { return true; }
bool CZoPart::isInline() const { return false; }
bool CZoPart::isTextPart() const { return false; }
bool CZoPart::isContainer() const { return false; }
bool CZoPart::isLocked() const { return false; }
bool CZoPart::isHiddenInOutline() const { return false; }

void CZoPart::accept(CZoPartVisitor* visitor) {
    if (visitor) visitor->visit(this);
}

bool CZoPart::attach(dom::Element* element, dom::Document* document, CZoSite* site, CErrorInfo* errorInfo) {
    // The view that the last detach left behind is destroyed here, provided it belongs to this
    // very document. The address alone does not prove that, since a new document may lie where a
    // freed one was; the serial must match as well.
    if (m_detachedView && document && document == m_detachedViewDocument &&
        document->getSerial() == m_detachedViewSerial)
        document->destroyNode(m_detachedView);
    // Forgotten even when it was not destroyed: the view then belongs to a different document, and
    // this part must not reach into it any more.
    m_detachedView = nullptr;
    m_detachedViewDocument = nullptr;
    m_element = element;
    m_document = document;
    m_site = site;
    m_errorInfo = errorInfo;
    m_view = nullptr;
    // Reset before _attach runs, so that an _attach which falls back on createErrorView keeps the
    // flag it sets.
    m_errorView = false;
    // Set before the outcome is known: a part whose _attach fails still counts as attached, so
    // recreateView can try again later.
    m_attached = true;
    return _attach(document, errorInfo);
}

// Does not destroy the view or take it out of its document; it is only noted, with the document's
// serial, for the next attach to clear away. The element, document and site are kept as well.
void CZoPart::detach() {
    m_attached = false;
    if (m_view) {
        m_detachedView = m_view;
        m_detachedViewDocument = m_view->getOwnerDocument();
        m_detachedViewSerial = m_detachedViewDocument->getSerial();
    }
    m_view = nullptr;
}

// Rebuilds the whole view whatever state holds; a part that is not attached is left alone.
void CZoPart::update(CZoUpdateState* state) { recreateView(state); }

// Adds to what out already holds. A part without a view, such as a detached one, adds nothing.
void CZoPart::wpConvert(CString& out, bool, const CString&, std::map<CString, CString>&) {
    if (m_view) out += dom::serialize(m_view);
}

void CZoPart::onNotify(int, void*) {}
void CZoPart::drawFocus() {}
void CZoPart::drawHover() {}
void CZoPart::onSetFocus() {}
void CZoPart::onKillFocus() {}
void CZoPart::onSetHover() {}
void CZoPart::onKillHover() {}
void CZoPart::onEditToggle() {}
void CZoPart::onContextMenu() {}
bool CZoPart::onCaretMove() { return false; }
bool CZoPart::isCaretInside() const { return false; }
dom::Element* CZoPart::getViewElement() const { return m_view; }
void* CZoPart::getMemento() { return nullptr; }
bool CZoPart::restore(void*) { return false; }
void CZoPart::getToolbarCommandIds(std::vector<unsigned>& ids) { ids.clear(); }
int CZoPart::getToolType(unsigned) { return 0; }
int CZoPart::getToolState(unsigned) { return 0; }
CString CZoPart::getToolText(unsigned) { return CString(); }

// Without a selector the command applies to the top of the part.
bool CZoPart::execute(unsigned id, CZoPartCommandParam* param) { return execute(getPartTopSelector(), id, param); }

bool CZoPart::execute(const CString& selector, unsigned id, CZoPartCommandParam*) {
    // Noted before the id is looked at, so it also changes for a command that is then refused.
    m_lastCommandSelector = selector;
    if (id == CMD_SHOW_STYLE) return _showStyleDialog(selector);
    if (id == CMD_CHANGE_DESIGN) return changeDesign();
    return false;
}

// Names the same ids that execute handles; a command added to one has to be added to the other.
bool CZoPart::canExecute(unsigned id) { return id == CMD_SHOW_STYLE || id == CMD_CHANGE_DESIGN; }
CString CZoPart::getText(const CString&) { return CString(); }
bool CZoPart::loadBitmap(unsigned) { return false; }
CZoPartDlg* CZoPart::createPropertyDialog(CWnd*) { return nullptr; }

bool CZoPart::changeDesign() {
    if (!m_attached) return false;
    recreateView(nullptr);
    return true;
}

void CZoPart::getStyleHelpers(CZoStyleHelperArray& helpers) {
    helpers.Add(new CZoStyleHelper(this, getPartTopSelector(), u"パーツトップ", CZoStyleHelper::KIND_BLOCK, nullptr));
}

CString CZoPart::getPartTopSelector() const { return u"&"; }
CZoPart* CZoPart::getStyleOwner() { return this; }
void CZoPart::onNotify(int) {}
void CZoPart::onNotify() {}
CString CZoPart::getPartId() const { return m_site ? m_site->getPartId(this) : CString(); }
// A part without a site has an empty id, which makes the anchor a bare "#".
CString CZoPart::getAnchor() const { return u"#" + getPartId(); }
CString CZoPart::getLabel() const { return m_template ? m_template->getName() : CString(); }
void CZoPart::getBookmarks(std::vector<CString>& bookmarks) { bookmarks.clear(); }
bool CZoPart::gotoBookmark(const CString&) { return false; }

// Makes a div that is not yet inserted anywhere; placing it is left to others. The class is "zo-"
// plus the template's name, or "zo-part" without a template. With a null document no view is made
// and the answer is false.
bool CZoPart::_attach(dom::Document* document, CErrorInfo*) {
    const CString name = m_template ? m_template->getName() : CString(u"part");
    m_view = CZoDomUtil::createElement(document, u"div", getPartId(), u"zo-" + name);
    return m_view != nullptr;
}

void CZoPart::_addCommonAttrToTargetView(dom::Element*) {}
bool CZoPart::_checkRuleSet(const CString&) { return true; }
bool CZoPart::_checkProperty(const CString&, const CString&, const CString&, int, bool) { return true; }
bool CZoPart::_checkProperty(const CString&, const CString&, const CString&, int) { return true; }
int CZoPart::getPartKind() const { return 7921; }
bool CZoPart::_showStyleDialog(const CString&) { return m_attached; }

// Null is ignored, and a listener added twice is kept once, so it hears an event a single time.
void CZoPart::addEventListener(dom::EventListener* listener) {
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

// Anything but a style element is refused and leaves the earlier style text in place.
bool CZoPart::createStyle(dom::Element* element, CErrorInfo*) {
    if (!element || element->getTagName() != u"style") return false;
    m_styleText = element->getTextContent();
    return true;
}

// Answers false although a view was made: an _attach that returns this result reports the failure
// while the part still has something to show.
bool CZoPart::createErrorView(dom::Document* document) {
    m_view = CZoDomUtil::createElement(document, u"div", getPartId(), u"zo-error-view");
    if (m_view) CZoDomUtil::addText(m_view, u"このパーツは表示できません。");
    m_errorView = true;
    return false;
}

void CZoPart::updateStyle(CZoUpdateState*) {
    // The style is looked for as the first child element only. If another element stands there, or
    // there is none, the old style text stays.
    dom::Element* first = CZoDomUtil::getFirstChild(m_element);
    if (first && first->getTagName() == u"style") m_styleText = first->getTextContent();
}

void CZoPart::recreateView(CZoUpdateState* state) {
    if (!m_attached) return;
    dom::Element* element = m_element;
    dom::Document* document = m_document;
    CZoSite* site = m_site;
    CErrorInfo* errorInfo = m_errorInfo;
    // detach must come before attach: it notes the old view, which attach then destroys before
    // _attach builds the new one. Skipping it would leave the old view in the document next to a
    // new one with the same id.
    detach();
    attach(element, document, site, errorInfo);
    // The flag is set even if attach failed, since the old view has been given up either way.
    // state may be null, as in changeDesign.
    if (state) state->addFlags(CZoUpdateState::VIEW_CHANGED);
}

// The part must have been made with new, and nothing may use it after this call.
void CZoPart::release() { delete this; }

namespace {
// The element's own document comes before the one the view is made in, because the edit concerns
// the element's tree. The latter serves only a part without an element.
dom::Document* editDocument(dom::Element* element, dom::Document* document) {
    return element ? element->getOwnerDocument() : document;
}
}  // namespace

// Each call needs a matching _endEdit, with m_element unchanged in between; otherwise the two
// could reach different documents. With neither an element nor a document, both do nothing.
void CZoPart::_startEdit() {
    if (dom::Document* d = editDocument(m_element, m_document)) d->beginEdit();
}

void CZoPart::_endEdit() {
    if (dom::Document* d = editDocument(m_element, m_document)) d->endEdit();
}
