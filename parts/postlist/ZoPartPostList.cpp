// The post list part's life in the host: attach, update, detach, visiting, commands,
// the site's notifications and writing the settings back to the page.
#include "parts/postlist/ZoPartPostList.h"

#include "host/ZoDomUtil.h"
#include "host/ZoEditBracket.h"
#include "parts/postlist/ArchiveEntryPreview.h"
#include "parts/postlist/PostListPreview.h"
#include "parts/postlist/PostListSettingsReader.h"

namespace {

const char16_t* const kViewTypeKeys[] = {u"full", u"simple", u"thumbnail", u"date", u"content", u"title"};
constexpr int kViewTypeCount = static_cast<int>(sizeof(kViewTypeKeys) / sizeof(kViewTypeKeys[0]));

}  // namespace

CZoPartPostList::CZoPartPostList(const CZoPartTemplate* partTemplate, CZoPart* parent)
    : CZoPart(partTemplate, parent), m_parentPart(parent) {}

CZoPartPostList::~CZoPartPostList() = default;

bool CZoPartPostList::isCopyable() const { return !isArchiveOrEntry(); }

bool CZoPartPostList::canContain(const CZoPart*) const { return !isArchiveOrEntry(); }

void CZoPartPostList::accept(CZoPartVisitor* visitor) {
    CZoPart::accept(visitor);
    for (CZoPart* child : m_childParts) child->accept(visitor);
}

bool CZoPartPostList::_attach(dom::Document* document, CErrorInfo* errorInfo) {
    // Attached again without a detach: leave the site registered with before, so
    // that no site keeps a pointer to a part that is no longer listening.
    stopListening();
    bool shown;
    if (CZoDomUtil::getName(getElement()) == u"content")
        shown = ArchiveEntryPreview(*this).build(document, errorInfo);
    else if (PostListSettingsReader::read(*this, errorInfo))
        shown = PostListPreview(*this).build(document, errorInfo);
    else
        shown = createErrorView(document);

    if (shown && getSite()) {
        getSite()->addSiteListener(this);
        m_listeningSite = getSite();
    }
    m_listening = shown;
    return shown;
}

void CZoPartPostList::stopListening() {
    if (!m_listening) return;
    m_listening = false;
    if (m_listeningSite) m_listeningSite->removeSiteListener(this);
    m_listeningSite = nullptr;
}

void CZoPartPostList::detach() {
    stopListening();
    for (CZoPart* child : m_childParts) {
        child->detach();
        child->release();
    }
    m_childParts.clear();
    CZoPart::detach();
}

void CZoPartPostList::update(CZoUpdateState* state) {
    updateStyle(state);
    // An entry preview follows its page through the site's notices, not its settings;
    // a list that merely stores the target "entry" follows its settings like any list.
    if (!showsEntry()) {
        dom::Element* settings = CZoDomUtil::getFirstChild(getElement(), u"post-list");
        if (state && state->needUpdateElement(settings)) CZoPart::update(state);
    }
    // By index: the base update above may have rebuilt the children.
    for (std::size_t i = 0; i < m_childParts.size(); ++i) m_childParts[i]->update(state);
}

bool CZoPartPostList::execute(unsigned id, CZoPartCommandParam* param) {
    return CZoPart::execute(u"&.zo-wp-post-list", id, param);
}

CString CZoPartPostList::getPartTopSelector() const { return u"&.zo-wp-post-list> article> .entry-content"; }

CString CZoPartPostList::getPartId() const { return m_partId; }

void CZoPartPostList::onSiteChanged(int, int kind, CZoUpdateState* state, CZoPage* page) {
    if (showsEntry()) {
        CZoSite* site = getSite();
        if (kind == CZoSite::CHANGE_PAGE_CONTENT && page && site && page == site->getCurrentPage())
            recreateView(state);
        return;
    }
    if (dom::Element* element = getElement())
        element->setUpdateState(element->getUpdateState() | dom::Node::UPDATE_CHILD_MODIFIED);
}

bool CZoPartPostList::isArchiveOrEntry() const { return m_target == u"archive" || m_target == u"entry"; }

bool CZoPartPostList::isInContentArea() const { return CZoDomUtil::getName(getElement()) == u"content"; }

bool CZoPartPostList::showsEntry() const { return m_target == u"entry" && isInContentArea(); }

void CZoPartPostList::storeSettings() {
    CZoEditBracket bracket(*this);
    dom::Element* settings = CZoDomUtil::getFirstChild(getElement(), u"post-list");
    if (!settings) return;
    CZoDomUtil::setAttr(settings, u"post-type", m_postType, false);
    CZoDomUtil::setAttr(settings, u"view-type", viewTypeKey(m_viewType), false);
    CZoDomUtil::setAttr(settings, u"title", m_title, false);
    CZoDomUtil::setAttr(settings, u"posts-per-page", m_postsPerPage);
    CZoDomUtil::setAttr(settings, u"category-name", m_displayFilter, true);
    CZoDomUtil::setAttr(settings, u"order", m_order, true);
    CZoDomUtil::setAttr(settings, u"orderby", m_orderKey, true);
    // Without the WordPress flag the setting is not in use (and cannot be changed):
    // what the page holds stays, for the day the site becomes a WordPress site.
    if (getSite() && getSite()->isWordPress()) m_storedPagination = m_pagination ? u"1" : u"0";
    CZoDomUtil::setAttr(settings, u"pagenation", m_storedPagination, false);
}

CString CZoPartPostList::viewTypeKey(int viewType) {
    return viewType >= 0 && viewType < kViewTypeCount ? CString(kViewTypeKeys[viewType]) : CString(u"full");
}

int CZoPartPostList::viewTypeFromKey(const CString& keyword) {
    for (int i = 0; i < kViewTypeCount; ++i)
        if (keyword == kViewTypeKeys[i]) return i;
    return -1;
}
