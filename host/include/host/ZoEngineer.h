// CZoEngineer: the host's singleton registry of part templates, post types and
// taxonomies. The host creates it at start; parts and dialogs reach it through
// getInstance, which answers null before the host made one.
#pragma once

#include <memory>
#include <vector>

#include "host/ZoCategory.h"
#include "host/ZoPostType.h"
#include "host/ZoTaxonomy.h"

class CZoPartTemplate;

class CZoEngineer {
public:
    static CZoEngineer* getInstance();
    // The host's start and end. createInstance answers the existing one if there is one.
    static CZoEngineer* createInstance();
    static void destroyInstance();

    CZoEngineer();
    CZoEngineer(const CZoEngineer&) = delete;
    CZoEngineer& operator=(const CZoEngineer&) = delete;
    ~CZoEngineer();

    // Templates: the engineer owns them from registration on. A later template of
    // an existing name takes precedence in look-ups.
    void registerPartTemplate(CZoPartTemplate* partTemplate);
    CZoPartTemplate* getPartTemplate(const CString& name) const;
    int getPartTemplateCount() const { return static_cast<int>(m_templates.size()); }

    // Forgets every user post type and taxonomy and restores the built-ins of a
    // WordPress site: post types "post" (the blog, category key "category") and
    // "page"; taxonomies "category" (category format) and "post_tag" (tag format) of "post".
    void resetToBuiltIns();

    CZoPostType* getPostType(const CString& identifier) const;
    CZoTaxonomy* getTaxonomy(const CString& identifier) const;
    // Fill array with all post types in registration order; answer their number.
    int getAllPostTypes(std::vector<CZoPostType*>& array) const;
    // Fill array with the taxonomies of a post type ("" for every post type), in
    // registration order; answer their number.
    int getAllTaxonomies(std::vector<CZoTaxonomy*>& array, const CString& postType) const;

    // Adds a user post type; false when the identifier is empty or taken.
    // categoryKey names the taxonomy that holds its categories (may be empty).
    bool addUserPostType(const CString& identifier, const CString& label, const CString& categoryKey);
    // Changes the label; false when there is no such post type.
    bool editPostType(const CString& identifier, const CString& label);
    // Deletes a user post type and its taxonomies; false for a built-in or unknown one.
    // keepPosts is the host's own choice about the posts of that type (not used here).
    bool deleteUserPostType(const CString& identifier, bool keepPosts);

    // Adds a user taxonomy to an existing post type; false when the identifier is
    // empty or taken by any taxonomy, or the post type is unknown.
    bool addUserTaxonomy(const CString& postType, const CString& identifier, const CString& label,
                         const CategoryMap& categories, bool categoryFormat);
    // Replaces label, format and categories; false when the taxonomy is unknown or
    // belongs to another post type. A tag-format taxonomy keeps no categories.
    bool editTaxonomy(const CString& postType, const CString& identifier, const CString& label,
                      const CategoryMap& categories, bool categoryFormat);
    // Deletes a user taxonomy; false for a built-in, unknown or foreign one.
    bool deleteUserTaxonomy(const CString& postType, const CString& identifier);

    // Host-side registration, used when the host reads a site (built-in or not).
    CZoPostType* addPostType(std::unique_ptr<CZoPostType> postType);
    CZoTaxonomy* addTaxonomy(std::unique_ptr<CZoTaxonomy> taxonomy);

private:
    std::vector<std::unique_ptr<CZoPartTemplate>> m_templates;
    std::vector<std::unique_ptr<CZoPostType>> m_postTypes;
    std::vector<std::unique_ptr<CZoTaxonomy>> m_taxonomies;
};
