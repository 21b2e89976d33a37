// The pages a post list shows on a site without the WordPress flag: the site's
// page list of the post type without its list page and hidden pages, then
// filtered by the display filter and put in the order of the order key.
#pragma once

#include <vector>

#include "parts/postlist/FilterRow.h"

class CZoPage;
class CZoPageList;
class CZoPost;

struct PostListWorkingList {
    std::vector<CZoPage*> pages;
    CString headingLink = u"#";  // the list page's link, or "#" when there is none
};

// Copies list (may be null), takes off its first page as the list page and drops hidden pages.
PostListWorkingList buildWorkingList(const CZoPageList* list);

// True when post carries every filter's value in the filter's taxonomy.
bool passesFilters(const CZoPost& post, const std::vector<FilterRow>& filters);

// Removes the posts that fail a filter, keeping the order; pages that are not posts stay.
void applyFilters(std::vector<CZoPage*>& pages, const std::vector<FilterRow>& filters);

// Sorts by "title" (code-unit order) or "date"; any other key keeps the order.
// Ascending only for order "ASC". Pages that are not posts keep their positions.
void sortByOrderKey(std::vector<CZoPage*>& pages, const CString& orderKey, const CString& order);
