// CZoTextConverter: load/read, find/replace/replaceAll, and copies carrying the
// remembered marker.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/ZoCommandScope.h"
#include "host/ZoTextConverter.h"

namespace {

CString writeTemp(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("zowp-conv-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return CString(path.u16string());
}

TEST(TextConverter, MakeMarkerConcatenates) { EXPECT_EQ(makeMarker(u"post-loop").toUtf8(), "<#post-loop#>"); }

TEST(TextConverter, LoadAndReadDecodeUtf8AndDropTheBom) {
    const CString path = writeTemp("bom.php", "\xEF\xBB\xBF<p>日本語 <#id#></p>");
    CZoTextConverter c;
    ASSERT_TRUE(c.load(path));
    EXPECT_EQ(c.getText(), CString(u"<p>日本語 <#id#></p>"));
    CString raw;
    ASSERT_TRUE(CZoTextConverter::read(path, raw));
    EXPECT_EQ(raw, c.getText());
    EXPECT_FALSE(c.load(u"/nonexistent/zowp/none.php"));
    EXPECT_EQ(c.getText(), CString(u"<p>日本語 <#id#></p>")) << "a failed load keeps the text";
    EXPECT_FALSE(CZoTextConverter::read(u"/nonexistent/zowp/none.php", raw));
}

// Inside a scope a file is read once (a change on disk is not seen until the outermost
// scope closes); outside one every read sees the file as it is now.
TEST(TextConverter, CommandScopeReadsEachTemplateFileOnce) {
    const CString path = writeTemp("scope.php", "first");
    CString text;
    {
        const CZoCommandScope outer;
        ASSERT_TRUE(CZoTextConverter::read(path, text));
        EXPECT_EQ(text, CString(u"first"));
        writeTemp("scope.php", "second");
        {
            const CZoCommandScope inner;
            CZoTextConverter c;
            ASSERT_TRUE(c.load(path));
            EXPECT_EQ(c.getText(), CString(u"first"));
        }
        ASSERT_TRUE(CZoTextConverter::read(path, text));
        EXPECT_EQ(text, CString(u"first")) << "an inner scope's end keeps the outer one's texts";
        EXPECT_FALSE(CZoTextConverter::read(u"/nonexistent/zowp/none.php", text));
        EXPECT_TRUE(CZoCommandScope::isOpen());
    }
    EXPECT_FALSE(CZoCommandScope::isOpen());
    ASSERT_TRUE(CZoTextConverter::read(path, text));
    EXPECT_EQ(text, CString(u"second"));
    writeTemp("scope.php", "third");
    ASSERT_TRUE(CZoTextConverter::read(path, text));
    EXPECT_EQ(text, CString(u"third"));
}

TEST(TextConverter, ReplaceActsOnTheFirstOccurrenceOnly) {
    CZoTextConverter c;
    c.setText(u"a<#x#>b<#x#>c");
    ASSERT_TRUE(c.find(u"<#x#>"));
    EXPECT_EQ(c.getPosition(), 1);
    c.replace(u"<#y#>");
    EXPECT_EQ(c.getText().toUtf8(), "a<#y#>b<#x#>c");
    c.replace(u"again");  // nothing remembered any more
    EXPECT_EQ(c.getText().toUtf8(), "a<#y#>b<#x#>c");
    // A marker inside an inserted value is found by a later step.
    ASSERT_TRUE(c.find(u"<#y#>"));
    c.replace(u"Y");
    EXPECT_EQ(c.getText().toUtf8(), "aYb<#x#>c");
    EXPECT_FALSE(c.find(u"<#z#>"));
    EXPECT_EQ(c.getMarker().toUtf8(), "<#y#>") << "a failed find keeps what was remembered";
}

TEST(TextConverter, ReplaceAfterTheTextChangedTakesTheFirstOccurrence) {
    struct Case {
        const char16_t* changed;
        const char* expected;
    };
    const Case cases[] = {
        {u"<#x#>.....", "V....."},           // moved before the remembered place
        {u"....<#x#>", "....V"},             // moved after it
        {u"...", "..."},                     // gone: nothing replaced
        {u".", "."},                         // shorter than the remembered place
        {u"...<#x#<#x#>", "...<#x#V"},        // a cut-off marker at the old place
    };
    for (const Case& c : cases) {
        CZoTextConverter converter;
        converter.setText(u"...<#x#>");
        ASSERT_TRUE(converter.find(u"<#x#>"));
        converter.setText(c.changed);
        converter.replace(u"V");
        EXPECT_EQ(converter.getText().toUtf8(), c.expected) << CString(c.changed).toUtf8();
    }
}

TEST(TextConverter, ReplaceAllReplacesEveryOccurrenceWithoutRescanning) {
    CZoTextConverter c;
    c.setText(u"<#k#>-<#k#>-<#k#>");
    ASSERT_TRUE(c.find(u"<#k#>"));
    c.replaceAll(u"<#k#><#k#>");
    EXPECT_EQ(c.getText().toUtf8(), "<#k#><#k#>-<#k#><#k#>-<#k#><#k#>");
}

TEST(TextConverter, CopiesRememberTheMarker) {
    CZoTextConverter clause;
    clause.setText(u"['taxonomy' => '<#category-key#>', 'terms' => '<#category-key#>']");
    ASSERT_TRUE(clause.find(u"<#category-key#>"));
    CZoTextConverter first = clause;
    CZoTextConverter second = clause;
    first.replaceAll(u"genre");
    second.replace(u"area");
    EXPECT_EQ(first.getText().toUtf8(), "['taxonomy' => 'genre', 'terms' => 'genre']");
    EXPECT_EQ(second.getText().toUtf8(), "['taxonomy' => 'area', 'terms' => '<#category-key#>']");
    EXPECT_EQ(clause.getText().toUtf8(), "['taxonomy' => '<#category-key#>', 'terms' => '<#category-key#>']");
}

}  // namespace
