// The text-part base: a view that mirrors a content element, and text commands.
#include "host/ZoPartTextBase.h"

#include "host/ZoDomUtil.h"
#include "host/ZoSite.h"

// The order matters: _createViewElement uses m_id, and _copyContentToView finds its target through
// getViewElement, so the view must be set first. Answers false when no view element could be made.
bool CZoPartTextBase::_attach(dom::Document* document, CErrorInfo*) {
    m_id = _makeId();
    dom::Element* view = _createViewElement(document);
    if (!view) return false;
    setViewElement(view);
    _copyContentToView();
    CZoUpdateState state;
    _updateEmptyState(&state);
    return true;
}

// A part without a site gets an empty id.
CString CZoPartTextBase::_makeId() { return getSite() ? getSite()->getPartId(this) : CString(); }

dom::Element* CZoPartTextBase::_createViewElement(dom::Document* document) {
    return CZoDomUtil::createElement(document, u"div", m_id, u"zo-text");
}

void CZoPartTextBase::_updateEmptyState(CZoUpdateState*) {}

void CZoPartTextBase::_copyContentToView() {
    dom::Element* view = getViewElement();
    if (!view) return;
    // The copies made before are the view's own: free them rather than let them pile up.
    dom::Document* target = view->getOwnerDocument();
    while (dom::Node* old = view->getFirstChild()) target->destroyNode(old);
    // The view has been emptied by now, so a part without a content element ends with an empty
    // view.
    dom::Element* content = getElement();
    if (!content) return;
    // The children are imported, not moved: the content keeps its own, and appendChild refuses
    // nodes that belong to another document.
    for (dom::Node* n = content->getFirstChild(); n; n = n->getNextSibling())
        view->appendChild(target->importNode(n, true));
}

void CZoPartTextBase::update(CZoUpdateState* state) {
    // A null state forces the refresh; otherwise the state decides whether this element needs one.
    if (state && !state->needUpdateElement(getElement())) return;
    _copyContentToView();
    _updateEmptyState(state);
}

// Handles the set-text and clear commands when there is a content element and leaves everything
// else to CZoPart. A set-text command without param stores an empty text.
bool CZoPartTextBase::execute(unsigned id, CZoPartCommandParam* param) {
    dom::Element* content = getElement();
    if ((id == CMD_SET_TEXT || id == CMD_CLEAR) && content) {
        _startEdit();
        if (id == CMD_SET_TEXT)
            CZoDomUtil::setValue(content, param ? param->text : CString());
        else
            content->removeAllChildren();
        _endEdit();
        CZoUpdateState state;
        // Only the content was edited, so the view has to be copied again to match it.
        _copyContentToView();
        _updateEmptyState(&state);
        return true;
    }
    return CZoPart::execute(id, param);
}

void CZoPartTextBase::wpConvert(CString& out, bool, const CString&, std::map<CString, CString>&) {
    dom::Element* view = getViewElement();
    if (!view) return;
    out += view->getStartTag();
    // The outer tags come from the view, but the inside is serialized from the content element, so
    // the view's copies are not used.
    out += dom::serializeChildren(getElement());
    out += view->getEndTag();
}
