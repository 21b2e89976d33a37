// A post list remembers its pass over the posts and brings it up to date from the
// pages' change stamps: whatever changes a page, a post or a page list, the next
// selection sees it, even with no change notice and when a new object takes a freed
// one's address.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ZoPageList.h"
#include "parts/postlist/PostListWorkingList.h"

namespace {

std::string labels(const std::vector<CZoPage*>& pages) {
    std::string out;
    for (const CZoPage* p : pages) {
        const std::string name = p->getHtmlFileName().toUtf8();
        out += (out.empty() ? "" : " ") + (name.empty() ? "(unnamed)" : name);
    }
    return out;
}

void fill(CZoPost& post, const char16_t* label, std::int64_t date, const char16_t* area, bool hidden = false) {
    post.setHtmlFileName(label);
    post.setTitle(label);
    post.setDate(date);
    post.setTaxonomyValues(u"area", area);
    post.setHidden(hidden);
}

// A list page and posts p1 to p4 (p3 fails the filter, p4 is hidden), and p5, made
// but not in the list. Lists and posts live in optional slots, so that a case can
// destroy one and make another at the same address.
struct Model {
    CZoPage listPage;
    std::optional<CZoPageList> list;
    std::optional<CZoPost> p1, p2, p3, p4, p5;

    // twice: the list holds p2 a second time, after p4.
    explicit Model(bool twice = false) {
        listPage.setHtmlFileName(u"list.html");
        fill(p1.emplace(), u"p1", 100, u"tokyo");
        fill(p2.emplace(), u"p2", 300, u"tokyo, osaka");
        fill(p3.emplace(), u"p3", 200, u"osaka");
        fill(p4.emplace(), u"p4", 400, u"tokyo", true);
        fill(p5.emplace(), u"p5", 50, u"tokyo");
        list.emplace();
        for (CZoPage* page : std::initializer_list<CZoPage*>{&listPage, &*p1, &*p2, &*p3, &*p4}) list->addPage(page);
        if (twice) list->addPage(&*p2);
    }

    std::string shown(const CString& orderKey, const CString& order, int perPage) const {
        const std::vector<FilterRow> tokyo{{u"area", u"tokyo", true}};
        return labels(selectShownPages(buildWorkingList(&*list), tokyo, orderKey, order, perPage));
    }
};

TEST(PassMemory, EveryChangeIsSeenByTheNextSelection) {
    struct Case {
        const char* name;
        std::function<void(Model&)> change;
        const char16_t* orderKey;
        const char* shown;  // ascending, every post (before the change: p1 p2 by either key)
    };
    const Case cases[] = {
        {"a post hidden", [](Model& m) { m.p1->setHidden(true); }, u"date", "p2"},
        {"a post shown", [](Model& m) { m.p4->setHidden(false); }, u"date", "p1 p2 p4"},
        {"a date", [](Model& m) { m.p1->setDate(500); }, u"date", "p2 p1"},
        {"a title", [](Model& m) { m.p2->setTitle(u"a"); }, u"title", "p2 p1"},
        {"a file name", [](Model& m) { m.p2->setHtmlFileName(u"p2b"); }, u"date", "p1 p2b"},
        {"a value taken off", [](Model& m) { m.p2->setTaxonomyValues(u"area", u"osaka"); }, u"date", "p1"},
        {"a value given", [](Model& m) { m.p3->setTaxonomyValues(u"area", u"kyoto, tokyo"); }, u"date", "p1 p3 p2"},
        {"one post in, another out",
         [](Model& m) {
             m.p3->setTaxonomyValues(u"area", u"tokyo");
             m.p2->setHidden(true);
         },
         u"date", "p1 p3"},
        {"setters of what the list does not read",
         [](Model& m) {
             m.p1->setThumbnail(u"a.png");
             m.p1->setTemplate(true);
             m.p2->setPostType(u"news");
             m.p2->setDocument(std::make_unique<dom::Document>());
             m.p3->setContentElement(nullptr);
         },
         u"title", "p1 p2"},
        {"a page added", [](Model& m) { m.list->addPage(&*m.p5); }, u"date", "p5 p1 p2"},
        {"the list freed and another made in its place",
         [](Model& m) {
             const CZoPageList* before = &*m.list;
             m.list.reset();
             m.list.emplace();
             ASSERT_EQ(&*m.list, before);
             m.list->addPage(&m.listPage);
             m.list->addPage(&*m.p2);
         },
         u"date", "p2"},
        {"a post freed and another made in its place",
         [](Model& m) {
             const CZoPost* before = &*m.p1;
             m.p1.reset();
             m.p1.emplace();  // no values: fails the filter
             ASSERT_EQ(&*m.p1, before);
         },
         u"date", "p2"},
        {"a post freed and one that passes made in its place",
         [](Model& m) {
             m.p1.reset();
             fill(m.p1.emplace(), u"p6", 600, u"tokyo");
         },
         u"date", "p2 p6"},
    };
    // The pass remembered before the change may have keys of the order asked for
    // after it, of the other order, or none.
    for (const char16_t* settledBy : {u"title", u"date", u""})
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (settledBy[0] ? ", settled by " : ", settled unordered") +
                                     CString(settledBy).toUtf8();
            Model m;
            // Settled first: the same list and filter selected in other orders and sizes,
            // as the editor re-attaches after a setting change.
            EXPECT_EQ(m.shown(settledBy, u"DESC", 0), settledBy[0] ? "p2 p1" : "p1 p2") << name;
            EXPECT_EQ(m.shown(settledBy, u"ASC", 1), "p1") << name;
            c.change(m);
            EXPECT_EQ(m.shown(c.orderKey, u"ASC", 0), c.shown) << name;
            // Changes after the pass was brought up to date that change nothing shown.
            m.listPage.setTitle(u"List");
            m.p4->setThumbnail(u"b.png");
            EXPECT_EQ(m.shown(c.orderKey, u"ASC", 0), c.shown) << name << ", then unrelated changes";
        }
}

TEST(PassMemory, APageTheListHoldsTwiceKeepsOneVerdict) {
    struct Case {
        const char* name;
        std::function<void(Model&)> change;
        const char* shown;  // by date, ascending
    };
    const Case cases[] = {
        {"another post changed", [](Model& m) { m.p1->setDate(350); }, "p2 p2 p1"},
        {"the page itself changed", [](Model& m) { m.p2->setDate(50); }, "p2 p2 p1"},
        {"the page dropped", [](Model& m) { m.p2->setHidden(true); }, "p1"},
        {"the post before it dropped", [](Model& m) { m.p1->setHidden(true); }, "p2 p2"},
    };
    for (const Case& c : cases) {
        Model m(true);
        EXPECT_EQ(m.shown(u"date", u"ASC", 0), "p1 p2 p2") << c.name;
        c.change(m);
        EXPECT_EQ(m.shown(u"date", u"ASC", 0), c.shown) << c.name;
    }
}

}  // namespace
