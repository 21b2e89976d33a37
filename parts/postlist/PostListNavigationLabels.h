// The labels of a post list's page navigation: one table for the editor's preview
// and the theme code, so that the preview reads what the published theme will show.
// By date (no order key, or "date") the left link reads "古い記事" and the right one
// "新しい記事"; by any other key "前の記事" and "後の記事". The order decides only which
// WordPress link function stands on each side (the earlier posts stay on the left).
#pragma once

#include "platform/cstring.h"

struct PostListNavigationLabels {
    CString left;
    CString right;
};

inline bool isOrderedByDate(const CString& orderKey) { return orderKey.IsEmpty() || orderKey == u"date"; }

inline PostListNavigationLabels navigationLabels(const CString& orderKey) {
    if (isOrderedByDate(orderKey)) return {u"古い記事", u"新しい記事"};
    return {u"前の記事", u"後の記事"};
}
