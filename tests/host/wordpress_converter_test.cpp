// The escapes of generated theme code, checked against what PHP reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/KavCommon.h"
#include "host/ZoWordPressConverter.h"

namespace {

// Texts that could end a literal early or alter it. After a trailing backslash left as it is, the
// closing quote would be escaped and the literal would run on; a backslash before a quote needs
// both escaped. The empty text must survive too.
const char16_t* const kHostile[] = {
    u"plain", u"it's", u"back\\slash", u"trailing\\", u"\\'", u"?> <?php echo 1; ?>", u"<script>alert(1)</script>",
    u"line\nbreak", u"\"double\" & 'single'", u"日本語のタイトル", u"",
};

TEST(WordPressConverter, EscHtmlLeavesNoMarkup) {
    // The text is changed in place. Ampersands that come from the replacements must not be escaped
    // again: "<" has to give "&lt;", not "&amp;lt;".
    CString s = u"<a href=\"x\">Tom & 'Jerry'</a>";
    CZoWordPressConverter::escHtml(s);
    EXPECT_EQ(s.toUtf8(), "&lt;a href=&quot;x&quot;&gt;Tom &amp; &#039;Jerry&#039;&lt;/a&gt;");
}

TEST(WordPressConverter, EscSingleQuoteEscapesBackslashAndQuote) {
    CString s = u"a'b\\c";
    CZoWordPressConverter::escSingleQuote(s);
    EXPECT_EQ(s.toUtf8(), "a\\'b\\\\c");
}

// Every hostile text, escaped into '...', reads back under PHP as the text itself.
TEST(WordPressConverter, SingleQuotedLiteralsReadBackUnderPhp) {
    // Needs a php command on the path; without one the test is skipped, not failed.
    if (std::system("php -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "php is not available here";
    const auto dir = std::filesystem::temp_directory_path() / "zowp-esc";
    std::filesystem::create_directories(dir);
    std::string php = "<?php\n$v = [\n";
    std::string expected;
    for (const char16_t* text : kHostile) {
        CString s = text;
        CZoWordPressConverter::escSingleQuote(s);
        php += "'" + s.toUtf8() + "',\n";
        // The byte 0x1F closes each text. None of the texts contains it, so the borders are clear
        // and the empty text still shows up.
        expected += CString(text).toUtf8() + "\x1F";
    }
    // Here the backslash is doubled, so PHP receives the escape \x1F in double quotes and turns it
    // into the same byte itself.
    php += "];\nforeach ($v as $x) { echo $x, \"\\x1F\"; }\n";
    const auto script = dir / "literals.php";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before php starts.
    std::ofstream(script, std::ios::binary) << php;
    const std::string command = "php -f '" + script.string() + "' > '" + (dir / "out.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << php;
    std::ifstream in(dir / "out.txt", std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, expected);
}

// One "/" between folder and name unless the folder ends in either separator; no
// folder, the name alone.
TEST(WordPressConverter, ThemeFileJoinsTheFolder) {
    struct Case {
        const char16_t* folder;
        const char16_t* name;
        const char* expected;
    };
    const Case cases[] = {
        {u"/themes/base", u"pagenation.php", "/themes/base/pagenation.php"},
        {u"C:\\themes\\", u"a.php", "C:\\themes\\a.php"},
        {u"themes/", u"a.php", "themes/a.php"},
        {u"/", u"a.php", "/a.php"},
        {u"", u"a.php", "a.php"},
        {u"\u30c6\u30fc\u30de", u"query-posts.php", "\xe3\x83\x86\xe3\x83\xbc\xe3\x83\x9e/query-posts.php"},
    };
    // The theme folder is shared by the whole process, so the old one is put back at the end. The
    // checks in the loop are EXPECTs, which go on after a failure and so reach that line.
    const CString previous = CZoWordPressConverter::getThemeFolder();
    for (const Case& c : cases) {
        CZoWordPressConverter::setThemeFolder(c.folder);
        EXPECT_EQ(CZoWordPressConverter::getThemeFile(c.name).toUtf8(), c.expected) << CString(c.folder).toUtf8();
    }
    CZoWordPressConverter::setThemeFolder(previous);
}

TEST(KavCommon, PathsAndFolders) {
    const char16_t* const paths[][2] = {{u"posts\\blog1.html", u"posts/blog1.html"},
                                        {u"a\\b\\\\c\\", u"a/b//c/"},
                                        {u"posts/p1.html", u"posts/p1.html"},
                                        {u"", u""}};
    for (const auto& [given, expected] : paths) {
        CString path = given;
        conv_std_path(path);
        EXPECT_EQ(path, CString(expected)) << CString(given).toUtf8();
    }
    // The folder is cut off at either kind of separator and the extension at the last dot only, so
    // "photo.large.jpg" keeps ".large".
    EXPECT_EQ(getBaseFname(u"img\\2015/photo.large.jpg").toUtf8(), "photo.large");
    EXPECT_EQ(getBaseFname(u"noext").toUtf8(), "noext");
    CKavCommon::setProductFolder(51, u"C:\\zohost");
    // The folder comes back with a separator at its end, though it was set without one; a number
    // never set gives the empty text.
    EXPECT_EQ(CKavCommon::getProductFolder(51, 0).toUtf8(), "C:\\zohost\\");
    EXPECT_EQ(CKavCommon::getProductFolder(52, 0).toUtf8(), "");
}

}  // namespace
