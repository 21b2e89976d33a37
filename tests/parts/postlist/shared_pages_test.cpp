// Post lists of one host command (CZoCommandScope) share their shown pages: the
// views are the same as without sharing, and a site change notice, the end of the
// command or another site makes the next list read the posts again.
#include "PostListFixture.h"

#include "host/ZoCommandScope.h"

namespace {

class SharedPagesTest : public PostListFixture {
protected:
    void SetUp() override {
        PostListFixture::SetUp();
        addListPage(u"news", u"news\\index.html");
        first = addPost(u"news", u"B", u"b.html", noonOfDay(1), {{u"area", u"tokyo, osaka"}, {u"topic", u"food"}});
        addPost(u"news", u"A", u"a.html", noonOfDay(1), {{u"area", u"tokyo"}});
        addPost(u"news", u"C", u"c.html", noonOfDay(0), {{u"area", u"osaka"}, {u"topic", u"food"}});
        addPost(u"news", u"A", u"a2.html", noonOfDay(2), {{u"area", u"tokyo"}, {u"topic", u"food"}});
        addPost(u"news", u"D", u"d.html", noonOfDay(3), {{u"area", u"tokyo"}}, true);
    }

    // The view of a new part on partElement, without its id (each part has its own).
    std::string attachedView() {
        resetPart();
        attachPart();
        std::string view = utf8(viewText());
        const std::size_t id = view.find(" id=\"zo-part-");
        if (id != std::string::npos) view.erase(id, view.find('"', id + 5) + 1 - id);
        return view;
    }

    CZoPost* first = nullptr;
};

TEST_F(SharedPagesTest, SharedListsGiveTheViewsOfUnsharedOnes) {
    struct Case {
        Attributes settings;
    };
    const Case cases[] = {
        {{{u"post-type", u"news"}, {u"view-type", u"title"}, {u"orderby", u"title"}, {u"order", u"ASC"}}},
        {{{u"post-type", u"news"}, {u"view-type", u"date"}, {u"orderby", u"date"}, {u"order", u"DESC"},
          {u"posts-per-page", u"2"}}},
        {{{u"post-type", u"news"}, {u"view-type", u"simple"}, {u"orderby", u"date"}, {u"category-name", u"tokyo"}}},
        {{{u"post-type", u"news"}, {u"view-type", u"full"}, {u"orderby", u"title"}, {u"order", u"DESC"},
          {u"category-name", u"tokyo, food;topic"}, {u"posts-per-page", u"0"}}},
    };
    // Every case once alone, then all in one command twice over, so that each list
    // after the first of its settings takes a shared answer.
    std::vector<std::string> alone;
    for (const Case& c : cases) {
        makePartElement(c.settings);
        alone.push_back(attachedView());
        EXPECT_NE(alone.back().find("<div class=\"mur-viewtype-"), std::string::npos);
    }
    const CZoCommandScope command;
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            makePartElement(cases[i].settings);
            EXPECT_EQ(attachedView(), alone[i]) << "case " << i << ", round " << round;
        }
}

TEST_F(SharedPagesTest, AChangeNoticeOrTheCommandsEndMakesTheListReadThePostsAgain) {
    makePartElement({{u"post-type", u"news"}, {u"view-type", u"title"}, {u"orderby", u"title"}, {u"order", u"ASC"},
                     {u"posts-per-page", u"1"}});
    {
        const CZoCommandScope command;
        const std::string before = attachedView();
        EXPECT_NE(before.find("a.html"), std::string::npos);
        // Changed without a notice: the command's lists keep what they were given.
        first->setTitle(u"0 first");
        EXPECT_EQ(attachedView(), before);
        site.notifySiteListeners(CZoSite::CHANGE_PAGE_CONTENT, nullptr, first);
        EXPECT_NE(attachedView().find("b.html"), std::string::npos) << "the notice ends the sharing";
        first->setTitle(u"B");
        EXPECT_NE(attachedView().find("b.html"), std::string::npos);
    }
    // Outside a command every list reads the posts as they are now.
    EXPECT_NE(attachedView().find("a.html"), std::string::npos);
    {
        const CZoCommandScope next;
        EXPECT_NE(attachedView().find("a.html"), std::string::npos);
        first->setTitle(u"0 first");
    }
    {
        const CZoCommandScope another;
        EXPECT_NE(attachedView().find("b.html"), std::string::npos) << "a new command shares nothing old";
    }
}

TEST_F(SharedPagesTest, AnotherSiteSharesNothing) {
    const CZoCommandScope command;
    makePartElement({{u"post-type", u"news"}, {u"view-type", u"title"}, {u"orderby", u"title"}});
    const std::string here = attachedView();
    EXPECT_NE(here.find("a.html"), std::string::npos);
    // Another site: its own pages, even for a page list of the same post type.
    CZoSite other;
    auto post = std::make_unique<CZoPost>();
    post->setTitle(u"Z");
    post->setHtmlFileName(u"z.html");
    post->setPostType(u"news");
    auto listPage = std::make_unique<CZoPage>();
    listPage->setHtmlFileName(u"news\\index.html");
    other.postList(u"news").addPage(other.addPage(std::move(listPage)));
    other.postList(u"news").addPage(other.addPage(std::move(post)));
    resetPart();
    part = static_cast<CZoPartPostList*>(engineer->getPartTemplate(u"wp-post-list")->createPart(nullptr));
    part->attach(partElement, &doc, &other, &errors);
    const std::string there = utf8(viewText());
    EXPECT_NE(there.find("z.html"), std::string::npos);
    EXPECT_EQ(there.find("a.html"), std::string::npos);
    resetPart();
}

}  // namespace
