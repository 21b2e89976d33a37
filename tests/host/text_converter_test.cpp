// CZoTextConverter: load/read, find/replace/replaceAll, and copies carrying the
// remembered marker.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "host/ZoCommandScope.h"
#include "host/ZoTextConverter.h"

namespace {

// Tests a text holder that loads a template, finds a marker and replaces it, remembering the
// marker and its place between calls. find sets both, replace uses up the place, and replaceAll
// works from the remembered marker. The tests cover file reading, including the scope that keeps
// texts already read, then single replacements, copies and random step sequences. This helper
// writes a file with a fixed name in the temporary directory, so writing the same name again
// overwrites it.
CString writeTemp(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("zowp-conv-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return CString(path.u16string());
}

TEST(TextConverter, MakeMarkerConcatenates) { EXPECT_EQ(makeMarker(u"post-loop").toUtf8(), "<#post-loop#>"); }

TEST(TextConverter, LoadAndReadDecodeUtf8AndDropTheBom) {
    // The first three bytes are the UTF-8 byte order mark, which must not turn up as a character
    // in front of the text.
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
        // Changes the file while the scope is open; the reads below must still give "first", which
        // shows that they do not go back to the disk.
        writeTemp("scope.php", "second");
        {
            const CZoCommandScope inner;
            CZoTextConverter c;
            ASSERT_TRUE(c.load(path));
            EXPECT_EQ(c.getText(), CString(u"first"));
        }
        ASSERT_TRUE(CZoTextConverter::read(path, text));
        EXPECT_EQ(text, CString(u"first")) << "an inner scope's end keeps the outer one's texts";
        // A failed read inside the scope still reports false and does not disturb the open scope.
        EXPECT_FALSE(CZoTextConverter::read(u"/nonexistent/zowp/none.php", text));
        EXPECT_TRUE(CZoCommandScope::isOpen());
    }
    EXPECT_FALSE(CZoCommandScope::isOpen());
    // With the outermost scope closed the kept text is gone, so the change made earlier is now
    // seen. The next write is seen at once too, because nothing is kept outside a scope.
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
    // Positions count from zero, so the marker after the single letter a is at 1.
    EXPECT_EQ(c.getPosition(), 1);
    c.replace(u"<#y#>");
    EXPECT_EQ(c.getText().toUtf8(), "a<#y#>b<#x#>c");
    // The previous replace used up the remembered place, so this call leaves the text alone, even
    // though a second <#x#> is still there.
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
    // The marker is remembered at position 3, then the text is swapped. In the last row position 3
    // holds only the cut-off start <#x#, so the place has to be checked against the full marker;
    // the next real one begins at 7 and is replaced there.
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
    // The value contains the marker itself. Three occurrences become six and the work stops there;
    // searching inserted text again would not end.
    c.replaceAll(u"<#k#><#k#>");
    EXPECT_EQ(c.getText().toUtf8(), "<#k#><#k#>-<#k#><#k#>-<#k#><#k#>");
}

TEST(TextConverter, CopiesRememberTheMarker) {
    CZoTextConverter clause;
    clause.setText(u"['taxonomy' => '<#category-key#>', 'terms' => '<#category-key#>']");
    ASSERT_TRUE(clause.find(u"<#category-key#>"));
    // The copies take over the text and the remembered marker, so they can replace without a find
    // of their own. Each then changes its own text, and the original clause stays as a pattern for
    // more copies.
    CZoTextConverter first = clause;
    CZoTextConverter second = clause;
    first.replaceAll(u"genre");
    second.replace(u"area");
    EXPECT_EQ(first.getText().toUtf8(), "['taxonomy' => 'genre', 'terms' => 'genre']");
    EXPECT_EQ(second.getText().toUtf8(), "['taxonomy' => 'area', 'terms' => '<#category-key#>']");
    EXPECT_EQ(clause.getText().toUtf8(), "['taxonomy' => '<#category-key#>', 'terms' => '<#category-key#>']");
}

// The converter keeps where markers may start between steps; whatever the steps,
// it must answer as a plain search of the text does: random texts full of near
// markers, filled with values that make and break markers at their edges.
TEST(TextConverter, StepsAnswerAsAPlainSearchOfTheText) {
    std::mt19937 random(1224);
    // Five characters, three of them marker parts, make whole and broken markers frequent in short
    // texts.
    const std::u16string units = u"<#>ax";
    auto randomText = [&](std::size_t most) {
        std::u16string text(std::uniform_int_distribution<std::size_t>(0, most)(random), u'a');
        for (char16_t& unit : text) unit = units[std::uniform_int_distribution<std::size_t>(0, units.size() - 1)(random)];
        return text;
    };
    // Besides complete markers there are fragments such as "<#" and "#>" and one that starts with
    // a letter, so a search cannot rely on a marker beginning with "<#".
    const char16_t* const markers[] = {u"<#x#>", u"<#a#>", u"<#", u"<##>", u"#>", u"x<#"};
    for (int round = 0; round < 300; ++round) {
        CZoTextConverter converter;
        std::u16string model = randomText(40);
        converter.setText(CString(model));
        // Together with model these two mirror the converter's state: the marker last found, and
        // its place, where npos means that there is none.
        std::u16string remembered;
        std::size_t place = std::u16string::npos;
        for (int step = 0; step < 30; ++step) {
            // Half of the steps search, four in ten replace once and one in ten replaces all.
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            if (kind < 5) {
                const std::u16string marker = markers[std::uniform_int_distribution<std::size_t>(0, 5)(random)];
                const std::size_t at = model.find(marker);
                ASSERT_EQ(converter.find(CString(marker)), at != std::u16string::npos);
                // A failed find leaves marker and place as they were, so a later replace still
                // acts on the earlier hit.
                if (at != std::u16string::npos) {
                    remembered = marker;
                    place = at;
                }
            } else if (kind < 9) {
                const std::u16string value = randomText(8);
                converter.replace(CString(value));
                if (place != std::u16string::npos) model.replace(place, remembered.size(), value);
                // The place is cleared but the marker is kept, which is why a later replaceAll
                // step can still run without a new find.
                place = std::u16string::npos;
            } else if (!remembered.empty()) {
                const std::u16string value = randomText(6);
                converter.replaceAll(CString(value));
                std::u16string out;
                std::size_t from = 0;
                // The search runs over the old text and continues behind each hit, so inserted
                // values are not searched. Replacing <#x#> by b in a<#x#><#x#> gives abb.
                for (std::size_t hit; (hit = model.find(remembered, from)) != std::u16string::npos; from = hit + remembered.size())
                    out.append(model, from, hit - from).append(value);
                model = out + model.substr(from);
                place = std::u16string::npos;
            }
            ASSERT_EQ(converter.getText().str(), model) << "round " << round << " step " << step;
            // Without a remembered place the converter reports -1, also after both kinds of
            // replacement.
            ASSERT_EQ(converter.getPosition(), place == std::u16string::npos ? -1 : static_cast<int>(place));
        }
    }
}

}  // namespace
