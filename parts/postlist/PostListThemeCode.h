// The post list's WordPress theme code: the query template of the post type with the
// loop body of the view type, the settings, the display filter and the pagination or
// "more" block filled into its markers. In the content area of a single post's or an
// archive's template, the entry or archive template instead, which shows WordPress's
// main query. CZoPartPostList::wpConvert runs it.
#pragma once

#include <map>
#include <set>

#include "platform/cstring.h"

class CZoPartPostList;
class CZoPostType;
class CZoTextConverter;

// The display filter of a user post type, grouped: taxonomy name → its values, both
// ordered by code unit, each value held once.
using DisplayFilterGroups = std::map<CString, std::set<CString>>;

// Reads the display-filter text for the taxonomy clauses: items separated by ",",
// each trimmed, empty ones skipped; "value;taxonomy" is split at the first ";" (both
// sides trimmed), a bare value belongs to categoryKey; an item whose value or
// taxonomy name is empty is ignored.
DisplayFilterGroups groupDisplayFilter(const CString& filterText, const CString& categoryKey);

class PostListThemeCode {
public:
    explicit PostListThemeCode(const CZoPartPostList& part) : m_part(part) {}

    // The whole fragment in code; false when it cannot be built (unknown post type or
    // view type, a template file missing), and then code is left as it was.
    bool build(CString& code) const;

    // The loop template's file name of a view type, or null outside the six.
    static const char16_t* loopTemplateFile(int viewType, bool blog);

private:
    bool buildContentArea(CString& code) const;
    bool fillTaxonomyFilter(CZoTextConverter& query, const CZoPostType& postType) const;
    bool fillPaginationBlock(CZoTextConverter& query) const;

    const CZoPartPostList& m_part;
};
