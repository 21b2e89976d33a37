// The pages a post list shows on a site without the WordPress flag: the site's
// page list of the post type without its list page and hidden pages, filtered by
// the display filter, put in the order of the order key and cut to the posts per page.
#pragma once

#include <vector>

#include "parts/postlist/FilterRow.h"

class CZoPage;
class CZoPageList;
class CZoPost;

struct PostListWorkingList {
    const CZoPageList* list = nullptr;  // the site's list (may be null); its first page is the list page
    CString headingLink = u"#";         // the list page's link, or "#" when there is none
    bool empty = true;                  // no page besides the list page that is not hidden
};

// Reads the heading link off list (may be null) and whether it has a page to show.
PostListWorkingList buildWorkingList(const CZoPageList* list);

// True when post carries every filter's value in the filter's taxonomy.
bool passesFilters(const CZoPost& post, const std::vector<FilterRow>& filters);

// The pages shown, in one pass over the list: posts that fail a filter are left out
// (pages that are not posts stay), the rest put in order by "title" (code-unit
// order) or "date", ascending only for order "ASC"; any other key keeps the list's
// order, and pages that are not posts keep their positions. Only the first perPage
// are ordered and answered when perPage is greater than 0; otherwise all of them.
std::vector<CZoPage*> selectShownPages(const PostListWorkingList& working, const std::vector<FilterRow>& filters,
                                       const CString& orderKey, const CString& order, int perPage);
