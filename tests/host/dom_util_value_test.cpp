// CZoDomUtil::getValue with a found flag: a stored empty text is a value, an element
// holding nothing is none.
#include <gtest/gtest.h>

#include "host/ZoDomUtil.h"

TEST(DomUtilValue, FoundFlagTellsEmptyFromNothing) {
    dom::Document doc;
    dom::Element* e = doc.createElement(u"name");
    CString value = u"untouched";
    EXPECT_FALSE(CZoDomUtil::getValue(nullptr, value));
    EXPECT_FALSE(CZoDomUtil::getValue(e, value)) << "no node at all";
    EXPECT_EQ(value.toUtf8(), "untouched");

    CZoDomUtil::setValue(e, u"");
    EXPECT_TRUE(CZoDomUtil::getValue(e, value)) << "a stored empty text";
    EXPECT_EQ(value.toUtf8(), "");

    CZoDomUtil::setValue(e, u" a ");
    CZoDomUtil::addText(CZoDomUtil::addElement(e, u"b"), u"b");
    EXPECT_TRUE(CZoDomUtil::getValue(e, value));
    EXPECT_EQ(value.toUtf8(), " a b") << "all text below, untrimmed";
}
