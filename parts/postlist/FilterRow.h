// FilterRow: one display filter of a post list (a taxonomy and one of its values),
// and the reader and writer of the display-filter text that holds them all.
//
// The text is entries joined by ",": "value" (a value of the post type's own
// category taxonomy) or "value;taxonomy". It has no escape: values hold no "," or ";".
#pragma once

#include <vector>

#include "platform/cstring.h"

class CZoPostType;

struct FilterRow {
    CString taxonomy;
    CString value;
    bool builtIn = false;  // written as the value alone

    friend bool operator==(const FilterRow&, const FilterRow&) = default;
};

// Splits text at ",", trims each piece, skips empty ones; "v" reads as (category key
// of postType, v, built-in), "v;t" as (t, v) with v and t trimmed. postType may be
// null (empty key).
void parseFilterText(const CString& text, std::vector<FilterRow>& rows, const CZoPostType* postType);

// The text for rows, in order: the inverse of parseFilterText for rows it produced.
CString buildFilterText(const std::vector<FilterRow>& rows);
