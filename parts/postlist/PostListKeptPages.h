// What a post list's pass over a page list keeps: the shown posts that pass the
// display filter, each with its sort key beside it so that ordering reads no post
// object, and the shown pages that are not posts with their positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class CZoPage;
class CZoPost;

// The key of an order that keeps the list's order.
struct PostListNoKey {};

template <class Key>
struct KeyedPost {
    Key key;
    CZoPost* post;
};

template <class Key>
struct PostListKept {
    std::vector<KeyedPost<Key>> posts;                      // in the list's order
    std::vector<std::pair<std::size_t, CZoPage*>> others;  // with their positions among the pages kept
    std::size_t size() const { return posts.size() + others.size(); }
};

using PostListTitleKey = std::u16string_view;  // a view of the post's title
using PostListDateKey = std::int64_t;
