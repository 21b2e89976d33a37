// The post list panel's view-type and order-key tables.
#include "parts/postlist/PostListDialogTables.h"

#include "parts/postlist/ZoPartPostList.h"
#include "resources/resource.h"

namespace PostListDialogTables {

const std::array<ViewTypeEntry, 6>& viewTypes() {
    // 25205 stands before 25204: number 3 is the date-first list, number 4 the summary one.
    static const std::array<ViewTypeEntry, 6> table = {{
        {IDS_VIEWTYPE_FULL, CZoPartPostList::VIEW_FULL},
        {IDS_VIEWTYPE_SIMPLE, CZoPartPostList::VIEW_SIMPLE},
        {IDS_VIEWTYPE_THUMBNAIL, CZoPartPostList::VIEW_THUMBNAIL},
        {IDS_VIEWTYPE_DATE, CZoPartPostList::VIEW_DATE},
        {IDS_VIEWTYPE_CONTENT, CZoPartPostList::VIEW_CONTENT},
        {IDS_VIEWTYPE_TITLE, CZoPartPostList::VIEW_TITLE},
    }};
    return table;
}

const std::array<OrderKeyEntry, 4>& orderKeys() {
    static const std::array<OrderKeyEntry, 4> table = {{
        {IDS_ORDERKEY_NONE, CString()},
        {IDS_ORDERKEY_DATE, CString(u"date")},
        {IDS_ORDERKEY_TITLE, CString(u"title")},
        {IDS_ORDERKEY_COMMENTS, CString(u"comment_count")},
    }};
    return table;
}

}  // namespace PostListDialogTables
