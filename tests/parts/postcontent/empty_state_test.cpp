// The post content's view keeps a minimum height while the body is empty and drops
// its inline style once the body has content; the update state hears of each change.
#include "post_content_fixture.h"

namespace {

struct EmptyStateCase {
    const char* name;
    const char16_t* styleBefore;  // the view's "style" before the update; null: none
    const char16_t* body;         // see setBody
    const char16_t* styleAfter;   // null: no "style" attribute expected
    unsigned flags;               // the update state's flag word afterwards
};

const EmptyStateCase kEmptyStateCases[] = {
    {"empty body gets the minimum height", nullptr, nullptr, u"min-height: 100px", CZoUpdateState::VIEW_CHANGED},
    {"blank text counts as empty", nullptr, u" \n\t ", u"min-height: 100px", CZoUpdateState::VIEW_CHANGED},
    {"empty body already at minimum height", u"min-height: 100px", nullptr, u"min-height: 100px",
     CZoUpdateState::VIEW_CHANGED},
    {"typing removes the minimum height", u"min-height: 100px", u"text", nullptr, CZoUpdateState::VIEW_CHANGED},
    {"content removes any inline style", u"color: red; min-height: 100px", u"<p>", nullptr,
     CZoUpdateState::VIEW_CHANGED},
    {"content without a style changes nothing", nullptr, u"text", nullptr, 0},
};

TEST_F(PostContentTest, EmptyStateFollowsTheBody) {
    for (const EmptyStateCase& c : kEmptyStateCases) {
        SCOPED_TRACE(c.name);
        setBody(u"first");
        ASSERT_TRUE(attachPart(&parent));
        dom::Element* view = part->getViewElement();
        ASSERT_NE(view, nullptr);
        if (c.styleBefore)
            view->setAttribute(u"style", c.styleBefore);
        else
            view->removeAttribute(u"style");

        setBody(c.body);
        CZoUpdateState state;
        state.markElement(content);
        part->update(&state);

        if (c.styleAfter) {
            EXPECT_EQ(view->getAttribute(u"style").toUtf8(), CString(c.styleAfter).toUtf8());
        } else {
            EXPECT_FALSE(view->hasAttribute(u"style")) << view->getAttribute(u"style").toUtf8();
        }
        EXPECT_EQ(state.getFlags(), c.flags);

        part->detach();
        part->release();
        part = nullptr;
    }
}

TEST_F(PostContentTest, AttachingAnEmptyBodyShowsTheMinimumHeight) {
    ASSERT_TRUE(attachPart(&parent));
    EXPECT_EQ(part->getViewElement()->getAttribute(u"style").toUtf8(), "min-height: 100px");
}

}  // namespace
