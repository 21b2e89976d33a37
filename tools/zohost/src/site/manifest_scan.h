// A scan of the manifest's text that finds where each element of its "pages" list
// lies, without parsing it: the elements can then be parsed apart, each on the thread
// that reads it, and the rest of the manifest (a few kilobytes) on its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zohost {

// The closing quote of the string that opens at open (the text's size when none),
// found with memchr: most of a manifest's bytes lie in strings. escaped is set when
// the string holds an escape.
std::size_t closingQuote(std::string_view text, std::size_t open, bool& escaped);

struct TextRange {
    std::size_t begin = 0, end = 0;  // [begin, end)
};

struct ManifestPages {
    TextRange list;                   // "[" to "]" of the root's "pages" member
    std::vector<TextRange> elements;  // "{" to "}" of each element, in order
};

// Where the root object's member "pages" (its name written without escapes) and its
// elements lie, when its value is a list of objects separated by commas and JSON's
// white space. Nothing for any other text: the scan answers only where it sees what
// a parser would. The text is not checked: an element or the rest may yet prove no
// JSON, which their parse finds (each byte of the text lies in exactly one of them,
// or between two elements, where the scan has seen only white space and commas).
// The text of a large manifest is scanned in parts, on up to threads threads.
std::optional<ManifestPages> findManifestPages(std::string_view text, std::size_t threads = 1);

// The text with the pages list given as "[]".
std::string withPagesEmptied(std::string_view text, const ManifestPages& pages);

}  // namespace zohost
