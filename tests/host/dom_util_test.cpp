// CZoDomUtil: element look-ups, the integer reader and the attribute writers.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "host/ZoDomUtil.h"

using dom::Document;
using dom::Element;

TEST(DomUtil, ChildLookUpsSkipText) {
    Document doc;
    Element* root = doc.createElement(u"root");
    CZoDomUtil::addText(root, u" ");
    Element* a = CZoDomUtil::addElement(root, u"a");
    CZoDomUtil::addText(root, u" ");
    Element* b = CZoDomUtil::addElement(root, u"b");
    // The root's first node is the blank text, so a plain walk over nodes would stop there; these
    // look-ups go on to the next element.
    EXPECT_EQ(CZoDomUtil::getFirstChild(root), a);
    EXPECT_EQ(CZoDomUtil::getNextSibling(a), b);
    EXPECT_EQ(CZoDomUtil::getNextSibling(b), nullptr);
    EXPECT_EQ(CZoDomUtil::getFirstChild(root, u"b"), b);
    // Names are compared with regard to case, so "B" does not find b.
    EXPECT_EQ(CZoDomUtil::getFirstChild(root, u"B"), nullptr);
    // A null element is allowed and has the empty name.
    EXPECT_EQ(CZoDomUtil::getName(nullptr), CString());
}

TEST(DomUtil, IntegerReader) {
    struct Case { const char16_t* text; int expected; };
    // A leading blank and a sign are accepted, and reading stops at the first character that is no
    // digit, so "12abc" gives 12. Without any digit the default comes back; 99 is used because no
    // readable case yields it. Numbers beyond the range of int are held at its limits instead of
    // wrapping.
    const Case cases[] = {
        {u"10", 10}, {u" 7", 7}, {u"-3", -3}, {u"+4", 4}, {u"12abc", 12}, {u"abc", 99}, {u"", 99},
        {u"-", 99}, {u"99999999999", INT_MAX}, {u"-99999999999", INT_MIN},
    };
    Document doc;
    Element* e = doc.createElement(u"post-list");
    for (const Case& c : cases) {
        // One element serves all cases: each write replaces the value of the previous one.
        e->setAttribute(u"n", c.text);
        EXPECT_EQ(CZoDomUtil::getAttrValue(e, u"n", 99), c.expected) << CString(c.text).toUtf8();
    }
    EXPECT_EQ(CZoDomUtil::getAttrValue(e, u"missing", 5), 5);
}

TEST(DomUtil, AttributeWritersMarkChangesAndHonourTheFlag) {
    Document doc;
    Element* e = doc.createElement(u"post-list");
    CZoDomUtil::setAttr(e, u"posts-per-page", -12);
    EXPECT_EQ(e->getAttribute(u"posts-per-page").toUtf8(), "-12");
    EXPECT_TRUE(e->getUpdateState() & dom::Node::UPDATE_MODIFIED);

    // The write above has left the modified bit set, so it is cleared first; otherwise the next
    // check could not tell whether the second write set it.
    e->setUpdateState(0);
    // The text "-12" equals what the integer writer stored, so this counts as the same value.
    CZoDomUtil::setAttr(e, u"posts-per-page", u"-12", false);
    EXPECT_EQ(e->getUpdateState(), 0u) << "an unchanged value is no change";

    // With the flag false an empty value is stored and the attribute exists; with true the same
    // call removes it.
    CZoDomUtil::setAttr(e, u"order", u"", false);
    EXPECT_TRUE(CZoDomUtil::hasAttr(e, u"order"));
    CZoDomUtil::setAttr(e, u"order", u"", true);
    EXPECT_FALSE(CZoDomUtil::hasAttr(e, u"order"));

    CString value;
    // A missing attribute is told apart by the false result here, and by the caller's default in
    // the form below.
    EXPECT_FALSE(CZoDomUtil::getAttrValue(e, u"order", value));
    EXPECT_EQ(CZoDomUtil::getAttrValue(e, u"order", u"def").toUtf8(), "def");
}

