// The four part templates: registration order and names, look-up by name, and the
// constant answers of the host's six queries.
#include <gtest/gtest.h>

#include <memory>

#include "host/ZoEngineer.h"
#include "host/ZoPart.h"
#include "plugin/src/function_table.h"
#include "plugin/src/templates/part_templates.h"

namespace {

// Checks the part templates in two ways: through the engineer that registerPartTemplates fills,
// and as objects built directly for the constant queries. The engineer is one shared instance, so
// the fixture destroys it before and after each test; a test that needs it creates it before
// registering.
class TemplatesTest : public ::testing::Test {
protected:
    // A leftover engineer would break the null check and the counts of 4 and 8 below.
    void SetUp() override { CZoEngineer::destroyInstance(); }
    void TearDown() override { CZoEngineer::destroyInstance(); }
};

TEST_F(TemplatesTest, NoEngineerRegistersNothing) {
    zowp::registerPartTemplates();  // must not crash
    EXPECT_EQ(CZoEngineer::getInstance(), nullptr);
}

TEST_F(TemplatesTest, RegistersFourTemplatesFoundByName) {
    CZoEngineer* engineer = CZoEngineer::createInstance();
    zowp::registerPartTemplates();
    ASSERT_EQ(engineer->getPartTemplateCount(), 4);
    for (const char16_t* name : {u"wp-post-list", u"entry-content", u"wp-widget-area", u"wp-login-button"}) {
        CZoPartTemplate* t = engineer->getPartTemplate(name);
        ASSERT_NE(t, nullptr) << CString(name).toUtf8();
        EXPECT_EQ(t->getName(), CString(name));
    }
    // The name alone does not prove the class behind it, so the cast checks that too.
    EXPECT_NE(dynamic_cast<CZoPartTemplatePostContent*>(engineer->getPartTemplate(u"entry-content")), nullptr);
    // Look-up distinguishes case: the capitals make this an unknown name, answered with null.
    EXPECT_EQ(engineer->getPartTemplate(u"Entry-Content"), nullptr);

    // Registering again adds a second set; the library does not guard against it.
    zowp::registerPartTemplates();
    EXPECT_EQ(engineer->getPartTemplateCount(), 8);
}

TEST_F(TemplatesTest, SixQueriesAnswerTheirConstants) {
    struct Row {
        // Owned by the row and never registered, so this test needs no engineer.
        std::unique_ptr<CZoPartTemplate> t;
        bool answers[6];
    };
    Row rows[] = {
        {std::make_unique<CZoPartTemplatePostList>(), {true, true, false, false, false, true}},
        {std::make_unique<CZoPartTemplatePostContent>(), {true, false, false, false, true, true}},
        {std::make_unique<CZoPartTemplateWpWidgetArea>(), {true, true, false, true, false, true}},
        {std::make_unique<CZoPartTemplateWpLoginButton>(), {true, true, false, true, false, true}},
    };
    for (const Row& r : rows) {
        // The order here must match the columns of answers above; the failure message counts
        // queries from 1.
        const bool got[6] = {r.t->isInsertable(), r.t->isCopyable(), r.t->isInlinePart(),
                             r.t->isDesignable(), r.t->isTextPart(), r.t->isWordPressPart()};
        for (int q = 0; q < 6; ++q) EXPECT_EQ(got[q], r.answers[q]) << r.t->getName().toUtf8() << " query " << q + 1;
    }
}

TEST_F(TemplatesTest, CreatePartMakesDistinctPartsOfTheTemplate) {
    CZoEngineer* engineer = CZoEngineer::createInstance();
    zowp::registerPartTemplates();
    for (const char16_t* name : {u"wp-post-list", u"entry-content", u"wp-widget-area", u"wp-login-button"}) {
        CZoPartTemplate* t = engineer->getPartTemplate(name);
        // Both parts are alive at once, so different addresses prove that two objects were made.
        CZoPart* a = t->createPart(nullptr);
        CZoPart* b = t->createPart(nullptr);
        if (!a) {
            // The part class of this template has not been built into the core yet.
            EXPECT_EQ(b, nullptr);
            continue;
        }
        EXPECT_NE(a, b) << CString(name).toUtf8();
        EXPECT_EQ(a->getTemplate(), t);
        EXPECT_EQ(b->getTemplate(), t);
        // The test gives up each part it was handed; the template stays with the engineer.
        a->release();
        b->release();
    }
}

}  // namespace
