// A post list remembers its pass over the posts while the site model is unchanged:
// whatever changes a page, a post or a page list, the next selection sees it, even
// with no change notice and when a new object takes a freed one's address.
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

    Model() {
        listPage.setHtmlFileName(u"list.html");
        fill(p1.emplace(), u"p1", 100, u"tokyo");
        fill(p2.emplace(), u"p2", 300, u"tokyo, osaka");
        fill(p3.emplace(), u"p3", 200, u"osaka");
        fill(p4.emplace(), u"p4", 400, u"tokyo", true);
        fill(p5.emplace(), u"p5", 50, u"tokyo");
        list.emplace();
        for (CZoPage* page : std::initializer_list<CZoPage*>{&listPage, &*p1, &*p2, &*p3, &*p4}) list->addPage(page);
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
        {"a value taken off", [](Model& m) { m.p2->setTaxonomyValues(u"area", u"osaka"); }, u"date", "p1"},
        {"a value given", [](Model& m) { m.p3->setTaxonomyValues(u"area", u"kyoto, tokyo"); }, u"date", "p1 p3 p2"},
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
    };
    for (const Case& c : cases) {
        Model m;
        // Settled first: the same list and filter selected in other orders and sizes,
        // as the editor re-attaches after a setting change.
        EXPECT_EQ(m.shown(c.orderKey, u"DESC", 0), "p2 p1") << c.name;
        EXPECT_EQ(m.shown(c.orderKey, u"ASC", 1), "p1") << c.name;
        c.change(m);
        EXPECT_EQ(m.shown(c.orderKey, u"ASC", 0), c.shown) << c.name;
    }
}

}  // namespace
