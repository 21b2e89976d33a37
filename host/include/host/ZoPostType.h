// CZoPostType: a WordPress post type of the site, owned by the engineer.
#pragma once

#include "platform/cstring.h"

class CZoPostType {
public:
    CZoPostType(CString identifier, CString label, CString categoryKey, bool builtIn, bool blog = false)
        : m_identifier(std::move(identifier)), m_label(std::move(label)), m_categoryKey(std::move(categoryKey)),
          m_builtIn(builtIn), m_blog(blog) {}

    const CString& getIdentifier() const { return m_identifier; }
    const CString& getLabel() const { return m_label; }
    void setLabel(const CString& label) { m_label = label; }
    // Identifier of the taxonomy that holds this post type's categories (may be empty).
    const CString& getCategoryKey() const { return m_categoryKey; }
    void setCategoryKey(const CString& key) { m_categoryKey = key; }
    bool isBuiltIn() const { return m_builtIn; }
    // Number of posts of this type on the site.
    int getCount() const { return m_count; }
    void setCount(int count) { m_count = count; }
    // True for the blog's own post type ("post").
    bool isBlog() const { return m_blog; }

private:
    CString m_identifier;
    CString m_label;
    CString m_categoryKey;
    bool m_builtIn;
    bool m_blog;
    int m_count = 0;
};
