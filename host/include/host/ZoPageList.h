// CZoPageList: the pages of one post type: the list page first, then its posts.
// It does not own the pages (the site does). Making, changing and destroying a list
// moves CZoModelRevision on; making and changing it also stamp it (changeStamp).
#pragma once

#include <vector>

#include "host/ZoPage.h"

class CZoPageList {
public:
    CZoPageList() : m_changeStamp(CZoModelRevision::advance()) {}
    CZoPageList(const CZoPageList&) = delete;
    CZoPageList& operator=(const CZoPageList&) = delete;
    ~CZoPageList() { CZoModelRevision::advance(); }

    int getCount() const { return static_cast<int>(m_pages.size()); }
    CZoPage* getPageAt(int index) const {
        return index >= 0 && index < getCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
    }
    void addPage(CZoPage* page) {
        m_pages.push_back(page);
        m_changeStamp = CZoModelRevision::advance();
    }
    const std::vector<CZoPage*>& pages() const { return m_pages; }
    // The model revision of the list's last change (made, or a page added).
    unsigned long long changeStamp() const { return m_changeStamp; }

private:
    unsigned long long m_changeStamp;
    std::vector<CZoPage*> m_pages;
};
