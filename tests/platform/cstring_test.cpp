// CString's substring search (Find, Replace) against std::u16string's own answers,
// on texts long enough for the skipping scan, over few code units so that matches,
// near matches and units of the same low byte ('<' U+003C and U+013C, '#' U+0023
// and U+2023) are frequent; and its UTF-8 form, ASCII runs and the rest mixed.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cstring.h"

namespace {

const char16_t kUnits[] = {u'<', u'\u013C', u'#', u'\u2023', u'a', u'>'};

std::u16string randomText(std::mt19937& random, std::size_t length) {
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kUnits) - 1);
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) text += kUnits[pick(random)];
    return text;
}

int expectedFind(const std::u16string& text, const std::u16string& what, int start) {
    if (start < 0 || static_cast<std::size_t>(start) > text.size()) return -1;
    const std::size_t pos = text.find(what, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

std::u16string expectedReplace(const std::u16string& text, const std::u16string& from, const std::u16string& to,
                               int& count) {
    std::u16string out;
    std::size_t pos = 0;
    count = 0;
    for (std::size_t hit; (hit = text.find(from, pos)) != std::u16string::npos; pos = hit + from.size(), ++count)
        out.append(text, pos, hit - pos).append(to);
    return out.append(text, pos);
}

TEST(CStringSearch, FindAndReplaceAgreeWithTheStandardSearch) {
    std::mt19937 random(17);
    for (int round = 0; round < 4000; ++round) {
        const std::u16string text = randomText(random, std::uniform_int_distribution<std::size_t>(0, 400)(random));
        const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 24)(random);
        std::u16string what;
        if (text.size() >= length && round % 2 == 0) {
            // Taken from the text (so that it occurs), one unit changed now and then.
            what = text.substr(std::uniform_int_distribution<std::size_t>(0, text.size() - length)(random), length);
            if (round % 6 == 0) what[std::uniform_int_distribution<std::size_t>(0, length - 1)(random)] = u'\u013C';
        } else {
            what = randomText(random, length);
        }
        const int start = std::uniform_int_distribution<int>(-1, static_cast<int>(text.size()) + 1)(random);
        const CString subject{std::u16string(text)};
        ASSERT_EQ(subject.Find(CString(std::u16string(what)), start), expectedFind(text, what, start))
            << "round " << round << " start " << start;
        ASSERT_EQ(subject.Find(CString(std::u16string(what))), expectedFind(text, what, 0)) << "round " << round;

        int expectedCount = 0;
        const std::u16string replaced = expectedReplace(text, what, u"[]", expectedCount);
        CString changed = subject;
        ASSERT_EQ(changed.Replace(CString(std::u16string(what)), CString(u"[]")), expectedCount) << "round " << round;
        ASSERT_EQ(changed.str(), expectedCount ? replaced : text) << "round " << round;
    }
}

// One unit searched by its bytes: units that share a byte with it, in either half
// (U+2323 and U+23E0 with '#' U+0023; U+00E0 and U+30E0 with U+E000), stand beside it.
TEST(CStringSearch, FindUnitAgreesWithTheStandardSearch) {
    const char16_t units[] = {u'#', u'\u2323', u'\u2300', u'\u23E0', u'\uE000', u'\u00E0', u'\u30E0', u'\u0000', u'a'};
    std::mt19937 random(23);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(units) - 1);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text(std::uniform_int_distribution<std::size_t>(0, 200)(random), u'a');
        for (char16_t& unit : text)
            if (random() % 4 == 0) unit = units[pick(random)];
        const char16_t wanted = units[pick(random)];
        const std::size_t start = std::uniform_int_distribution<std::size_t>(0, text.size() + 1)(random);
        ASSERT_EQ(CString::findUnit(text, wanted, start), text.find(wanted, start)) << "round " << round;
        const int expected = start > text.size() ? -1 : static_cast<int>(text.find(wanted, start));
        ASSERT_EQ(CString(text).Find(wanted, static_cast<int>(start)), expected) << "round " << round;
    }
}

