// Names of the files zohost writes for a site: theme template names and the test of
// names that one file system tells apart and another does not. A theme is served
// from file systems of both kinds, so every build refuses two names that differ
// only by case.
#pragma once

#include <string>

namespace zohost {

// The theme template name a page gets from its HTML path: "/" and blanks become "-",
// letters outside ASCII "u" and their code point in hex ("events/春.html" gives
// "events-u6625.php"), the extension is dropped and ".php" added.
std::string defaultThemeFile(const std::string& htmlRelative);
// A plain file name ending in ".php", of ASCII letters, digits, "-", "_" and ".".
bool isThemeFileName(const std::string& name);
// name as a file system without case compares it: upper-case letters of ASCII,
// Latin-1, Greek, Cyrillic and the full-width forms become lower case.
std::string caseFolded(const std::string& utf8);
// True for ASCII without capitals, which caseFolded gives back as it is: told without
// making the folded copy (another text may fold to itself too).
bool isFoldedAscii(const std::string& utf8);

}  // namespace zohost
