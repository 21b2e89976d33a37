// What a post list's pass over a page list kept under a display filter
// (PostListKeptPages.h), remembered with the site model's revision it holds for
// (CZoModelRevision). Attaching a list again with another order, posts per page or
// view type, as the editor does after each setting change, then reads no post: the
// kept posts and their keys are at hand, or for another order key, only the kept
// posts are read again for theirs.
//
// After the model has changed, a pass is still offered while its page list has not
// changed since (the list's change stamp): the caller brings it up to date by looking
// again at the pages stamped after the pass, as after the editor changed one post.
// A pass whose list has changed, or a list made at its list's address, is forgotten;
// the room of one forgotten pass per kind of key is kept for the next. A few passes
// are kept, the most recently used; parts run on the host's user-interface thread only.
#pragma once

#include <cstddef>
#include <type_traits>
#include <variant>

#include "parts/postlist/FilterRow.h"
#include "parts/postlist/PostListKeptPages.h"

class CZoPageList;

using PostListPass = std::variant<PostListKept<PostListNoKey>, PostListKept<PostListTitleKey>,
                                  PostListKept<PostListDateKey>>;

// The index in PostListPass of the kept posts with keys of Key.
template <class Key>
inline constexpr std::size_t kPostListKeyKind = std::is_same_v<Key, PostListNoKey>      ? 0
                                                : std::is_same_v<Key, PostListTitleKey> ? 1
                                                                                        : 2;

// A remembered pass and the model revision it holds for.
struct PostListPassFound {
    const PostListPass* pass = nullptr;  // null: nothing remembered that can serve
    unsigned long long revision = 0;
    bool stale = false;  // the model changed since: pages stamped after revision are to be looked at again
};

// The pass over list (not null) under filters with keys of keyKind (kPostListKeyKind),
// else with keys of another kind (its posts are the same); one that holds for the
// present model first, else one that can be brought up to date. The answer holds
// until the next call here.
PostListPassFound findPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters,
                                   std::size_t keyKind);

// Storage for a new pass with keys of keyKind: empty, with the room of a pass that was
// forgotten when there is one, so that a pass after each change of the model writes
// into memory already at hand rather than into newly mapped pages.
PostListPass takePostListPassStorage(std::size_t keyKind);

// Remembers pass as the pass over list under filters in the model's present state,
// and answers the remembered pass (held until the next call here).
const PostListPass& rememberPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters,
                                         PostListPass pass);
