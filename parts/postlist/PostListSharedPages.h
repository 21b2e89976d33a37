// The shown pages of post lists, shared by the lists of one host command
// (CZoCommandScope) that read the same page list with the same filters, order key,
// order and posts per page: the first such list makes the pass over the posts, the
// others take its answer. What is shared holds until the site's next change notice
// (the count the site keeps), the end of the command, or another site; outside a
// command every list makes its own pass, as in the editor.
#pragma once

#include <vector>

#include "parts/postlist/PostListWorkingList.h"

class CZoSite;

// selectShownPages's answer, shared as described above. site may be null (no sharing).
std::vector<CZoPage*> sharedShownPages(const CZoSite* site, const PostListWorkingList& working,
                                       const std::vector<FilterRow>& filters, const CString& orderKey,
                                       const CString& order, int perPage);
