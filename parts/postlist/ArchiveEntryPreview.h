// ArchiveEntryPreview: the preview of a post list placed in an element named
// "content": one article of the site's current page (an archive or a single post),
// with settings taken from that page rather than from the stored attributes.
#pragma once

#include "host/dom.h"

class CErrorInfo;
class CZoPartPostList;

class ArchiveEntryPreview {
public:
    explicit ArchiveEntryPreview(CZoPartPostList& part) : m_part(part) {}

    // Derives the settings and builds the view; the error view (false) when the
    // current page is neither a post nor an archive.
    bool build(dom::Document* document, CErrorInfo* errorInfo);

private:
    CZoPartPostList& m_part;
};
