// The site: part ids, page lists and listeners that may leave while being told.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/ZoPart.h"
#include "host/ZoSite.h"

namespace {

// Tests a site's part ids, its page lists by post type and its change notifications. The recorder
// stands in as a listener: it counts its calls, keeps the last kind and can remove another
// listener from inside the callback. That removal changes the site's listener list while the site
// is working through it.
struct Recorder : CZoSiteListener {
    CZoSite* site = nullptr;
    CZoSiteListener* removeOnCall = nullptr;
    int calls = 0;
    int lastKind = 0;
    void onSiteChanged(int, int kind, CZoUpdateState*, CZoPage*) override {
        ++calls;
        lastKind = kind;
        if (removeOnCall) site->removeSiteListener(removeOnCall);
    }
};

TEST(Site, PartIdsAreStableAndDistinct) {
    CZoSite site;
    CZoPart a(nullptr, nullptr), b(nullptr, nullptr);
    const CString idA = site.getPartId(&a);
    EXPECT_EQ(site.getPartId(&a), idA);
    EXPECT_NE(site.getPartId(&b), idA);
}

// Ids are numbered in the order they are asked for: a part without a parent gets
// the site's next number, a child its parent's id and the parent's next child number,
// over enough parts to pass from one digit to two.
TEST(Site, PartIdsAreNumberedInTurn) {
    CZoSite site;
    std::vector<std::unique_ptr<CZoPart>> roots, children;
    for (int i = 0; i < 12; ++i) roots.push_back(std::make_unique<CZoPart>(nullptr, nullptr));
    for (int i = 0; i < 11; ++i) children.push_back(std::make_unique<CZoPart>(nullptr, roots[10].get()));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(site.getPartId(roots[i].get()), CString::Formatted(u"zo-part-%d", i + 1));
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(site.getPartId(children[i].get()), site.getPartId(roots[10].get()) + CString::Formatted(u"-%d", i + 1));
    // A grandchild: the child's whole id, then its own number.
    CZoPart grandchild(nullptr, children[9].get());
    EXPECT_EQ(site.getPartId(&grandchild), CString(u"zo-part-11-10-1"));
    // A forgotten part is numbered anew when asked again.
    site.forgetPart(roots[0].get());
    EXPECT_EQ(site.getPartId(roots[0].get()), CString(u"zo-part-13"));
}

TEST(Site, PostListsExistOnlyWhenMade) {
    CZoSite site;
    EXPECT_EQ(site.getPostList(u"news"), nullptr);
    CZoPage* list = site.addPage(std::make_unique<CZoPage>());
    // postList makes the list when there is none, whereas getPostList only looks and answers null.
    site.postList(u"news").addPage(list);
    ASSERT_NE(site.getPostList(u"news"), nullptr);
    EXPECT_EQ(site.getPostList(u"news")->getPageAt(0), list);
    EXPECT_EQ(site.getPostList(u"news")->getPageAt(1), nullptr);
}

TEST(Site, ListenersMayUnregisterDuringNotification) {
    CZoSite site;
    Recorder first, second;
    first.site = second.site = &site;
    first.removeOnCall = &second;  // the first removes the second before its turn
    site.addSiteListener(&first);
    site.addSiteListener(&second);
    site.addSiteListener(&first);  // once only
    // Although first was added twice it is told once, and second, removed during that call, is not
    // told at all.
    site.notifySiteListeners(CZoSite::CHANGE_PAGE_CONTENT, nullptr, nullptr);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.lastKind, 4);
    EXPECT_EQ(second.calls, 0);
    EXPECT_FALSE(site.hasSiteListener(&second));
}

}  // namespace
