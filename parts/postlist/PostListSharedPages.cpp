#include "parts/postlist/PostListSharedPages.h"

#include <map>
#include <tuple>
#include <utility>

#include "host/ZoCommandScope.h"
#include "host/ZoSite.h"

namespace {

// What selectShownPages's answer depends on besides the site's pages. A filter is
// its taxonomy and value: how its text was written (built-in or not) changes nothing.
struct ShownPagesKey {
    const CZoPageList* list;
    std::vector<std::pair<CString, CString>> filters;
    CString orderKey;
    CString order;
    int perPage;

    bool operator<(const ShownPagesKey& other) const {
        return std::tie(list, filters, orderKey, order, perPage) <
               std::tie(other.list, other.filters, other.orderKey, other.order, other.perPage);
    }
};

// The answers of one command for one site at one change count. Parts run on the
// host's user-interface thread only.
struct SharedShownPages {
    unsigned long long generation = 0;
    unsigned long long siteSerial = 0;
    unsigned long long changeCount = 0;
    std::map<ShownPagesKey, std::vector<CZoPage*>> answers;

    // Forgets answers given for another command, site or state of the site.
    void holdFor(const CZoSite& site) {
        const unsigned long long now = CZoCommandScope::getGeneration();
        if (generation == now && siteSerial == site.getSerial() && changeCount == site.getChangeCount()) return;
        answers.clear();
        generation = now;
        siteSerial = site.getSerial();
        changeCount = site.getChangeCount();
    }
};

SharedShownPages& shared() {
    static SharedShownPages pages;
    return pages;
}

}  // namespace

std::vector<CZoPage*> sharedShownPages(const CZoSite* site, const PostListWorkingList& working,
                                       const std::vector<FilterRow>& filters, const CString& orderKey,
                                       const CString& order, int perPage) {
    if (!site || !CZoCommandScope::isOpen()) return selectShownPages(working, filters, orderKey, order, perPage);
    SharedShownPages& pages = shared();
    pages.holdFor(*site);
    ShownPagesKey key{working.list, {}, orderKey, order, perPage};
    for (const FilterRow& f : filters) key.filters.emplace_back(f.taxonomy, f.value);
    auto it = pages.answers.find(key);
    if (it == pages.answers.end())
        it = pages.answers.emplace(std::move(key), selectShownPages(working, filters, orderKey, order, perPage)).first;
    return it->second;
}