// The writers given a value to copy and a value to move in do the same: a new
// attribute goes last, a changed one keeps its place, an unchanged one is no change,
// an empty one is removed only when asked; texts are appended alike.
TEST(DomUtil, CopiedAndMovedValuesAreWrittenAlike) {
    struct Write {
        const char16_t* name;
        const char16_t* value;
        bool removeIfEmpty;
        const char* attributes;  // name=value pairs after the write
        bool modified;
    };
    // The writes build on each other, so each expected list includes what earlier rows left.
    // Changing href to "#" keeps it in front of class, and removing an id that was never there is
    // no change.
    const Write writes[] = {
        {u"href", u"posts/p1.html", false, "href=posts/p1.html", true},
        {u"class", u"entry-content", false, "href=posts/p1.html class=entry-content", true},
        {u"href", u"posts/p1.html", false, "href=posts/p1.html class=entry-content", false},
        {u"href", u"#", false, "href=# class=entry-content", true},
        {u"class", u"", false, "href=# class=", true},
        {u"class", u"", true, "href=#", true},
        {u"id", u"", true, "href=#", false},
    };
    for (const bool moved : {false, true}) {
        Document doc;
        Element* e = doc.createElement(u"a");
        for (const Write& w : writes) {
            // Cleared before each write, so the bit checked below speaks of this write alone.
            e->setUpdateState(0);
            CString value(w.value);
            // The cast to a const reference selects the writer that copies, std::move the one that
            // may take the buffer over. After a move the local value is not read again.
            if (moved) CZoDomUtil::setAttr(e, w.name, std::move(value), w.removeIfEmpty);
            else CZoDomUtil::setAttr(e, w.name, static_cast<const CString&>(value), w.removeIfEmpty);
            std::string attributes;
            for (const auto& [name, v] : e->getAttributes())
                attributes += (attributes.empty() ? "" : " ") + name.toUtf8() + "=" + v.toUtf8();
            EXPECT_EQ(attributes, w.attributes) << (moved ? "moved " : "copied ") << CString(w.name).toUtf8();
            EXPECT_EQ((e->getUpdateState() & dom::Node::UPDATE_MODIFIED) != 0, w.modified)
                << (moved ? "moved " : "copied ") << CString(w.name).toUtf8();
        }
        CString first(u"ここに内容が入ります。");
        const CString second(u" & more");
        if (moved) CZoDomUtil::addText(e, std::move(first)); else CZoDomUtil::addText(e, static_cast<const CString&>(first));
        // The second text follows the first; its ampersand is stored as typed and escaped only
        // when serialized.
        CZoDomUtil::addText(e, second);
        EXPECT_EQ(dom::serialize(e).toUtf8(), "<a href=\"#\">ここに内容が入ります。 &amp; more</a>") << moved;
    }
}

TEST(DomUtil, ValueAndEmptiness) {
    Document doc;
    Element* e = doc.createElement(u"name");
    EXPECT_TRUE(CZoDomUtil::isEmpty(e));
    CZoDomUtil::addText(e, u" \n");
    // Text made up of white space alone still counts as empty.
    EXPECT_TRUE(CZoDomUtil::isEmpty(e));
    // Setting a value replaces the blank text from before, so the value read back is the new text
    // alone.
    CZoDomUtil::setValue(e, u"ウィジェット");
    EXPECT_FALSE(CZoDomUtil::isEmpty(e));
    EXPECT_EQ(CZoDomUtil::getValue(e), CString(u"ウィジェット"));
    CZoDomUtil::setValue(e, u"");
    EXPECT_EQ(CZoDomUtil::getValue(e), CString());
    CZoDomUtil::addElement(e, u"br");
    // A child element makes its parent non-empty even when it holds no text itself.
    EXPECT_FALSE(CZoDomUtil::isEmpty(e));
}
