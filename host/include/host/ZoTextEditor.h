// CZoTextEditor: the host's in-place text editor. Parts ask it for the style
// targets of the text they show (paragraphs, headings, links, lists).
#pragma once

#include "host/ZoStyleHelper.h"

class CZoPart;

class CZoTextEditor {
public:
    static CZoTextEditor* getInstance();

    // Appends the host's text targets for part, relative to its part-top selector.
    // withHeadings adds the heading targets a sample body shows.
    void getTextHelpers(CZoStyleHelperArray& array, CZoPart* part, bool withHeadings);
};