TEST(CStringSearch, EdgesOfTheText) {
    const std::u16string filler(100, u'a');
    struct Case {
        std::u16string text, what;
        int start, expected;
    };
    const Case cases[] = {
        {filler + u"<#id#>", u"<#id#>", 0, 100},                     // at the very end
        {u"<#id#>" + filler, u"<#id#>", 0, 0},                       // at the very start
        {u"<#id#>" + filler + u"<#id#>", u"<#id#>", 1, 106},         // the first after start
        {filler + u"<#id#", u"<#id#>", 0, -1},                       // cut off by the end
        {filler + u"\u013C#id#>", u"<#id#>", 0, -1},                 // same low byte, other unit
        {filler + u"<#id#>", u"<#id#>", 101, -1},                    // start past it
        {filler + std::u16string(300, u'b') + u"x", std::u16string(299, u'b') + u"x", 0, 101},  // longer than 255
    };
    for (const Case& c : cases) {
        const CString text{std::u16string(c.text)};
        EXPECT_EQ(text.Find(CString(std::u16string(c.what)), c.start), c.expected)
            << CString(std::u16string(c.what)).toUtf8() << " from " << c.start;
    }
}

TEST(CStringUtf8, AsciiRunsAndOtherUnitsMixed) {
    struct Case {
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        {u"", ""},
        {u"<p class=\"a\">x</p>\n", "<p class=\"a\">x</p>\n"},
        {u"投稿", "\xE6\x8A\x95\xE7\xA8\xBF"},
        {u"ab投cd\u007F\u0080", "ab\xE6\x8A\x95" "cd\x7F\xC2\x80"},
        {u"x\U0001F600y", "x\xF0\x9F\x98\x80y"},
        {std::u16string(u"a\xD800" u"b") + u'\xDC00', "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},  // lone halves
        {std::u16string(1, u'\0') + u"z", std::string(1, '\0') + "z"},
    };
    for (const Case& c : cases) EXPECT_EQ(CString(std::u16string(c.text)).toUtf8(), c.expected);

    // Long texts, the other units at every place of the runs the conversion looks at
    // together: back from UTF-8 unchanged.
    const std::u16string pieces[] = {u"a", u"<p>", u"\u007F", u"\u0080", u"\u00FF", u"\u0100", u"投", u"\U0001F600"};
    std::mt19937 random(8);
    for (int round = 0; round < 2000; ++round) {
        std::u16string text;
        for (int n = std::uniform_int_distribution<int>(0, 40)(random); n > 0; --n) {
            const std::u16string& piece = pieces[random() % std::size(pieces)];
            for (int repeat = random() % 3 == 0 ? 5 : 1; repeat > 0; --repeat) text += piece;
        }
        ASSERT_EQ(CString::fromUtf8(CString(text).toUtf8()).str(), text) << "round " << round;
    }
}

// Bytes that are no UTF-8 become U+FFFD, each byte that starts no whole sequence one,
// also beside runs of ASCII long enough to be taken together.
TEST(CStringUtf8, IllFormedBytesBecomeReplacementCharacters) {
    const struct {
        std::string bytes;
        std::u16string expected;
    } cases[] = {
        {"\x80", u"\uFFFD"},
        {"abc\xE3\x81", u"abc\uFFFD\uFFFD"},                       // cut short at the end
        {"\xC0\xAF" "abcdefgh", u"\uFFFD\uFFFDabcdefgh"},             // too long a form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},                  // a surrogate's code point
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},        // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"abcdefgh\xE3\x81\x82ij\xF0\x9F\x98\x80", u"abcdefgh\u3042ij\U0001F600"},
        {"abcdefg\xE3\x81" "abcdefgh", u"abcdefg\uFFFD\uFFFDabcdefgh"},
    };
    for (const auto& c : cases) EXPECT_EQ(CString::fromUtf8(c.bytes).str(), c.expected) << c.bytes;
}

}  // namespace
