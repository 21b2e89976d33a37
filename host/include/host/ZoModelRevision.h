// CZoModelRevision: a number of the state of the site model's pages, posts and page
// lists. Every constructor, destructor and setter of CZoPage, CZoPost and CZoPageList
// moves it on, so what a part derives from the pages (a post list's filtered posts)
// may be kept for as long as the number stays, whatever changed the pages and
// whether or not a change notice was sent. A page, post or list made at the address
// of a destroyed one moves it on too, so an address never stands for a stale object.
// What a page's document holds is not covered: it is changed through the document.
//
// Each page, post and page list also keeps the number its own last change moved the
// revision to (its change stamp), so that what was derived at some revision can be
// brought up to date by looking again at only the objects stamped after it.
#pragma once

class CZoModelRevision {
public:
    static unsigned long long current();
    // Moves the number on and answers the new number.
    static unsigned long long advance();
};
