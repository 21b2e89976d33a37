// The fixed entries of the post list panel's view-type and order-key combos, in the
// order the combos show them. The combos keep the address of an entry's number or
// key as the entry's data, so the tables live as long as the program.
#pragma once

#include <array>

#include "platform/cstring.h"

namespace PostListDialogTables {

struct ViewTypeEntry {
    unsigned stringId;
    int viewType;  // the post list's view-type number
};

struct OrderKeyEntry {
    unsigned stringId;
    CString key;  // the "orderby" value
};

// "すべて", "タイトル + 要約 + 日付", "タイトル + アイキャッチ画像 + 要約",
// "日付 + タイトル", "タイトル + 要約", "タイトル".
const std::array<ViewTypeEntry, 6>& viewTypes();
// "指定なし" (""), "日付" ("date"), "タイトル" ("title"), "コメント数" ("comment_count").
const std::array<OrderKeyEntry, 4>& orderKeys();
// Position of the comment-count key, offered only on WordPress sites.
constexpr std::size_t COMMENT_COUNT_POSITION = 3;

}  // namespace PostListDialogTables
