// The display-filter text: reading it into rows and writing rows back.
#include <gtest/gtest.h>

#include <vector>

#include "host/ZoPostType.h"
#include "parts/postlist/FilterRow.h"

namespace {

// Turns rows into one text, so whole lists can be compared at once and a failure is readable. The
// value comes before the taxonomy, the reverse of the initializers: {"area", "tokyo", true} gives
// "(tokyo|area|built-in)".
std::string describe(const std::vector<FilterRow>& rows) {
    std::string out;
    for (const FilterRow& r : rows)
        out += "(" + r.value.toUtf8() + "|" + r.taxonomy.toUtf8() + (r.builtIn ? "|built-in" : "") + ")";
    return out;
}

TEST(FilterText, ParsesEntries) {
    const CZoPostType news(u"news", u"ニュース", u"area", false);
    struct Case {
        const char16_t* text;
        bool withPostType;
        std::vector<FilterRow> rows;
    };
    // An entry without ";" is built-in and takes the post type's category taxonomy, or an empty
    // one without a post type. Otherwise the first ";" splits it, so "a;b;c" gives value "a" and
    // taxonomy "b;c". Blank entries are dropped, but ";tax" and "v;" stay with one side empty.
    const Case cases[] = {
        {u"", true, {}},
        {u" , ,", true, {}},
        {u"news;area,tokyo", true, {{u"area", u"news", false}, {u"area", u"tokyo", true}}},
        {u"a ,b;tax,,", true, {{u"area", u"a", true}, {u"tax", u"b", false}}},
        {u"tokyo", false, {{u"", u"tokyo", true}}},
        // Value and taxonomy are trimmed on both sides of the ";", as the theme code reads them.
        {u"  new york ;city", true, {{u"city", u"new york", false}}},
        {u"tokyo\t; area ", true, {{u"area", u"tokyo", false}}},
        {u"a;b;c", true, {{u"b;c", u"a", false}}},
        {u";tax", true, {{u"tax", u"", false}}},
        {u"v;", true, {{u"", u"v", false}}},
        {u"\u3000東京\u3000", true, {{u"area", u"東京", true}}},
    };
    for (const Case& c : cases) {
        std::vector<FilterRow> rows;
        parseFilterText(c.text, rows, c.withPostType ? &news : nullptr);
        EXPECT_EQ(describe(rows), describe(c.rows)) << "text \"" << CString(c.text).toUtf8() << "\"";
    }
}

TEST(FilterText, AppendsToTheRowsGiven) {
    // The parser must not clear the vector: the row already there stays first and the new one
    // follows it.
    std::vector<FilterRow> rows{{u"t", u"kept", false}};
    parseFilterText(u"x", rows, nullptr);
    EXPECT_EQ(describe(rows), "(kept|t)(x||built-in)");
}

TEST(FilterText, WritesRowsAndReadsThemBackUnchanged) {
    const CZoPostType news(u"news", u"ニュース", u"area", false);
    // These texts are already in the form the writer produces. Others would not come back
    // unchanged: " , ," parses to no rows and would be written as an empty text. "x;area" keeps
    // its taxonomy although "area" is the post type's own, because an explicit taxonomy leaves the
    // built-in flag false.
    const char16_t* const texts[] = {u"", u"tokyo", u"news;area,tokyo", u"a b;tax,c,d;t2", u"x;area"};
    for (const char16_t* text : texts) {
        std::vector<FilterRow> rows;
        parseFilterText(text, rows, &news);
        EXPECT_EQ(buildFilterText(rows).toUtf8(), CString(text).toUtf8()) << "text \"" << CString(text).toUtf8() << "\"";
    }
    // A row's built-in flag alone decides the form, whatever its taxonomy.
    EXPECT_EQ(buildFilterText({{u"other", u"v", true}, {u"area", u"w", false}}).toUtf8(), "v,w;area");
}

}  // namespace
