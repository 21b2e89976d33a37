// The scan for the bounds of the manifest's pages: each element as the parser would
// take it, and nothing where the text is not the list of objects it looks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/manifest_scan.h"

namespace {

std::vector<std::string> elementsOf(const std::string& text) {
    const auto pages = zohost::findManifestPages(text);
    if (!pages) return {"(none)"};
    std::vector<std::string> elements;
    for (const zohost::TextRange& e : pages->elements) elements.push_back(text.substr(e.begin, e.end - e.begin));
    return elements;
}

TEST(ManifestScan, FindsEachPageAsTheParserReadsIt) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"two pages", R"({"pages":[{"a":1},{"b":[2,{}]}]})", {R"({"a":1})", R"({"b":[2,{}]})"}},
        {"white space of JSON", "{ \"pages\"\t:\r\n[ {} ,\n{ } ] }", {"{}", "{ }"}},
        {"no pages", R"({"pages":[]})", {}},
        {"brackets in strings", R"({"pages":[{"a":"}],{["},{"b":"]"}]})", {R"({"a":"}],{["})", R"({"b":"]"})"}},
        {"escaped quotes", R"({"pages":[{"a":"\"}"},{"b":"\\"},{"c":"\\\"}\\"}]})",
         {R"({"a":"\"}"})", R"({"b":"\\"})", R"({"c":"\\\"}\\"})"}},
        {"a string of many escapes", "{\"pages\":[{\"a\":\"" + std::string(40, '\\') + "\"},{}]}",
         {"{\"a\":\"" + std::string(40, '\\') + "\"}", "{}"}},
        {"a member named pages deeper", R"({"x":{"pages":[{"no":1}]},"pages":[{"yes":1}]})", {R"({"yes":1})"}},
        {"a value that reads pages", R"({"x":"pages","pages":[{"a":1}]})", {R"({"a":1})"}},
        {"a key that holds an escape", R"({"pag\u0065s":[{"a":1}]})", {"(none)"}},
        {"no member named pages", R"({"page":[{}]})", {"(none)"}},
        {"pages that are no list", R"({"pages":{"a":[{}]}})", {"(none)"}},
        {"an element that is no object", R"({"pages":[{},1]})", {"(none)"}},
        {"something else between elements", R"({"pages":[{} x {}]})", {"(none)"}},
        {"a list that does not end", R"({"pages":[{},{})", {"(none)"}},
        {"a string that does not end", R"({"pages":[{"a":"}]})", {"(none)"}},
        {"a root that is no object", R"([{"pages":[{}]}])", {"(none)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(elementsOf(c.text), c.expected) << c.name;
}

TEST(ManifestScan, EmptiesThePagesListAndKeepsTheRest) {
    const std::string text = "{\"a\":1,\"pages\" : [ {\"b\":\"]\"} ],\"c\":[]}";
    const auto pages = zohost::findManifestPages(text);
    ASSERT_TRUE(pages);
    EXPECT_EQ(zohost::withPagesEmptied(text, *pages), "{\"a\":1,\"pages\" : [],\"c\":[]}");
}

}  // namespace
