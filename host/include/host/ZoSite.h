// CZoSite: the site being edited: its flags, its pages, the page being edited, part
// ids and the listeners that hear about changes to its pages.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "host/ZoPageList.h"
#include "host/ZoUpdateState.h"

class CZoPart;

class CZoSiteListener {
public:
    virtual ~CZoSiteListener() = default;
    // kind: what changed (4: a page's content changed); page: the page concerned.
    virtual void onSiteChanged(int reserved, int kind, CZoUpdateState* state, CZoPage* page) = 0;
};

class CZoSite {
public:
    static constexpr int CHANGE_PAGE_CONTENT = 4;

    CZoSite() = default;
    CZoSite(const CZoSite&) = delete;
    CZoSite& operator=(const CZoSite&) = delete;
    ~CZoSite();

    // True for a WordPress site.
    bool isWordPress() const { return m_wordPress; }
    void setWordPress(bool flag) { m_wordPress = flag; }
    // The class query: true when parts write no class of their own into the theme code.
    bool getClassQuery() const { return m_classQuery; }
    void setClassQuery(bool flag) { m_classQuery = flag; }

    CZoPage* getCurrentPage() const { return m_currentPage; }
    void setCurrentPage(CZoPage* page) { m_currentPage = page; }

    // The site owns its pages; answers the page added.
    CZoPage* addPage(std::unique_ptr<CZoPage> page);
    // Room for this many pages in all, for a reader that adds many at once.
    void reservePages(std::size_t count) { m_pages.reserve(count); }
    const std::vector<std::unique_ptr<CZoPage>>& getPages() const { return m_pages; }
    // The page list of a post type (list page first, then posts); created on first use.
    CZoPageList& postList(const CString& postType);
    // The page list of a post type, or null when the site has none.
    CZoPageList* getPostList(const CString& postType) const;

    // A stable id for the part, unique on the site: "zo-part-1", "zo-part-2", ... in
    // the order parts first ask, and for a child part its parent's id and its number
    // among the parent's children ("zo-part-3-1"), so that the children a part makes
    // (whichever command made them) never shift the ids of the parts after it. The
    // part holds its id: the site keeps nothing per part, and a released part's id
    // goes with it.
    CString getPartId(const CZoPart* part);
    // The next request of part gets a new id.
    void forgetPart(const CZoPart* part);

    void addSiteListener(CZoSiteListener* listener);
    void removeSiteListener(CZoSiteListener* listener);
    bool hasSiteListener(const CZoSiteListener* listener) const;
    // Tells every listener, in registration order; listeners may unregister meanwhile.
    // Counts the notice first, so that a listener that rebuilds sees the new count.
    void notifySiteListeners(int kind, CZoUpdateState* state, CZoPage* page);

    // How many change notices the site has sent: what parts derive from the site and
    // keep (CZoCommandScope) holds while the count stays.
    unsigned long long getChangeCount() const { return m_changeCount; }
    // A number unique to this site object in the process, so that a site made at a
    // dead one's address is not taken for it.
    unsigned long long getSerial() const { return m_serial; }

private:
    bool m_wordPress = false;
    bool m_classQuery = false;
    CZoPage* m_currentPage = nullptr;
    std::vector<std::unique_ptr<CZoPage>> m_pages;
    std::map<CString, std::unique_ptr<CZoPageList>> m_postLists;
    int m_nextPartId = 1;
    std::vector<CZoSiteListener*> m_listeners;
    unsigned long long m_changeCount = 0;
    unsigned long long m_serial = nextSerial();

    static unsigned long long nextSerial();
};
