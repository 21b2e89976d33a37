// The widget area's theme code: "widget-area.php" with the id, class and name
// markers filled once each, appended after what the output held; the name escaped
// for the single-quoted literal it stands in.
#include <gtest/gtest.h>

#include <map>

#include "host/ZoWordPressConverter.h"
#include "parts/widgetarea/WidgetAreaFixture.h"
#include "support/PhpRunner.h"
#include "support/ThemeFolderScope.h"

namespace {

CString convert(WidgetArea& w, bool flag, const CString& before = u"") {
    CString out = before;
    std::map<CString, CString> values;
    w.part->wpConvert(out, flag, u"theme", values);
    return out;
}

// Each marker twice: only the first one is filled.
const char* const MARKER_TEMPLATE =
    "id=<#id#>;class=<#widget-area-class#>;name=<#widget-area-name#>;"
    "<#id#><#widget-area-class#><#widget-area-name#>\n";

TEST(WidgetAreaThemeCode, MarkersFilledOnceInOrder) {
    struct Case {
        const char* label;
        bool classQuery;
        const char16_t* name;  // null: nothing stored
        const char* expectedClass;
        const char* expectedName;
    };
    const Case cases[] = {
        {"site class query false", false, u"サイドバー", " zo-wp-widget-area", "サイドバー"},
        {"site class query true", true, u"サイドバー", "", "サイドバー"},
        {"default name", false, nullptr, " zo-wp-widget-area", "ウィジェットエリア"},
    };
    ThemeFolderScope theme("widget-markers");
    theme.write("widget-area.php", MARKER_TEMPLATE);
    for (const Case& c : cases) {
        WidgetArea w;
        w.site.setClassQuery(c.classQuery);
        ASSERT_TRUE(w.attach()) << c.label;
        if (c.name) w.part->setWidgetAreaName(c.name);
        const std::string id = w.part->getPartId().toUtf8();
        ASSERT_FALSE(id.empty()) << c.label;
        const std::string expected = "before|id=" + id + ";class=" + c.expectedClass + ";name=" + c.expectedName +
                                     ";<#id#><#widget-area-class#><#widget-area-name#>\n";
        EXPECT_EQ(convert(w, false, u"before|").toUtf8(), expected) << c.label;
    }
}

TEST(WidgetAreaThemeCode, NameGoesInLastSoItsMarkersStayText) {
    // The name marker stands first: filled before the others, the markers typed in
    // the name would be taken for the template's.
    ThemeFolderScope theme("widget-order");
    theme.write("widget-area.php", "<#widget-area-name#>|<#widget-area-class#>|<#id#>");
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    w.part->setWidgetAreaName(u"<#id#><#widget-area-class#>");
    EXPECT_EQ(convert(w, false).toUtf8(),
              "<#id#><#widget-area-class#>| zo-wp-widget-area|" + w.part->getPartId().toUtf8());
}

TEST(WidgetAreaThemeCode, NeverAttachedFillsAnEmptyId) {
    ThemeFolderScope theme("widget-unattached");
    theme.write("widget-area.php", "[<#id#>]");
    WidgetArea w;
    EXPECT_EQ(convert(w, false).toUtf8(), "[]");
}

TEST(WidgetAreaThemeCode, TemplateWithoutMarkersIsCopied) {
    ThemeFolderScope theme("widget-plain");
    theme.write("widget-area.php", "<?php dynamic_sidebar( 'fixed' ); ?>\n");
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    EXPECT_EQ(convert(w, false, u"x").toUtf8(), "x<?php dynamic_sidebar( 'fixed' ); ?>\n");
}

TEST(WidgetAreaThemeCode, MissingTemplateAppendsNothing) {
    ThemeFolderScope theme("widget-missing");  // empty folder
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    EXPECT_EQ(convert(w, false, u"kept").toUtf8(), "kept");
}

TEST(WidgetAreaThemeCode, FlagTrueIsTheHostDefault) {
    ThemeFolderScope theme("widget-flag");
    theme.write("widget-area.php", "TEMPLATE <#id#>");
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    const CString out = convert(w, true, u"kept|");
    EXPECT_EQ(out.toUtf8(), "kept|" + dom::serialize(w.part->getViewElement()).toUtf8());
    EXPECT_LT(out.Find(u"TEMPLATE"), 0);
}

// The theme's own template, filled with names that would break out of a
// single-quoted literal unescaped: the code must lint and pass the name as typed.
class WidgetAreaThemeCodePhp : public ::testing::Test {
protected:
    void SetUp() override {
        m_php = PhpRunner::find();
        if (!m_php) GTEST_SKIP() << "php not found";
        m_previous = CZoWordPressConverter::getThemeFolder();
        CZoWordPressConverter::setThemeFolder(CString::fromUtf8(ZOWP_THEME_DIR));
    }
    void TearDown() override {
        if (m_php) CZoWordPressConverter::setThemeFolder(m_previous);
    }
    std::optional<PhpRunner> m_php;
    CString m_previous;
};

TEST_F(WidgetAreaThemeCodePhp, AwkwardNamesLintAndReadBackAsTyped) {
    const char16_t* const names[] = {
        u"It's mine",
        u"\"double\" and 'single'",
        u"ends with a backslash\\",
        u"C:\\side\\bar \\' mixed",
        u"close ?> and <?php reopen",
        u"'); echo 'injected'; //",
        u"",
    };
    // A stand-in that prints, between markers, the name whose id it is given (the
    // name arrives in hexadecimal, untouched by any quoting).
    const auto prelude = [](const std::string& name) {
        static const char* const digits = "0123456789abcdef";
        std::string hex;
        for (unsigned char c : name) (hex += digits[c >> 4]) += digits[c & 15];
        return "<?php function dynamic_sidebar( $id ) { $name = hex2bin( '" + hex +
               "' ); echo '[[', 'zo-wp-widget-area-' . md5( $name ) === $id ? $name : '?', ']]'; return true; } ?>";
    };
    for (const char16_t* name : names) {
        const std::string label = CString(name).toUtf8();
        WidgetArea w;
        ASSERT_TRUE(w.attach());
        w.part->setWidgetAreaName(name);
        const std::string code = convert(w, false).toUtf8();
        ASSERT_FALSE(code.empty()) << label;

        const PhpRunner::Result lint = m_php->lint(code);
        EXPECT_EQ(lint.status, 0) << label << "\n" << lint.output << "\n" << code;

        const PhpRunner::Result run = m_php->execute(prelude(label) + code);
        EXPECT_EQ(run.status, 0) << label << "\n" << run.output;
        std::string rest = run.output;
        const std::size_t at = rest.find("[[" + label + "]]");
        ASSERT_NE(at, std::string::npos) << label << "\n" << run.output;
        rest.erase(at, label.size() + 4);
        EXPECT_EQ(rest.find("[["), std::string::npos) << label << ": called once\n" << run.output;
        EXPECT_EQ(rest.find("injected"), std::string::npos) << label << ": nothing ran but the call\n" << run.output;
    }
}

}  // namespace
