// The engineer: templates, post types and taxonomies, with their duplicate rules.
#include "host/ZoEngineer.h"

#include <algorithm>

#include "host/ZoPartTemplate.h"

namespace {
// Owns the shared engineer. The raw pointers that getInstance and createInstance return are dead
// after destroyInstance.
std::unique_ptr<CZoEngineer> g_instance;
}

// Null before createInstance has run and again after destroyInstance; asking does not create one.
CZoEngineer* CZoEngineer::getInstance() { return g_instance.get(); }

// A further call returns the existing engineer with its registered templates and user types
// intact, not a fresh one.
CZoEngineer* CZoEngineer::createInstance() {
    if (!g_instance) g_instance = std::make_unique<CZoEngineer>();
    return g_instance.get();
}

void CZoEngineer::destroyInstance() { g_instance.reset(); }

CZoEngineer::CZoEngineer() { resetToBuiltIns(); }

CZoEngineer::~CZoEngineer() = default;

// Takes ownership, so the caller must neither delete partTemplate afterwards nor register the same
// pointer twice.
void CZoEngineer::registerPartTemplate(CZoPartTemplate* partTemplate) {
    if (partTemplate) m_templates.emplace_back(partTemplate);
}

// Searches from the newest registration back, so a template registered later takes the place of an
// earlier one of the same name.
CZoPartTemplate* CZoEngineer::getPartTemplate(const CString& name) const {
    for (auto it = m_templates.rbegin(); it != m_templates.rend(); ++it)
        if ((*it)->getName() == name) return it->get();
    return nullptr;
}

// Ends the life of the present post types and taxonomies, user-made ones included, so pointers to
// them must not be kept across this call. Registered templates are not touched.
void CZoEngineer::resetToBuiltIns() {
    m_postTypes.clear();
    m_taxonomies.clear();
    addPostType(std::make_unique<CZoPostType>(u"post", u"投稿", u"category", true, true));
    addPostType(std::make_unique<CZoPostType>(u"page", u"固定ページ", u"", true));
    addTaxonomy(std::make_unique<CZoTaxonomy>(u"category", u"カテゴリー", u"post", true, true));
    addTaxonomy(std::make_unique<CZoTaxonomy>(u"post_tag", u"タグ", u"post", false, true));
}

CZoPostType* CZoEngineer::getPostType(const CString& identifier) const {
    for (const auto& p : m_postTypes)
        if (p->getIdentifier() == identifier) return p.get();
    return nullptr;
}

CZoTaxonomy* CZoEngineer::getTaxonomy(const CString& identifier) const {
    for (const auto& t : m_taxonomies)
        if (t->getIdentifier() == identifier) return t.get();
    return nullptr;
}

int CZoEngineer::getAllPostTypes(std::vector<CZoPostType*>& array) const {
    array.clear();
    for (const auto& p : m_postTypes) array.push_back(p.get());
    return static_cast<int>(array.size());
}

// An empty postType means no filter and gives the taxonomies of all post types. The pointers in
// array are borrowed: the engineer still owns the objects.
int CZoEngineer::getAllTaxonomies(std::vector<CZoTaxonomy*>& array, const CString& postType) const {
    array.clear();
    for (const auto& t : m_taxonomies)
        if (postType.IsEmpty() || t->getPostType() == postType) array.push_back(t.get());
    return static_cast<int>(array.size());
}

// The identifier is checked against built-in and user post types alike, so a second "post" or
// "page" is refused.
bool CZoEngineer::addUserPostType(const CString& identifier, const CString& label, const CString& categoryKey) {
    if (identifier.IsEmpty() || getPostType(identifier)) return false;
    addPostType(std::make_unique<CZoPostType>(identifier, label, categoryKey, false));
    return true;
}

// Works on built-in post types too, as only the label changes; resetToBuiltIns brings their own
// labels back. The identifier cannot be edited, since taxonomies refer to their post type by it.
bool CZoEngineer::editPostType(const CString& identifier, const CString& label) {
    CZoPostType* p = getPostType(identifier);
    if (!p) return false;
    p->setLabel(label);
    return true;
}

// Refuses an unknown identifier and a built-in post type. On success, pointers to the post type
// and to its taxonomies are dead.
bool CZoEngineer::deleteUserPostType(const CString& identifier, bool /*keepPosts*/) {
    auto it = std::find_if(m_postTypes.begin(), m_postTypes.end(),
                           [&](const auto& p) { return p->getIdentifier() == identifier; });
    if (it == m_postTypes.end() || (*it)->isBuiltIn()) return false;
    m_postTypes.erase(it);
    // Its taxonomies go with it.
    std::erase_if(m_taxonomies, [&](const auto& t) { return t->getPostType() == identifier; });
    return true;
}

// Taxonomy identifiers are unique across all post types, not per post type: "post_tag" belongs to
// "post" and so cannot be added to "page" either. The post type must exist beforehand.
bool CZoEngineer::addUserTaxonomy(const CString& postType, const CString& identifier, const CString& label,
                                  const CategoryMap& categories, bool categoryFormat) {
    if (identifier.IsEmpty() || getTaxonomy(identifier) || !getPostType(postType)) return false;
    // Not null here: the identifier was found free just above, and that is the one thing besides a
    // null argument that addTaxonomy refuses.
    CZoTaxonomy* t = addTaxonomy(std::make_unique<CZoTaxonomy>(identifier, label, postType, categoryFormat, false));
    if (categoryFormat) t->setCategories(categories);
    return true;
}

bool CZoEngineer::editTaxonomy(const CString& postType, const CString& identifier, const CString& label,
                               const CategoryMap& categories, bool categoryFormat) {
    CZoTaxonomy* t = getTaxonomy(identifier);
    // postType has to name the present owner; it is a check on the caller's choice and does not
    // move the taxonomy to another post type.
    if (!t || t->getPostType() != postType) return false;
    t->setLabel(label);
    t->setCategoryFormat(categoryFormat);
    // Turning the category format off also empties the categories stored so far; turning it on
    // again does not bring them back.
    t->setCategories(categoryFormat ? categories : CategoryMap());
    return true;
}

bool CZoEngineer::deleteUserTaxonomy(const CString& postType, const CString& identifier) {
    auto it = std::find_if(m_taxonomies.begin(), m_taxonomies.end(),
                           [&](const auto& t) { return t->getIdentifier() == identifier; });
    // The end test has to stand first, because the other two look at the element behind the
    // iterator.
    if (it == m_taxonomies.end() || (*it)->isBuiltIn() || (*it)->getPostType() != postType) return false;
    m_taxonomies.erase(it);
    return true;
}

// On a null or duplicate argument the answer is null and the object passed in is destroyed with
// the parameter.
CZoPostType* CZoEngineer::addPostType(std::unique_ptr<CZoPostType> postType) {
    if (!postType || getPostType(postType->getIdentifier())) return nullptr;
    m_postTypes.push_back(std::move(postType));
    // Points to the object itself, not to its place in the list, so it stays valid while the list
    // grows.
    return m_postTypes.back().get();
}

CZoTaxonomy* CZoEngineer::addTaxonomy(std::unique_ptr<CZoTaxonomy> taxonomy) {
    if (!taxonomy || getTaxonomy(taxonomy->getIdentifier())) return nullptr;
    m_taxonomies.push_back(std::move(taxonomy));
    return m_taxonomies.back().get();
}
