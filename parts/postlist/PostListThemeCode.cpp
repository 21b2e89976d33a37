// The post list's theme code. Everything is built in a converter of its own and
// handed out only when every template was found, so that a failure at any step
// leaves the caller's output as it was.
#include "parts/postlist/PostListThemeCode.h"

#include "host/ZoEngineer.h"
#include "host/ZoPostType.h"
#include "host/ZoTextConverter.h"
#include "parts/common/ThemeCodeHelpers.h"
#include "parts/postlist/PostListNavigationLabels.h"
#include "parts/postlist/ZoPartPostList.h"

using ThemeCode::fillAll;
using ThemeCode::fillAllWith;
using ThemeCode::fillFirst;
using ThemeCode::fillFirstWith;
using ThemeCode::sealedLiteral;

namespace {

const char16_t* const QUERY_POSTS = u"query-posts.php";
const char16_t* const QUERY_CUSTOM_POSTS = u"query-custom-posts.php";
const char16_t* const TAX_QUERY = u"tax-query.php";
const char16_t* const TAX_QUERY_ARG = u"tax-query-arg.php";
const char16_t* const PAGENATION = u"pagenation.php";
const char16_t* const MORE_ENTRY = u"more-entry.php";
const char16_t* const CONTENT_ENTRY = u"content-entry.php";
const char16_t* const CONTENT_ARCHIVE = u"content-archive.php";
const char16_t* const ENTRY_PAGENATION = u"entry-pagenation.php";
const char16_t* const ARCHIVE_PAGENATION = u"archive-pagenation.php";

const char16_t* const PART_CLASS = u"zo-wp-post-list";

const char16_t* const PREVIOUS_LINK = u"previous_posts_link";
const char16_t* const NEXT_LINK = u"next_posts_link";

// Joins a taxonomy's values in set order, with "," and no spaces.
CString joinValues(const std::set<CString>& values) {
    CString joined;
    for (const CString& value : values) {
        if (!joined.IsEmpty()) joined += u',';
        joined += value;
    }
    return joined;
}

// The finished text of converter after code, unsealed; moved, not copied, when code
// is empty (a part's code is written into an empty text).
void appendUnsealed(CString& code, CZoTextConverter& converter) {
    CString text = converter.takeText();
    ThemeCode::unseal(text);
    if (code.IsEmpty()) code = std::move(text); else code += text;
}

}  // namespace

DisplayFilterGroups groupDisplayFilter(const CString& filterText, const CString& categoryKey) {
    DisplayFilterGroups groups;
    for (CString item : filterText.Split(u',')) {
        item.Trim();
        if (item.IsEmpty()) continue;
        CString value = item;
        CString taxonomy = categoryKey;
        const int separator = item.Find(u';');
        if (separator >= 0) {
            value = item.Left(separator);
            taxonomy = item.Mid(separator + 1);
            value.Trim();
            taxonomy.Trim();
        }
        if (value.IsEmpty() || taxonomy.IsEmpty()) continue;
        groups[taxonomy].insert(value);
    }
    return groups;
}

const char16_t* PostListThemeCode::loopTemplateFile(int viewType, bool blog) {
    switch (viewType) {
        case CZoPartPostList::VIEW_FULL: return blog ? u"viewtype-full-post.php" : u"viewtype-full.php";
        case CZoPartPostList::VIEW_SIMPLE: return u"viewtype-simple.php";
        case CZoPartPostList::VIEW_THUMBNAIL: return u"viewtype-thumbnail.php";
        case CZoPartPostList::VIEW_DATE: return u"viewtype-date.php";
        case CZoPartPostList::VIEW_CONTENT: return u"viewtype-content.php";
        case CZoPartPostList::VIEW_TITLE: return u"viewtype-title.php";
        default: return nullptr;
    }
}

bool PostListThemeCode::build(CString& code) const {
    if (m_part.isInContentArea() && m_part.isArchiveOrEntry()) return buildContentArea(code);

    CZoEngineer* engineer = CZoEngineer::getInstance();
    const CZoPostType* postType = engineer ? engineer->getPostType(m_part.getPostType()) : nullptr;
    if (!postType) return false;
    const bool blog = postType->isBlog();

    const char16_t* loopFile = loopTemplateFile(m_part.getViewType(), blog);
    if (!loopFile) return false;
    CString loopBody;
    if (!ThemeCode::readTemplate(loopFile, loopBody)) return false;
    CZoTextConverter query;
    if (!ThemeCode::loadTemplate(query, blog ? QUERY_POSTS : QUERY_CUSTOM_POSTS)) return false;

    // The order matters: a value inserted here is searched by the later steps like
    // the template's own text (the loop body's markers are filled this way). What
    // the user typed is sealed, so that it stays the text of its literal.
    fillFirst(query, u"post-loop", loopBody);
    fillFirst(query, u"id", m_part.getPartId());
    fillFirst(query, u"view-type", CZoPartPostList::viewTypeKey(m_part.getViewType()));
    fillFirstWith(query, u"post-list-class", [this] { return ThemeCode::partClassValue(m_part.getSite(), PART_CLASS); });
    if (!blog) {
        fillAll(query, u"post-type", ThemeCode::sealed(postType->getIdentifier()));
        fillAll(query, u"category-key", ThemeCode::sealed(postType->getCategoryKey()));
    }
    fillFirstWith(query, u"area-title", [this] { return ThemeCode::sealed(ThemeCode::htmlText(m_part.getTitle())); });
    fillFirstWith(query, u"posts-per-page", [this] { return CString::Formatted(u"%d", m_part.getPostsPerPage()); });
    fillFirstWith(query, u"order", [this] { return sealedLiteral(m_part.getOrder()); });
    fillFirstWith(query, u"orderby", [this] { return sealedLiteral(m_part.getOrderKey()); });
    fillFirst(query, u"paged", m_part.getPagination() ? u"$paged" : u"1");
    if (blog)
        fillFirstWith(query, u"category-value", [this] { return sealedLiteral(m_part.getDisplayFilter()); });
    else if (!fillTaxonomyFilter(query, *postType))
        return false;
    if (!fillPaginationBlock(query)) return false;

    appendUnsealed(code, query);
    return true;
}

