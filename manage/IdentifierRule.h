// The identifier rule of post types and taxonomies, and the post type names that
// WordPress registers itself.
#pragma once

#include "platform/cstring.h"

// True when text has 1 to 20 characters, each a lower-case ASCII letter, an ASCII
// digit or "_". Upper case, blanks, hyphens, full-width forms and every character
// past the first 256 code points fail.
bool isValidIdentifier(const CString& text);

// True for the post type names that WordPress registers on its own ("page",
// "attachment", "revision", "nav_menu_item", ...). A user post type of such a
// name, once the theme registers it, would override WordPress's own and break the
// site's pages, media, menus or revisions. "post" is not among them: it is the
// built-in blog type, whose label the user may change.
bool isReservedPostTypeIdentifier(const CString& identifier);
