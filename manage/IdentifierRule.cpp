// The identifier rule of post types and taxonomies.
#include "manage/IdentifierRule.h"

#include <array>
#include <string_view>

namespace {

// Checks a name in two independent ways: against a length and character rule, and against a fixed
// table of taken names. Neither check calls the other, so a caller that needs both has to run
// both.
constexpr int kMaxIdentifierLength = 20;

bool isIdentifierCharacter(char16_t ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'_';
}

// Post types of a WordPress installation, besides the blog's own "post".
constexpr std::array<std::u16string_view, 13> kReservedPostTypes = {
    u"page",          u"attachment",       u"revision",     u"nav_menu_item",
    u"custom_css",    u"customize_changeset", u"oembed_cache", u"user_request",
    u"wp_block",      u"wp_template",      u"wp_template_part", u"wp_global_styles",
    u"wp_navigation",
};

}  // namespace

bool isValidIdentifier(const CString& text) {
    const int length = text.GetLength();
    // Empty text is refused here; the loop alone would let it pass, as it would find no bad
    // character.
    if (length < 1 || length > kMaxIdentifierLength) return false;
    for (char16_t ch : text.view()) {
        if (!isIdentifierCharacter(ch)) return false;
    }
    return true;
}

bool isReservedPostTypeIdentifier(const CString& identifier) {
    for (std::u16string_view reserved : kReservedPostTypes) {
        // The comparison is exact and case-sensitive, over the whole name: "page" matches, "pages"
        // does not.
        if (identifier.view() == reserved) return true;
    }
    return false;
}
