// The widget area's style targets and its answers to the host's queries.
#include <gtest/gtest.h>

#include "parts/widgetarea/WidgetAreaFixture.h"

namespace {

// Checks what the widget area tells the host: the list of elements that can be styled, and its id,
// label, selector and template. The expected host targets come from a plain part of the same
// template instead of being written out, so the test pins just the widget area's own additions and
// their place after the host's.
TEST(WidgetAreaStyleTargets, HostTargetsThenSevenOfItsOwn) {
    WidgetArea w;
    ASSERT_TRUE(w.attach());

    CZoStyleHelperArray host;
    CZoPart plain(&w.partTemplate, nullptr);
    plain.getStyleHelpers(host);

    CZoStyleHelperArray got;
    w.part->getStyleHelpers(got);

    const struct {
        const char* selector;
        const char* label;
    } own[] = {
        {"&> aside.widget", "ウィジェット"},
        {"&> aside.widget> .widget-title", "ウィジェットタイトル"},
        {"&> aside.widget> ul", "リスト"},
        {"&> aside.widget> ul> li", "リスト項目"},
        {"&> aside.widget> ul> li> a", "リスト項目リンク"},
        {"&> aside.widget> ul> li> a:hover", "リスト項目リンク（ホバー）"},
        {"&> aside.widget> ul> li> a:visited", "リスト項目リンク（訪問済み）"},
    };
    const int ownCount = static_cast<int>(std::size(own));
    // Checked before the loops, which index the list up to this size.
    ASSERT_EQ(got.GetSize(), host.GetSize() + ownCount);
    for (int i = 0; i < host.GetSize(); ++i) {
        EXPECT_EQ(got[i]->getSelector(), host[i]->getSelector()) << "host target " << i;
        EXPECT_EQ(got[i]->getLabel(), host[i]->getLabel()) << "host target " << i;
        EXPECT_EQ(got[i]->getKind(), host[i]->getKind()) << "host target " << i;
    }
    for (int i = 0; i < ownCount; ++i) {
        // The own targets start where the host's end, so own[0] is compared with the entry at
        // index host.GetSize().
        const CZoStyleHelper* h = got[host.GetSize() + i];
        EXPECT_EQ(h->getSelector().toUtf8(), own[i].selector) << "target " << i;
        EXPECT_EQ(h->getLabel().toUtf8(), own[i].label) << "target " << i;
        EXPECT_EQ(h->getKind(), CZoStyleHelper::KIND_BLOCK) << "target " << i;
        EXPECT_EQ(h->getOwner(), w.part) << "target " << i;
        EXPECT_EQ(h->getSecondPart(), nullptr) << "target " << i;
    }
}

TEST(WidgetAreaQueries, AnswersOfItsOwn) {
    WidgetArea w;
    // Asked before attach on purpose: the id is empty until then and afterwards equals the site's.
    EXPECT_TRUE(w.part->getPartId().IsEmpty()) << "before the first attach";
    ASSERT_TRUE(w.attach());
    EXPECT_EQ(w.part->getPartId(), w.site.getPartId(w.part));
    EXPECT_EQ(w.part->getPartTopSelector().toUtf8(), "&");
    EXPECT_TRUE(w.part->canContain(nullptr));
    EXPECT_EQ(w.part->getLabel().toUtf8(), "wp-widget-area") << "the host's label";
    EXPECT_EQ(w.part->getTemplate(), &w.partTemplate);
}

}  // namespace
