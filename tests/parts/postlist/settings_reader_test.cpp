// Reading the stored settings of a post list: the element it looks for, the entries
// it records (and when) and the values it keeps.
#include <vector>

#include "PostListFixture.h"

namespace {

// The element is held as a place rather than a pointer, because the tables are built before
// makePartElement has created the elements they refer to.
struct ExpectedEntry {
    CString message;
    enum { NONE, SETTINGS, FIRST_CHILD } element;
    CString attributeName;
    bool fatal;
};

class SettingsReaderTest : public PostListFixture {
protected:
    // Compares the entries in recorded order, so a table must list them in the order the reader
    // meets the problems. A wrong count ends only this helper, before entries[i] could run past
    // the end; the calling test goes on.
    void expectEntries(const std::vector<ExpectedEntry>& expected, const std::string& name) {
        const auto& entries = errors.getEntries();
        ASSERT_EQ(entries.size(), expected.size()) << name;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ExpectedEntry& e = expected[i];
            // Turns the place into a pointer at comparison time, so call this while settings and
            // partElement still belong to the case just attached. NONE becomes null, meaning that
            // the entry names no element.
            dom::Element* element = e.element == ExpectedEntry::SETTINGS      ? settings
                                    : e.element == ExpectedEntry::FIRST_CHILD ? CZoDomUtil::getFirstChild(partElement)
                                                                              : nullptr;
            // Code 3 and, below, number 0 are expected of each entry, which is why ExpectedEntry
            // has no fields for them.
            EXPECT_EQ(entries[i].code, 3) << name << " entry " << i;
            EXPECT_EQ(utf8(entries[i].message), utf8(e.message)) << name << " entry " << i;
            EXPECT_EQ(entries[i].element, element) << name << " entry " << i;
            EXPECT_EQ(utf8(entries[i].attributeName), utf8(e.attributeName)) << name << " entry " << i;
            EXPECT_EQ(entries[i].number, 0) << name << " entry " << i;
            EXPECT_EQ(entries[i].fatal, e.fatal) << name << " entry " << i;
        }
    }
};

