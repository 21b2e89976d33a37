// The site model: pages, page lists, part ids and listeners.
#include "host/ZoSite.h"

#include <algorithm>

#include "host/ZoPart.h"

CZoSite::~CZoSite() = default;

CZoPage* CZoSite::addPage(std::unique_ptr<CZoPage> page) {
    m_pages.push_back(std::move(page));
    // The page is held by a unique_ptr, so this pointer stays valid when m_pages grows and moves
    // its entries.
    return m_pages.back().get();
}

// Creates the list on first request, whereas getPostList answers null for an unknown type and adds
// nothing.
CZoPageList& CZoSite::postList(const CString& postType) {
    auto& list = m_postLists[postType];
    if (!list) list = std::make_unique<CZoPageList>();
    return *list;
}

CZoPageList* CZoSite::getPostList(const CString& postType) const {
    auto it = m_postLists.find(postType);
    return it == m_postLists.end() ? nullptr : it->second.get();
}

// Gives a part its id on first request and stores it in the part, so later calls repeat it. A
// child's id extends its parent's, which is made first if needed: under zo-part-3 with m_childIds
// at 0, the next child gets zo-part-3-1.
CString CZoSite::getPartId(const CZoPart* part) {
    if (!part) return CString();
    if (part->m_siteId.IsEmpty()) {
        if (const CZoPart* parent = part->getParent())
            part->m_siteId = getPartId(parent) + CString::Formatted(u"-%d", ++parent->m_childIds);
        else
            part->m_siteId = CString::Formatted(u"zo-part-%d", m_nextPartId++);
    }
    return part->m_siteId;
}

void CZoSite::forgetPart(const CZoPart* part) {
    // The next getPartId makes a new id from a counter that has moved on. Ids already given to
    // child parts keep the old prefix.
    if (part) part->m_siteId = CString();
}

void CZoSite::addSiteListener(CZoSiteListener* listener) {
    // Duplicates are refused, so a listener is told once per change.
    if (listener && !hasSiteListener(listener)) m_listeners.push_back(listener);
}

void CZoSite::removeSiteListener(CZoSiteListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

bool CZoSite::hasSiteListener(const CZoSiteListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

unsigned long long CZoSite::nextSerial() {
    // One counter serves all sites in the process; the first value handed out is 1.
    static unsigned long long last = 0;
    return ++last;
}

void CZoSite::notifySiteListeners(int kind, CZoUpdateState* state, CZoPage* page) {
    // Raised before any listener runs and also when there are none.
    ++m_changeCount;
    // A copy, so that a listener may unregister itself or others while being told;
    // one that left before its turn is skipped.
    const std::vector<CZoSiteListener*> listeners = m_listeners;
    // A listener added during this loop is not in the copy and first hears of the next change.
    for (CZoSiteListener* l : listeners)
        if (hasSiteListener(l)) l->onSiteChanged(0, kind, state, page);
}
