// CZoDomUtil: element look-ups, the integer reader and the attribute writers.
#include <gtest/gtest.h>

#include <climits>

#include "host/ZoDomUtil.h"

using dom::Document;
using dom::Element;

// Exercises the static helpers that read and write elements: child lookups, attribute values as
// text or number, and element text. Each test builds one element or a small tree and checks what a
// helper returns, including the fallback when nothing matches. The attribute tests also watch the
// node's update state, which the writers use to mark changes.
TEST(DomUtil, ChildLookUpsSkipText) {
    Document doc;
    Element* root = doc.createElement(u"root");
    CZoDomUtil::addText(root, u" ");
    Element* a = CZoDomUtil::addElement(root, u"a");
    CZoDomUtil::addText(root, u" ");
    Element* b = CZoDomUtil::addElement(root, u"b");
    EXPECT_EQ(CZoDomUtil::getFirstChild(root), a);
    EXPECT_EQ(CZoDomUtil::getNextSibling(a), b);
    EXPECT_EQ(CZoDomUtil::getNextSibling(b), nullptr);
    EXPECT_EQ(CZoDomUtil::getFirstChild(root, u"b"), b);
    // Names are matched by exact case, and a name without a match gives null.
    EXPECT_EQ(CZoDomUtil::getFirstChild(root, u"B"), nullptr);
    EXPECT_EQ(CZoDomUtil::getName(nullptr), CString());
}

TEST(DomUtil, IntegerReader) {
    struct Case { const char16_t* text; int expected; };
    // Leading space and a sign are accepted and reading stops at the first character that is no
    // digit, so "12abc" gives 12. Without any digit the default 99 comes back, and a number
    // outside the int range is held at INT_MAX or INT_MIN.
    const Case cases[] = {
        {u"10", 10}, {u" 7", 7}, {u"-3", -3}, {u"+4", 4}, {u"12abc", 12}, {u"abc", 99}, {u"", 99},
        {u"-", 99}, {u"99999999999", INT_MAX}, {u"-99999999999", INT_MIN},
    };
    Document doc;
    Element* e = doc.createElement(u"post-list");
    for (const Case& c : cases) {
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

    // Clearing the state first shows whether the next write marks the element. It writes the text
    // "-12", equal to what the number -12 was stored as.
    e->setUpdateState(0);
    CZoDomUtil::setAttr(e, u"posts-per-page", u"-12", false);
    EXPECT_EQ(e->getUpdateState(), 0u) << "an unchanged value is no change";

    CZoDomUtil::setAttr(e, u"order", u"", false);
    EXPECT_TRUE(CZoDomUtil::hasAttr(e, u"order"));
    // With the flag set, an empty value removes the attribute instead of storing it empty, so the
    // reads below fall back to false and to the default.
    CZoDomUtil::setAttr(e, u"order", u"", true);
    EXPECT_FALSE(CZoDomUtil::hasAttr(e, u"order"));

    CString value;
    EXPECT_FALSE(CZoDomUtil::getAttrValue(e, u"order", value));
    EXPECT_EQ(CZoDomUtil::getAttrValue(e, u"order", u"def").toUtf8(), "def");
}

TEST(DomUtil, ValueAndEmptiness) {
    Document doc;
    Element* e = doc.createElement(u"name");
    EXPECT_TRUE(CZoDomUtil::isEmpty(e));
    CZoDomUtil::addText(e, u" \n");
    EXPECT_TRUE(CZoDomUtil::isEmpty(e));
    // Replaces the whitespace text added before instead of appending to it, since getValue then
    // returns exactly this string.
    CZoDomUtil::setValue(e, u"ウィジェット");
    EXPECT_FALSE(CZoDomUtil::isEmpty(e));
    EXPECT_EQ(CZoDomUtil::getValue(e), CString(u"ウィジェット"));
    CZoDomUtil::setValue(e, u"");
    EXPECT_EQ(CZoDomUtil::getValue(e), CString());
    // A child element makes its parent non-empty even though there is no text in it; whitespace
    // alone did not.
    CZoDomUtil::addElement(e, u"br");
    EXPECT_FALSE(CZoDomUtil::isEmpty(e));
}
