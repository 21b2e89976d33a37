// CZoDomUtil::getValue with a found flag: only a missing element has no value; an
// element holding nothing (as a saved and re-read empty value is) has the empty one.
#include <gtest/gtest.h>

#include "host/ZoDomUtil.h"

TEST(DomUtilValue, FoundFlagTellsEmptyFromNothing) {
    dom::Document doc;
    dom::Element* e = doc.createElement(u"name");
    CString value = u"untouched";
    EXPECT_FALSE(CZoDomUtil::getValue(nullptr, value));
    EXPECT_EQ(value.toUtf8(), "untouched");
    EXPECT_TRUE(CZoDomUtil::getValue(e, value)) << "no node at all: the empty value";
    EXPECT_EQ(value.toUtf8(), "");

    CZoDomUtil::setValue(e, u"");
    EXPECT_TRUE(CZoDomUtil::getValue(e, value)) << "a stored empty text";
    EXPECT_EQ(value.toUtf8(), "");

    CZoDomUtil::setValue(e, u" a ");
    CZoDomUtil::addText(CZoDomUtil::addElement(e, u"b"), u"b");
    EXPECT_TRUE(CZoDomUtil::getValue(e, value));
    EXPECT_EQ(value.toUtf8(), " a b") << "all text below, untrimmed";
}
