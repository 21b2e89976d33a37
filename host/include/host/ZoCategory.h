// CZoCategory: one category of a category-format taxonomy, a plain value.
// CategoryMap: a taxonomy's categories by name, in UTF-16 code-unit order of the names.
#pragma once

#include <map>

#include "platform/cstring.h"

struct CZoCategory {
    CString name;
    CString parent;       // name of the parent category; empty at the top level
    CString description;  // free text, may hold line breaks

    friend bool operator==(const CZoCategory&, const CZoCategory&) = default;
};

using CategoryMap = std::map<CString, CZoCategory>;
