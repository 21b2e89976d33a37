// The symbolic names of the plug-in's resource ids, as its resource header defines
// them (IDD_ dialog templates, IDC_ controls, ID_ menu commands), so that a scripted
// user may write "dialog:IDD_ADD_POSTTYPE" or "click:IDC_MANAGE_POSTTYPES". The table
// is made from the header when the host is built.
#pragma once

#include <string>

namespace zohost {

// The whole number that text is (an index or a row of an action); throws
// std::invalid_argument (or std::out_of_range) for anything else.
int wholeNumber(const std::string& text);
// The id that text names: a number, or a name of the resource header. Throws
// std::invalid_argument for anything else.
int resourceId(const std::string& text);

}  // namespace zohost
