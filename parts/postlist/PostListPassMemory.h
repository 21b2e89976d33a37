// What a post list's pass over a page list keeps under a display filter (the shown
// posts and the shown pages that are not posts, in the list's order), remembered while
// the site model stays as it was (CZoModelRevision). Attaching a list again with
// another order, posts per page or view type, as the editor does after each setting
// change, then reads only the posts that passed, not every post's taxonomy values.
//
// Any change to a page, a post or a page list (made, changed or destroyed, with or
// without a change notice) forgets everything remembered. A few passes are kept, the
// most recently used; parts run on the host's user-interface thread only.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "parts/postlist/FilterRow.h"

class CZoPage;
class CZoPageList;
class CZoPost;

struct PostListPass {
    std::vector<CZoPost*> posts;                            // in the list's order
    std::vector<std::pair<std::size_t, CZoPage*>> others;  // with their positions among the pages kept
};

// The pass over list under filters as it was remembered, or null when it was not
// (or the model has changed since). The answer holds until the next call here.
const PostListPass* findPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters);

// Remembers pass as the pass over list under filters in the model's present state.
void rememberPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters, PostListPass pass);
