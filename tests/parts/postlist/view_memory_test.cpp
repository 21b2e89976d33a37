// Rebuilding a post list's view frees the view it replaces: a long edit that keeps
// changing the settings leaves the page document as large as it was.
#include "PostListFixture.h"

namespace {

class ViewMemoryTest : public PostListFixture {
protected:
    void SetUp() override {
        PostListFixture::SetUp();
        addListPage(u"news", u"news\\index.html");
        addPost(u"news", u"A", u"a.html", noonOfDay(0), {{u"area", u"tokyo"}});
        addPost(u"news", u"B", u"b.html", noonOfDay(1), {{u"area", u"osaka"}});
        addPost(u"news", u"C", u"c.html", noonOfDay(2), {{u"area", u"tokyo"}});
    }
};

TEST_F(ViewMemoryTest, TenThousandRebuildsLeaveTheNodeCountUnchanged) {
    enum class Rebuild { Update, Reattach };
    struct Case {
        const char* name;
        Attributes settings;
        Rebuild rebuild;
    };
    const Case cases[] = {
        // The full view holds a post content part per entry, whose views sit inside.
        {"update after a settings change", {{u"post-type", u"news"}, {u"view-type", u"full"}, {u"title", u"T"}},
         Rebuild::Update},
        {"detach and attach again",
         {{u"post-type", u"news"}, {u"view-type", u"content"}, {u"title", u"T"}, {u"category-name", u"tokyo"}},
         Rebuild::Reattach},
        {"the error view", {{u"view-type", u"full"}}, Rebuild::Reattach},
    };
    for (const Case& c : cases) {
        resetPart();
        makePartElement(c.settings);
        attachPart();
        const CString firstView = viewText();
        const std::size_t nodes = doc.getNodeCount();
        for (int i = 0; i < 10000; ++i) {
            if (c.rebuild == Rebuild::Update) {
                CZoUpdateState state;
                state.markElement(settings);
                part->update(&state);
            } else {
                part->detach();
                part->attach(partElement, &doc, &site, &errors);
            }
        }
        EXPECT_EQ(doc.getNodeCount(), nodes) << c.name;
        EXPECT_EQ(viewText(), firstView) << c.name;
        EXPECT_FALSE(firstView.IsEmpty()) << c.name;
    }
}

TEST_F(ViewMemoryTest, AViewIsFreedOnlyInTheDocumentItWasBuiltIn) {
    makePartElement({{u"post-type", u"news"}, {u"view-type", u"title"}, {u"title", u"T"}});
    ASSERT_TRUE(attachPart());
    const std::size_t nodes = doc.getNodeCount();
    part->detach();
    // Attached to another document: the first one keeps the old view untouched.
    auto elsewhere = std::make_unique<dom::Document>();
    part->attach(partElement, elsewhere.get(), &site, &errors);
    EXPECT_EQ(doc.getNodeCount(), nodes);
    const std::size_t elsewhereNodes = elsewhere->getNodeCount();
    EXPECT_GT(elsewhereNodes, 0u);
    // A document destroyed while the part was detached is not touched again.
    part->detach();
    elsewhere.reset();
    auto fresh = std::make_unique<dom::Document>();
    part->attach(partElement, fresh.get(), &site, &errors);
    EXPECT_EQ(fresh->getNodeCount(), elsewhereNodes);
    part->detach();
    part->release();
    part = nullptr;
}

}  // namespace