// A missing post-type is fatal and ends the reading: the "no post-type, flag clear" case lacks a
// title too, yet expects no title entry, although that entry is otherwise recorded even with the
// flag clear.
TEST_F(SettingsReaderTest, RecordsEntriesForMissingAndUnknownSettings) {
    struct Case {
        const char* name;
        Attributes attributes;
        // When clear, the post-type and view-type entries are not expected, but the outcome stays
        // the same: without a post-type the list is still not shown.
        bool collectorFlag;
        bool shown;
        std::vector<ExpectedEntry> entries;
        // A missing view-type gives "full", while an unknown one stays as written, so "Simple"
        // leads to the class "mur-viewtype-Simple mur-posttype-news".
        CString viewTypeClass;  // the keyword the view's class carries, when shown
    };
    // The message quotes the start tag with the attributes that are present. With view-type
    // missing as well, the quoted tag has only post-type, so the default "full" is not written
    // back to the element.
    const CString titleEntry = u"[No title attribute] <post-list post-type=\"news\" view-type=\"title\">";
    const Case cases[] = {
        {"complete", {{u"post-type", u"news"}, {u"view-type", u"title"}, {u"title", u"T"}}, true, true, {}, u"title"},
        {"no post-type", {{u"view-type", u"title"}, {u"title", u"T"}}, true, false,
         {{u"[No post-type attribute]", ExpectedEntry::SETTINGS, u"", true}}, u""},
        {"no post-type, flag clear", {{u"view-type", u"title"}}, false, false, {}, u""},
        {"no view-type", {{u"post-type", u"news"}, {u"title", u"T"}}, true, true,
         {{u"[No view-type attribute]", ExpectedEntry::SETTINGS, u"", false}}, u"full"},
        {"capitalised view-type", {{u"post-type", u"news"}, {u"view-type", u"Simple"}, {u"title", u"T"}}, true, true,
         {{u"[Bad view-type attribute]", ExpectedEntry::SETTINGS, u"view-type", false}}, u"Simple"},
        {"unknown view-type, flag clear", {{u"post-type", u"news"}, {u"view-type", u"grid"}, {u"title", u"T"}}, false,
         true, {}, u"grid"},
        {"no title", {{u"post-type", u"news"}, {u"view-type", u"title"}}, true, true,
         {{titleEntry, ExpectedEntry::NONE, u"", false}}, u"title"},
        {"no title, flag clear", {{u"post-type", u"news"}, {u"view-type", u"title"}}, false, true,
         {{titleEntry, ExpectedEntry::NONE, u"", false}}, u"title"},
        {"no view-type and no title", {{u"post-type", u"news"}}, true, true,
         {{u"[No view-type attribute]", ExpectedEntry::SETTINGS, u"", false},
          {u"[No title attribute] <post-list post-type=\"news\">", ExpectedEntry::NONE, u"", false}},
         u"full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPart();
        // The collector outlives the loop pass; entries left from the previous case would upset
        // the count in expectEntries.
        errors.clear();
        errors.setFlag(c.collectorFlag);
        makePartElement(c.attributes);
        EXPECT_EQ(attachPart(), c.shown) << c.name;
        expectEntries(c.entries, c.name);
        EXPECT_EQ(part->hasErrorView(), !c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(utf8(part->getViewElement()->getAttribute(u"class")),
                      utf8(u"mur-viewtype-" + c.viewTypeClass + u" mur-posttype-news"))
                << c.name;
        }
    }
}

// Only one leading style is skipped. With two, the second stands where post-list is expected and
// is reported as the wrong element.
TEST_F(SettingsReaderTest, FindsThePostListElementOnlyFirstOrAfterTheStyle) {
    struct Case {
        const char* name;
        bool withStyle;
        const char16_t* firstExtraTag;  // inserted before post-list (after the style), or null
        bool emptyPart;
        bool shown;
    };
    const Case cases[] = {
        {"post-list first", false, nullptr, false, true},
        {"style, then post-list", true, nullptr, false, true},
        {"style, then another element", true, u"div", false, false},
        {"another element first", false, u"div", false, false},
        {"two style elements", true, u"style", false, false},
        {"no child at all", false, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPart();
        errors.clear();
        // The settings are complete, so the sole entry that can be expected is the one about the
        // missing post-list element.
        makePartElement({{u"post-type", u"news"}, {u"view-type", u"full"}, {u"title", u"T"}}, u"div", c.withStyle);
        // Stays null when the part element is emptied, and the entry is then expected to carry no
        // element.
        dom::Element* wrong = nullptr;
        if (c.firstExtraTag) {
            wrong = doc.createElement(c.firstExtraTag);
            // Inserting right before settings puts the extra element first, or second when there
            // is a style.
            partElement->insertBefore(wrong, settings);
        }
        if (c.emptyPart) partElement->removeAllChildren();
        EXPECT_EQ(attachPart(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_TRUE(errors.getEntries().empty()) << c.name;
            EXPECT_EQ(utf8(part->getStyleText()), c.withStyle ? "color: red" : "") << c.name;
        } else {
            // Stops the test before entry 0 is read from an empty list.
            ASSERT_EQ(errors.getEntries().size(), 1u) << c.name;
            EXPECT_EQ(utf8(errors.getEntries()[0].message), "[No post-list element]") << c.name;
            EXPECT_EQ(errors.getEntries()[0].element, wrong) << c.name;
            EXPECT_TRUE(errors.getEntries()[0].fatal) << c.name;
            // A part that failed to attach must not stay registered with the site, or it would go
            // on receiving change notices.
            EXPECT_FALSE(site.hasSiteListener(part)) << c.name;
        }
    }
}

// Values are neither trimmed, split nor brought to one case on reading; posts-per-page is the one
// turned into a number here.
TEST_F(SettingsReaderTest, KeepsTheValuesAsWritten) {
    makePartElement({{u"post-type", u"news"}, {u"target", u"Entry"}, {u"view-type", u"date"}, {u"title", u"お知らせ"},
                     {u"category-name", u"tokyo,a;topic"}, {u"posts-per-page", u" 7"}, {u"orderby", u"title"},
                     {u"order", u"asc"}});
    ASSERT_TRUE(attachPart());
    EXPECT_EQ(utf8(part->getPostType()), "news");
    EXPECT_EQ(utf8(part->getTarget()), "Entry");
    // The capitalised "Entry" is kept but does not count as the entry target, so the comparison is
    // case-sensitive.
    EXPECT_FALSE(part->isArchiveOrEntry());
    EXPECT_EQ(part->getViewType(), CZoPartPostList::VIEW_DATE);
    EXPECT_EQ(utf8(part->getTitle()), "お知らせ");
    EXPECT_EQ(utf8(part->getDisplayFilter()), "tokyo,a;topic");
    // The number is read past its leading blank, unlike the pagination value, where " 1" does not
    // count as "1".
    EXPECT_EQ(part->getPostsPerPage(), 7);
    EXPECT_EQ(utf8(part->getOrderKey()), "title");
    EXPECT_EQ(utf8(part->getOrder()), "asc");
    // The part, the site and the id attribute of the view must agree on one id.
    EXPECT_EQ(utf8(part->getPartId()), utf8(site.getPartId(part)));
    EXPECT_EQ(utf8(part->getViewElement()->getAttribute(u"id")), utf8(part->getPartId()));
}

// Only the exact text "1" on a WordPress site turns pagination on; a blank on either side or the
// word "true" leaves it off.
TEST_F(SettingsReaderTest, ReadsPaginationOnlyOnAWordPressSite) {
    struct Case {
        bool wordPress;
        const char16_t* value;  // null: absent
        bool expected;
    };
    const Case cases[] = {
        {true, u"1", true},   {true, u"0", false},  {true, u" 1", false}, {true, u"1 ", false},
        {true, nullptr, false}, {false, u"1", false}, {true, u"true", false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.wordPress ? "WordPress, " : "other site, ") +
                                 (c.value ? "\"" + utf8(c.value) + "\"" : "absent");
        resetPart();
        // Must precede attachPart, since the settings are read during the attach and the result
        // depends on the kind of site.
        site.setWordPress(c.wordPress);
        makePartElement({{u"post-type", u"news"}, {u"view-type", u"title"}, {u"title", u"T"}});
        // Added between building the element and attaching it, so that null leaves the attribute
        // out altogether instead of setting it empty.
        if (c.value) settings->setAttribute(u"pagenation", c.value);
        ASSERT_TRUE(attachPart()) << name;
        EXPECT_EQ(part->getPagination(), c.expected) << name;
    }
}

}  // namespace
