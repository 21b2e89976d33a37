// Fuzz target: the display-filter text, read by the panel's reader (parseFilterText,
// written back by buildFilterText) and by the theme code's own grouping
// (groupDisplayFilter). Both must agree on what the text names, the writer must
// give back what the reader read, and the groups must hold only trimmed,
// non-empty names and values without separators.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "host/ZoEngineer.h"
#include "host/ZoPostType.h"
#include "parts/postlist/FilterRow.h"
#include "parts/postlist/PostListThemeCode.h"

namespace {

const CZoPostType* newsType() {
    static const CZoPostType* type = [] {
        CZoEngineer* e = CZoEngineer::createInstance();
        e->addUserPostType(u"news", u"ニュース", u"area");
        return e->getPostType(u"news");
    }();
    return type;
}

[[noreturn]] void fail(const char* what, const CString& text) {
    std::fprintf(stderr, "filter text check failed: %s (text \"%s\")\n", what, text.toUtf8().c_str());
    std::abort();
}

bool trimmedNonEmpty(const CString& s) {
    CString t = s;
    t.Trim();
    return !s.IsEmpty() && t == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const bool typed = in.flag();
    const CZoPostType* postType = typed ? newsType() : nullptr;
    // Category keys are identifiers; the panel passes none when the post type is unknown.
    const CString key = typed ? postType->getCategoryKey() : in.word({u"category", u"area"}, 0);
    const CString text = in.text(256);

    std::vector<FilterRow> rows;
    parseFilterText(text, rows, postType);
    const CString written = buildFilterText(rows);
    std::vector<FilterRow> reread;
    parseFilterText(written, reread, postType);
    if (reread != rows) fail("the written text reads back as other rows", text);

    const DisplayFilterGroups groups = groupDisplayFilter(text, key);
    std::set<std::pair<CString, CString>> grouped;
    for (const auto& [taxonomy, values] : groups) {
        if (!trimmedNonEmpty(taxonomy) || taxonomy.Find(u',') >= 0) fail("a taxonomy name untrimmed, empty or with ','", text);
        if (values.empty()) fail("a taxonomy without values", text);
        for (const CString& value : values) {
            if (!trimmedNonEmpty(value) || value.Find(u',') >= 0 || value.Find(u';') >= 0)
                fail("a value untrimmed, empty or with a separator", text);
            grouped.insert({taxonomy, value});
        }
    }

    // The reader's rows, trimmed as the grouping trims them, name the same pairs.
    std::set<std::pair<CString, CString>> fromRows;
    for (const FilterRow& row : rows) {
        CString taxonomy = row.builtIn ? key : row.taxonomy;
        CString value = row.value;
        taxonomy.Trim();
        value.Trim();
        if (!value.IsEmpty() && !taxonomy.IsEmpty()) fromRows.insert({taxonomy, value});
    }
    if (fromRows != grouped) fail("the reader and the grouping disagree", text);
    return 0;
}
