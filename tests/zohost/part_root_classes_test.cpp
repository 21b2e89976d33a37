// The classes of a part's root in the theme: the part's own, the host's part class
// and the user's classes on the part element, each once, on the first start tag
// outside PHP code.
#include <gtest/gtest.h>

#include "output/part_root_classes.h"

namespace {

TEST(PartRootClasses, MergedOnTheRootOfTheCode) {
    struct Case {
        const char* label;
        const char* code;
        const char* elementClasses;
        const char* expected;
    };
    const Case cases[] = {
        {"login button: the part class and the user's", "<div id=\"p1\" class=\"wp-login\"><?php echo wp_loginout() ?></div>\n",
         "my-extra  other", "<div id=\"p1\" class=\"wp-login zo-wp-login-button my-extra other\"><?php echo wp_loginout() ?></div>\n"},
        {"class query off: the part class is not doubled",
         "<?php $x = '<div class=\"no\">'; ?>\n<div id=\"p2\" class=\"mur-viewtype-title zo-wp-post-list\">\n<h3 class=\"t\">",
         "zo-wp-post-list mine",
         "<?php $x = '<div class=\"no\">'; ?>\n<div id=\"p2\" class=\"mur-viewtype-title zo-wp-post-list mine\">\n<h3 class=\"t\">"},
        {"no class attribute; a comment before the root", "<!-- <b class=\"x\"> -->\n<div id=\"p3\" role=\"complementary\">",
         "", "<!-- <b class=\"x\"> -->\n<div class=\"zo-wp-post-list\" id=\"p3\" role=\"complementary\">"},
        {"PHP inside the class value stays", "<div data-x='a>b' class=\"a <?php echo $c; ?>\">", "b a",
         "<div data-x='a>b' class=\"a <?php echo $c; ?> zo-wp-post-list b\">"},
        {"user classes are attribute text", "<div class='a'>", "x\"y o'k", "<div class='a zo-wp-post-list x&quot;y o&#39;k'>"},
        {"no start tag", "<!-- zohost: part x is not available -->", "mine", "<!-- zohost: part x is not available -->"},
        // What the user typed stands in PHP string literals before the root: a "?>"
        // there ends nothing, nor does one in a block comment; one in a line comment does.
        {"a typed \"?>\" in a literal", "<?php $f = '?><b class=\"x\">'; /* ?><i> */ ?>\n<div class=\"a\">", "",
         "<?php $f = '?><b class=\"x\">'; /* ?><i> */ ?>\n<div class=\"a zo-wp-post-list\">"},
        {"a line comment ends at \"?>\"", "<?php // note ?><div>", "", "<?php // note ?><div class=\"zo-wp-post-list\">"},
        // A block comment ends at the first "*/" after its "/*", not at the "/" of a "/*/".
        {"a block comment of many lines", "<?php\n/*\n * one ?><b>\n * two / three ?><i>\n * four\n */\n?>\n<div>", "",
         "<?php\n/*\n * one ?><b>\n * two / three ?><i>\n * four\n */\n?>\n<div class=\"zo-wp-post-list\">"},
        {"\"/*/\" does not close the comment", "<?php /*/ ?><b> */ ?><div>", "", "<?php /*/ ?><b> */ ?><div class=\"zo-wp-post-list\">"},
        {"a comment that does not end", "<?php /* ?><b> * / ?><div class=\"a\">", "m",
         "<?php /* ?><b> * / ?><div class=\"a\">"},
        {"PHP with quotes in the class value", "<div class=\"a <?php echo \"b\\\"\"; ?>\">", "m",
         "<div class=\"a <?php echo \"b\\\"\"; ?> zo-wp-post-list m\">"},
    };
    for (const Case& c : cases) {
        const char* const templateName = std::string(c.label).rfind("login", 0) == 0 ? "wp-login-button" : "wp-post-list";
        EXPECT_EQ(zohost::withRootClasses(CString::fromUtf8(c.code), CString::fromUtf8(templateName),
                                          CString::fromUtf8(c.elementClasses))
                      .toUtf8(),
                  c.expected)
            << c.label;
    }
}

TEST(PartRootClasses, EachClassOnceInTheOrderMet) {
    EXPECT_EQ(zohost::mergedRootClasses(u" a  b a", u"wp-widget-area", u"zo-wp-widget-area c\tb").toUtf8(),
              "a b zo-wp-widget-area c");
}

}  // namespace
