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
    // Moves the number on and answers the new number (the next of this thread's
    // open CZoRevisionBlock, while it has one left).
    static unsigned long long advance();
};

// Numbers of the revision reserved in one step for the objects one thread makes (a
// reader making thousands of pages on several threads, which would otherwise all
// move one shared number on, and wait for each other to). While the block is open,
// advance() on its thread answers its numbers in turn, then, once they are used up,
// moves the shared number on as before. Every number it answers is above every
// revision before the block was opened and not above the revision just after it:
// current() is past them all at once.
//
// So while any block is open, current() stands for changes not yet made: nothing may
// derive from the model or pass over a page list (nor keep what it derived with the
// revision) until every block is closed. The objects made in a block are handed to
// the thread that owns the model once the block is closed; what that thread changes
// then (adding them to a page list) is stamped above all of them.
//
// One block a thread at a time: a block opened while another is open on the same
// thread ends the other (its numbers left are never answered).
class CZoRevisionBlock {
public:
    explicit CZoRevisionBlock(unsigned long long count);
    CZoRevisionBlock(const CZoRevisionBlock&) = delete;
    CZoRevisionBlock& operator=(const CZoRevisionBlock&) = delete;
    ~CZoRevisionBlock();
};
