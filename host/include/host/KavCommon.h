// CKavCommon: the host's common helpers: product folders and path handling.
#pragma once

#include "platform/cstring.h"

class CKavCommon {
public:
    static constexpr int FOLDER_PRODUCT_DATA = 51;

    // The product folder of a kind, with a trailing "\" (the host's path form).
    // priority chooses among the places a folder may be searched in; 0 is the first.
    static CString getProductFolder(int kind, int priority);
    static void setProductFolder(int kind, const CString& folder);
};

// Turns a host path into the form used in links: "\" becomes "/".
void conv_std_path(CString& path);
// The file name of a path without folder and extension ("a\b\photo.jpg" -> "photo").
CString getBaseFname(const CString& path);
