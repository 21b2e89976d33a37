// The site: part ids, page lists and listeners that may leave while being told.
#include <gtest/gtest.h>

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
