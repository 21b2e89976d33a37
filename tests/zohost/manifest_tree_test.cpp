// The manifest parser: texts the fast parser would take, or word otherwise, that the
// reader must refuse with its usual messages.
#include <gtest/gtest.h>

#include <string>

#include "site/manifest_tree.h"
#include "site/site_error.h"

namespace {

using namespace std::string_literals;

struct RefusedCase {
    const char* name;
    std::string text;
    int line;  // 0: the message gives none
    const char* what;
};

TEST(ManifestTree, RefusesWhatJsonDoesNotAllow) {
    const RefusedCase cases[] = {
        // RapidJSON would make a string that is no UTF-8 of it.
        {"escaped low surrogate alone", "{\n \"name\": \"a\\udc00\" }", 2, "must follow U+D800..U+DBFF"},
        {"escaped high surrogate alone", "{ \"name\": \"\\ud800x\" }", 1, "must be followed by U+DC00..U+DFFF"},
        // A parser reading to the first NUL would stop before the rest.
        {"NUL after the value", "{ \"name\": \"a\" }\n\0 \"more\""s, 2, "a character that JSON does not allow"},
        {"ill-formed UTF-8 in a string", "{ \"name\": \"\xC3\x28\" }", 1, "ill-formed UTF-8 byte"},
        {"ill-formed UTF-8 outside strings", "{ \"name\": \"a\" \xFF }", 1, "invalid literal"},
        {"number too large", "{ \"count\": 1e999 }", 0, "number overflow parsing '1e999'"},
        {"text after the value", "{ } x", 1, "expected end of input"},
        {"member given twice", "{ \"a\": 1,\n\"b\": { \"a\": 2 },\n\"a\": 3 }", 3, "the member \"a\" is given twice"},
    };
    for (const RefusedCase& c : cases) {
        try {
            const zohost::ManifestTree tree(c.text, "site.json");
            ADD_FAILURE() << c.name << ": parsed";
        } catch (const zohost::SiteError& e) {
            EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(ManifestTree, KeepsStringsWithEscapesAndNuls) {
    const zohost::ManifestTree tree("{ \"a\\u0000b\": \"x\\u0000y \\ud83d\\ude00 \\\\udc00\" }", "site.json");
    const zohost::JsonValue& root = tree.root();
    ASSERT_TRUE(root.IsObject());
    ASSERT_EQ(root.MemberCount(), 1u);
    EXPECT_EQ(zohost::jsonText(root.MemberBegin()->name), "a\0b"s);
    EXPECT_EQ(zohost::jsonText(root.MemberBegin()->value), "x\0y \xF0\x9F\x98\x80 \\udc00"s);
}

// A page's element parsed apart: refused where an object in it gives a member twice
// (as the manifest parsed whole would be), names compared as decoded, at any depth, in
// objects of few members and of many.
TEST(ManifestPartTree, RefusesAPartThatGivesAMemberTwice) {
    std::string many = "{";
    for (int i = 0; i < 20; ++i) many += (i ? ",\"m" : "\"m") + std::to_string(i) + "\": " + std::to_string(i);
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"distinct members", R"({"a": 1, "b": {"a": 2}})", false},
        {"a member twice", R"({"a": 1, "b": 2, "a": 3})", true},
        {"once escaped", R"({"a": 1, "\u0061": 2})", true},
        {"a NUL makes another name", R"({"a\u0000": 1, "a": 2})", false},
        {"twice deep in lists", R"({"x": [1, [{"a": 1, "b": {"c": 1, "c": 2}}]]})", true},
        {"many members", many + "}", false},
        {"many members, the first again", many + ", \"m0\": 0}", true},
        {"values nested deep", deep, false},
        {"no JSON", R"({"a": })", true},
    };
    zohost::ManifestPartTree tree;
    for (const auto& c : cases) EXPECT_EQ(tree.parse(c.text) == nullptr, c.refused) << c.name;
    // Parsed in place in a copy: the strings are the decoded ones, the text unchanged.
    const std::string text = R"({"t": "a\"b\u00e9"})";
    const zohost::JsonValue* value = tree.parse(text);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(zohost::jsonText(value->FindMember("t")->value), "a\"b\xC3\xA9");
    EXPECT_EQ(text, R"({"t": "a\"b\u00e9"})");
}

}  // namespace
