// The widget-area name: stored as the text of a "name" element inside the part's
// element, the default while none is stored, and an empty name kept empty.
#include <gtest/gtest.h>

#include "host/ZoDomUtil.h"
#include "parts/widgetarea/WidgetAreaFixture.h"

namespace {

int nameElementCount(const dom::Element* element) {
    int count = 0;
    for (const dom::Element* e = CZoDomUtil::getFirstChild(element); e; e = CZoDomUtil::getNextSibling(e))
        count += e->getTagName() == u"name";
    return count;
}

TEST(WidgetAreaName, DefaultWhileNothingIsStored) {
    WidgetArea w;
    EXPECT_EQ(w.part->getWidgetAreaName().toUtf8(), "ウィジェットエリア") << "before the first attach";
    ASSERT_TRUE(w.attach());
    EXPECT_EQ(w.part->getWidgetAreaName().toUtf8(), "ウィジェットエリア") << "no name element";
    EXPECT_EQ(nameElementCount(w.element), 0) << "reading creates nothing";

}

TEST(WidgetAreaName, EmptyNameElementFromAPageReadsEmpty) {
    // What a saved page holds after the name was cleared: the element without text.
    WidgetArea w;
    CZoDomUtil::addElement(w.element, u"name");
    ASSERT_TRUE(w.attach());
    EXPECT_EQ(w.part->getWidgetAreaName().toUtf8(), "");
}

TEST(WidgetAreaName, FirstWriteCreatesTheElementLaterWritesReuseIt) {
    WidgetArea w;
    CZoDomUtil::addElement(w.element, u"style");
    ASSERT_TRUE(w.attach());

    w.part->setWidgetAreaName(u" サイドバー ");
    ASSERT_EQ(nameElementCount(w.element), 1);
    dom::Element* stored = CZoDomUtil::getFirstChild(w.element, u"name");
    EXPECT_EQ(w.element->getLastChild(), stored) << "appended after the style";
    EXPECT_EQ(stored->getAttributes().size(), 0u) << "no id, no class";
    EXPECT_EQ(CZoDomUtil::getValue(stored).toUtf8(), " サイドバー ") << "stored untrimmed";
    EXPECT_EQ(w.part->getWidgetAreaName().toUtf8(), " サイドバー ");

    w.part->setWidgetAreaName(u"フッター");
    EXPECT_EQ(nameElementCount(w.element), 1);
    EXPECT_EQ(CZoDomUtil::getFirstChild(w.element, u"name"), stored);
    EXPECT_EQ(w.part->getWidgetAreaName().toUtf8(), "フッター");
}

TEST(WidgetAreaName, EmptyNameReadsBackEmpty) {
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    w.part->setWidgetAreaName(u"サイドバー");
    w.part->setWidgetAreaName(u"");
    EXPECT_EQ(nameElementCount(w.element), 1);
    EXPECT_EQ(w.part->getWidgetAreaName().toUtf8(), "");
}

TEST(WidgetAreaName, ReadFromThePageAsStored) {
    // A page read by the host: the name element need not be the first child.
    WidgetArea w;
    CZoDomUtil::addElement(w.element, u"style");
    CZoDomUtil::setValue(CZoDomUtil::addElement(w.element, u"name"), u"<b>&amp; 'x'");
    CZoDomUtil::setValue(CZoDomUtil::addElement(w.element, u"name"), u"second");
    ASSERT_TRUE(w.attach());
    EXPECT_EQ(w.part->getWidgetAreaName().toUtf8(), "<b>&amp; 'x'");
}

}  // namespace
