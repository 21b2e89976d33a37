// The same-output floor of a post list's attach in the title view on a site without
// the WordPress flag: the least work that gives the part's preview. One pass over the
// site's list drops the list page and hidden pages and applies the display filter,
// with the sort key copied beside each post; the post list's own merge sort orders
// them all; the first posts per page become the same elements the part builds.
// It shares no code with the part but the merge sort and the host's calls.
#pragma once

#include "BenchSite.h"

// How the floor's pass asks for memory ahead. The floor proper asks for nothing;
// the other variant asks for what the part's full pass asks for (the memory from the
// page sixteen pages ahead to the next page, and without a filter the title's
// characters four pages ahead when the key is the title), so that the same overlap of
// reads is compared with the part's pass without the part's selection.
enum class FloorPrefetch { none, asThePart };

// Builds the floor's preview of c into document (a fresh view element, as the part's
// with the given id) and answers it. The caller frees it.
dom::Element* buildFloorPreview(BenchSite& site, const PostListCase& c, dom::Document& document, const CString& partId,
                                FloorPrefetch prefetch = FloorPrefetch::none);
