/*
 * Gives read access to the category map: getCategoryNames refills the caller's vector with the
 * keys, and getCategory finds one entry.
 */
#include "host/ZoTaxonomy.h"

int CZoTaxonomy::getCategoryNames(std::vector<CString>& names) const {
    names.clear();
    for (const auto& entry : m_categories) names.push_back(entry.first);
    return static_cast<int>(names.size());
}

const CZoCategory* CZoTaxonomy::getCategory(const CString& name) const {
    auto it = m_categories.find(name);
    // The pointer leads into m_categories and lasts only as long as that entry.
    return it == m_categories.end() ? nullptr : &it->second;
}