// The content area of a single post's or an archive's template shows WordPress's
// main query (the visited post, the archive's posts) as the entry or archive
// preview shows the page, not a list query of its own.
bool PostListThemeCode::buildContentArea(CString& code) const {
    const bool entry = m_part.getTarget() == u"entry";
    CZoTextConverter converter;
    if (!ThemeCode::loadTemplate(converter, entry ? CONTENT_ENTRY : CONTENT_ARCHIVE)) return false;
    fillFirst(converter, u"id", m_part.getPartId());
    fillAllWith(converter, u"post-type", [this] { return ThemeCode::sealed(ThemeCode::htmlText(m_part.getPostType())); });
    fillFirstWith(converter, u"post-list-class", [this] { return ThemeCode::partClassValue(m_part.getSite(), PART_CLASS); });
    if (converter.find(makeMarker(u"pagenation"))) {
        CString block;
        if (m_part.getPagination() && !ThemeCode::readTemplate(entry ? ENTRY_PAGENATION : ARCHIVE_PAGENATION, block))
            return false;
        converter.replace(block);
    }
    appendUnsealed(code, converter);
    return true;
}

// One copy of the clause template and one of the argument template per taxonomy of
// the display filter; false when a template the query needs is missing.
bool PostListThemeCode::fillTaxonomyFilter(CZoTextConverter& query, const CZoPostType& postType) const {
    CZoTextConverter argument;
    if (!ThemeCode::loadTemplate(argument, TAX_QUERY_ARG)) return false;

    CString clauses;
    CString arguments;
    if (query.find(makeMarker(u"tax-query"))) {
        CZoTextConverter clause;
        if (!ThemeCode::loadTemplate(clause, TAX_QUERY)) return false;
        // Searched once: every copy below inherits the remembered marker.
        if (clause.find(makeMarker(u"category-key"))) {
            const DisplayFilterGroups groups = groupDisplayFilter(m_part.getDisplayFilter(), postType.getCategoryKey());
            for (const auto& [taxonomy, values] : groups) {
                CZoTextConverter clauseCopy = clause;
                CZoTextConverter argumentCopy = argument;
                const CString taxonomyLiteral = sealedLiteral(taxonomy);
                clauseCopy.replaceAll(taxonomyLiteral);
                fillAll(argumentCopy, u"category-key", taxonomyLiteral);
                if (clauseCopy.find(makeMarker(u"category-value"))) {
                    const CString valuesLiteral = sealedLiteral(joinValues(values));
                    clauseCopy.replace(valuesLiteral);
                    fillAll(argumentCopy, u"category-value", valuesLiteral);
                }
                clauses += clauseCopy.getText();
                arguments += argumentCopy.getText();
            }
        }
        // The marker "tax-query" is still the one remembered by the query converter.
        query.replace(clauses);
    }
    fillFirst(query, u"tax-query-arg", arguments);
    return true;
}

// The pagination block (pagination on) or the "more" block, into marker
// "pagenation"; false when the block's template is missing.
bool PostListThemeCode::fillPaginationBlock(CZoTextConverter& query) const {
    if (!query.find(makeMarker(u"pagenation"))) return true;

    CString block;
    if (m_part.getPagination()) {
        CZoTextConverter pagination;
        if (!ThemeCode::loadTemplate(pagination, PAGENATION)) return false;
        const bool ascending = m_part.getOrder() == u"ASC";
        const PostListNavigationLabels labels = navigationLabels(m_part.getOrderKey());
        fillFirst(pagination, u"left-link", ascending ? PREVIOUS_LINK : NEXT_LINK);
        fillFirst(pagination, u"left-link-label", labels.left);
        fillFirst(pagination, u"right-link", ascending ? NEXT_LINK : PREVIOUS_LINK);
        fillFirst(pagination, u"right-link-label", labels.right);
        block = pagination.getText();
    } else if (!ThemeCode::readTemplate(MORE_ENTRY, block)) {
        return false;
    }
    query.replace(block);
    return true;
}

void CZoPartPostList::wpConvert(CString& out, bool flag, const CString& themeName,
                                std::map<CString, CString>& values) {
    if (flag) {
        CZoPart::wpConvert(out, flag, themeName, values);
        return;
    }
    PostListThemeCode(*this).build(out);
}
