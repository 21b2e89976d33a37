// Building, filtering and ordering a post list's working list.
#include "parts/postlist/PostListWorkingList.h"

#include <algorithm>
#include <string_view>

#include "host/KavCommon.h"
#include "host/ZoPageList.h"
#include "parts/postlist/PostListMergeSort.h"

PostListWorkingList buildWorkingList(const CZoPageList* list) {
    PostListWorkingList working;
    if (list) working.pages = list->pages();
    if (!working.pages.empty() && working.pages.front()) {
        CString link = working.pages.front()->getHtmlFileName();
        conv_std_path(link);
        working.headingLink = link;
        working.pages.erase(working.pages.begin());
    }
    // A null entry has nothing to show either; it goes with the hidden pages.
    std::erase_if(working.pages, [](const CZoPage* page) { return !page || page->isHidden(); });
    return working;
}

namespace {

bool isTrimmedSpace(char16_t ch) { return CString::isSpace(ch); }

// True when one of the comma-separated values, trimmed, equals value.
bool valuesContain(std::u16string_view values, std::u16string_view value) {
    std::size_t start = 0;
    while (start <= values.size()) {
        std::size_t end = values.find(u',', start);
        if (end == std::u16string_view::npos) end = values.size();
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && isTrimmedSpace(values[first])) ++first;
        while (last > first && isTrimmedSpace(values[last - 1])) --last;
        if (values.substr(first, last - first) == value) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool passesFilters(const CZoPost& post, const std::vector<FilterRow>& filters) {
    const std::map<CString, CString>& taxonomies = post.taxonomies();
    for (const FilterRow& filter : filters) {
        auto it = taxonomies.find(filter.taxonomy);
        if (it == taxonomies.end() || !valuesContain(it->second.view(), filter.value.view())) return false;
    }
    return true;
}

void applyFilters(std::vector<CZoPage*>& pages, const std::vector<FilterRow>& filters) {
    if (filters.empty()) return;
    std::erase_if(pages, [&filters](CZoPage* page) {
        const CZoPost* post = dynamic_cast<const CZoPost*>(page);
        return post && !passesFilters(*post, filters);
    });
}

void sortByOrderKey(std::vector<CZoPage*>& pages, const CString& orderKey, const CString& order) {
    const bool byTitle = orderKey == u"title";
    if (!byTitle && orderKey != u"date") return;
    const bool ascending = order == u"ASC";

    // Only posts are ordered; anything else stays where it stands.
    std::vector<std::size_t> positions;
    std::vector<CZoPost*> posts;
    positions.reserve(pages.size());
    posts.reserve(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (CZoPost* post = dynamic_cast<CZoPost*>(pages[i])) {
            positions.push_back(i);
            posts.push_back(post);
        }
    }

    if (byTitle) {
        if (ascending)
            postListMergeSort(posts, [](const CZoPost* l, const CZoPost* r) { return l->getTitle() <= r->getTitle(); });
        else
            postListMergeSort(posts, [](const CZoPost* l, const CZoPost* r) { return l->getTitle() > r->getTitle(); });
    } else {
        if (ascending)
            postListMergeSort(posts, [](const CZoPost* l, const CZoPost* r) { return l->getDate() <= r->getDate(); });
        else
            postListMergeSort(posts, [](const CZoPost* l, const CZoPost* r) { return l->getDate() > r->getDate(); });
    }

    for (std::size_t i = 0; i < posts.size(); ++i) pages[positions[i]] = posts[i];
}
