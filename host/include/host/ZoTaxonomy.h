// CZoTaxonomy: a taxonomy of one post type, in category format (hierarchical, with
// categories) or tag format (free values). Owned by the engineer.
#pragma once

#include <vector>

#include "host/ZoCategory.h"

class CZoTaxonomy {
public:
    CZoTaxonomy(CString identifier, CString label, CString postType, bool categoryFormat, bool builtIn)
        : m_identifier(std::move(identifier)), m_label(std::move(label)), m_postType(std::move(postType)),
          m_categoryFormat(categoryFormat), m_builtIn(builtIn) {}

    const CString& getIdentifier() const { return m_identifier; }
    const CString& getLabel() const { return m_label; }
    void setLabel(const CString& label) { m_label = label; }
    // Identifier of the post type the taxonomy belongs to.
    const CString& getPostType() const { return m_postType; }
    bool isCategoryFormat() const { return m_categoryFormat; }
    void setCategoryFormat(bool categoryFormat) { m_categoryFormat = categoryFormat; }
    bool isBuiltIn() const { return m_builtIn; }

    // Names of the categories, in code-unit order; answers their number.
    int getCategoryNames(std::vector<CString>& names) const;
    // The category of that name, or null.
    const CZoCategory* getCategory(const CString& name) const;
    const CategoryMap& getCategories() const { return m_categories; }
    void setCategories(const CategoryMap& categories) { m_categories = categories; }

private:
    CString m_identifier;
    CString m_label;
    CString m_postType;
    bool m_categoryFormat;
    bool m_builtIn;
    CategoryMap m_categories;
};
