// The identifier rule of post types and taxonomies, and the names WordPress keeps.
#include <gtest/gtest.h>

#include "manage/IdentifierRule.h"

namespace {

// The name only labels a failure; the text is what gets checked.
struct RuleCase {
    const char* name;
    const char16_t* text;
    bool valid;
};

// The first two rows fix the length limit from both sides: 20 characters pass and 21 fail. The
// full-width and Latin-1 rows make sure that only ASCII letters and digits count, whatever a wider
// character test would accept. Blanks at either end are refused and not trimmed.
const RuleCase kRuleCases[] = {
    {"20 lower-case letters and digits", u"abcdefghij0123456789", true},
    {"21 characters", u"abcdefghij0123456789k", false},
    {"one letter", u"a", true},
    {"empty", u"", false},
    {"letters, digits and underscores", u"my_type_2", true},
    {"underscore only", u"_", true},
    {"upper-case letter", u"Movie", false},
    {"hyphen", u"my-type", false},
    {"Japanese", u"映画", false},
    {"trailing blank", u"movie ", false},
    {"leading blank", u" movie", false},
    {"full-width letters", u"ｍｏｖｉｅ", false},
    {"full-width digit", u"movie１", false},
    {"Latin-1 letter", u"caf\u00e9", false},
    {"ideographic space", u"movie\u3000", false},
    {"dot", u"my.type", false},
};

TEST(IdentifierRule, AcceptsOnlyLowerCaseLettersDigitsAndUnderscoresUpToTwenty) {
    // EXPECT lets the loop go on after a failure, so one run reports every row that is wrong.
    for (const RuleCase& c : kRuleCases)
        EXPECT_EQ(isValidIdentifier(c.text), c.valid) << c.name << ": \"" << CString(c.text).toUtf8() << "\"";
}

TEST(IdentifierRule, WordPressPostTypeNamesAreReserved) {
    const char16_t* reserved[] = {u"page",          u"attachment",          u"revision",
                                  u"nav_menu_item", u"custom_css",          u"customize_changeset",
                                  u"oembed_cache",  u"user_request",        u"wp_block",
                                  u"wp_template",   u"wp_template_part",    u"wp_global_styles",
                                  u"wp_navigation"};
    for (const char16_t* name : reserved) {
        // Because each name also passes the character rule, the reserved list is the only thing
        // that can refuse it. Even customize_changeset, with 19 characters, is within the limit of
        // 20.
        EXPECT_TRUE(isValidIdentifier(name)) << CString(name).toUtf8() << " passes the character rule";
        EXPECT_TRUE(isReservedPostTypeIdentifier(name)) << CString(name).toUtf8();
    }
}

TEST(IdentifierRule, NamesThatMerelyResembleReservedOnesAreFree) {
    // The blog's own type keeps an editable label; the others only look alike.
    const char16_t* free[] = {u"post", u"pages", u"page_", u"Page", u"attachments", u"wp_blocks", u"movie"};
    // The comparison takes the whole name and minds case: "pages" only begins with a reserved
    // name, and "Page" differs in its first letter.
    for (const char16_t* name : free) EXPECT_FALSE(isReservedPostTypeIdentifier(name)) << CString(name).toUtf8();
}

}  // namespace
