// The site model: pages, page lists, part ids and listeners.
#include "host/ZoSite.h"

#include <algorithm>
#include <string_view>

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

namespace {

// head, then middle, then number in decimal as "%d" writes it. A post list numbers
// a child part for every entry it shows: no format string is read for each.
CString numbered(const CString& head, const char16_t* middle, int number) {
    char16_t digits[12];
    char16_t* end = digits + sizeof digits / sizeof digits[0];
    char16_t* p = end;
    // Negated as unsigned, so that the least int has its digits too.
    unsigned magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        *--p = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (number < 0) *--p = u'-';
    const std::u16string_view between(middle);
    std::u16string text;
    text.reserve(head.str().size() + between.size() + static_cast<std::size_t>(end - p));
    text.append(head.str()).append(between).append(p, end);
    return CString(std::move(text));
}

}  // namespace

CString CZoSite::getPartId(const CZoPart* part) {
    if (!part) return CString();
    if (part->m_siteId.IsEmpty()) {
        if (const CZoPart* parent = part->getParent())
            part->m_siteId = numbered(getPartId(parent), u"-", ++parent->m_childIds);
        else
            part->m_siteId = numbered(CString(), u"zo-part-", m_nextPartId++);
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
