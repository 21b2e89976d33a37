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

// A manifest of several megabytes is scanned in parts cut at line breaks, each part
// starting at a depth it does not know: here the breaks stand at every depth, inside
// elements and between them, and objects follow the list in the root.
TEST(ManifestScan, FindsTheSameElementsInPartsAsInOne) {
    std::string text = "{\"pages\":[\n";
    for (int i = 0; i < 80000; ++i) {
        if (i) text += i % 3 ? ",\n" : "\n,";
        text += "{\"id\":\"p" + std::to_string(i) + "\",\n\"t\":{\"a\":[1,\n{\"b\":\"]}\"},\n[[\n]]]},";
        text += std::string(static_cast<std::size_t>(i % 7), '\n') + "\"c\":{}\n}";
    }
    text += "\n],\n\"after\":{\"x\":[{\n}]},\"more\":{}\n}";
    ASSERT_GT(text.size(), std::size_t(4) << 20);
    const auto whole = zohost::findManifestPages(text, 1);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->elements.size(), 80000u);
    EXPECT_EQ(text.substr(whole->elements[1].begin, 10), "{\"id\":\"p1\"");
    for (const std::size_t threads : {2, 3, 8}) {
        const auto parts = zohost::findManifestPages(text, threads);
        ASSERT_TRUE(parts) << threads;
        EXPECT_EQ(parts->list.begin, whole->list.begin);
        EXPECT_EQ(parts->list.end, whole->list.end);
        ASSERT_EQ(parts->elements.size(), whole->elements.size()) << threads;
        for (std::size_t i = 0; i < parts->elements.size(); ++i) {
            ASSERT_EQ(parts->elements[i].begin, whole->elements[i].begin) << threads << " " << i;
            ASSERT_EQ(parts->elements[i].end, whole->elements[i].end) << threads << " " << i;
        }
    }
    // A list that never closes, and an element that is no object, found so in parts too.
    EXPECT_FALSE(zohost::findManifestPages(text.substr(0, whole->list.end - 1), 8));
    std::string late = text;
    late.insert(whole->elements.back().begin, "7,");
    EXPECT_FALSE(zohost::findManifestPages(late, 8));
}

TEST(ManifestScan, EmptiesThePagesListAndKeepsTheRest) {
    const std::string text = "{\"a\":1,\"pages\" : [ {\"b\":\"]\"} ],\"c\":[]}";
    const auto pages = zohost::findManifestPages(text);
    ASSERT_TRUE(pages);
    EXPECT_EQ(zohost::withPagesEmptied(text, *pages), "{\"a\":1,\"pages\" : [],\"c\":[]}");
}

}  // namespace
