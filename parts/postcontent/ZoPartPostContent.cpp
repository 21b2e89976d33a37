// The post content part: what it adds to the host's text part.
#include "parts/postcontent/ZoPartPostContent.h"

#include "host/ZoDomUtil.h"
#include "host/ZoTextEditor.h"

namespace {
// Shows a post's body as editable text and leans on the parent part for its styling. The design
// command and the style ownership go to the parent, while other commands and the part id come from
// the text base. The view carries a class but no id, so its style rule reaches it through the
// parent's selector.
const char16_t kStyle[] = u"style";
// Without a minimum height an empty body collapses and cannot be clicked into.
const char16_t kEmptyStyle[] = u"min-height: 100px";
}  // namespace

CZoPartPostContent::CZoPartPostContent(const CZoPartTemplate* partTemplate, CZoPart* parent)
    : CZoPartTextBase(partTemplate, parent) {}

CZoPartPostContent::~CZoPartPostContent() = default;

bool CZoPartPostContent::canContain(const CZoPart*) const { return false; }

bool CZoPartPostContent::execute(unsigned id, CZoPartCommandParam* param) {
    // Without a parent the command falls through to the text base instead.
    if (id == CMD_CHANGE_DESIGN && getParent()) return getParent()->changeDesign();
    return CZoPartTextBase::execute(id, param);
}

void CZoPartPostContent::getStyleHelpers(CZoStyleHelperArray& helpers) {
    // The helper belongs to the parent but carries this part as its last argument, so the style
    // lands on the parent's rule.
    helpers.Add(new CZoStyleHelper(getStyleOwner(), getPartTopSelector(), u"パーツトップ",
                                   CZoStyleHelper::KIND_PART_TOP_CONTENT, this));
    CZoTextEditor::getInstance()->getTextHelpers(helpers, this, false);
}

// The same part top as the post list's, so both style the same element.
CString CZoPartPostContent::getPartTopSelector() const { return u"&.zo-wp-post-list> article> .entry-content"; }

CZoPart* CZoPartPostContent::getStyleOwner() { return getParent(); }

CString CZoPartPostContent::getPartId() const { return CZoPartTextBase::getPartId(); }

CString CZoPartPostContent::getAnchor() const { return u"#" + getPartId(); }

CString CZoPartPostContent::getLabel() const { return u"投稿内容"; }

dom::Element* CZoPartPostContent::_createViewElement(dom::Document* document) {
    dom::Element* view = CZoDomUtil::createElement(document, u"div", u"", u"entry-content");
    setViewElement(view);
    return view;
}

void CZoPartPostContent::_updateEmptyState(CZoUpdateState* state) {
    dom::Element* view = getViewElement();
    if (!view) return;
    if (CZoDomUtil::isEmpty(view)) {
        // Flags a view change on every call while the body is empty, even if the height is already
        // set.
        CZoDomUtil::setAttr(view, kStyle, kEmptyStyle, false);
    } else if (CZoDomUtil::hasAttr(view, kStyle)) {
        // Drops the whole style attribute, so no other inline style on the view outlives this.
        CZoDomUtil::removeAttr(view, kStyle);
    } else {
        // A filled body without the attribute needs no change, so no flag is raised.
        return;
    }
    if (state) state->addFlags(CZoUpdateState::VIEW_CHANGED);
}
