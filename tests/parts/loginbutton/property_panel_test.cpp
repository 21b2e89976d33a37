// The login button's property panel on the window layer: only a header, whose band
// keeps its place and colour as the panel is resized; refresh changes nothing.
#include <gtest/gtest.h>

#include "parts/loginbutton/LoginButtonFixture.h"
#include "parts/loginbutton/ZoPartWpLoginButtonDlg.h"
#include "resources/resource.h"
#include "support/PropertyPanelTest.h"

namespace {

class LoginButtonPanel : public PropertyPanelTest {
protected:
    // The base SetUp has to run first because the frame used as the panel's parent comes from it.
    // The part is attached before its panel is created, and a failed assertion here keeps the test
    // body from running with a null panel.
    void SetUp() override {
        PropertyPanelTest::SetUp();
        ASSERT_TRUE(b.attach());
        panel = b.part->createPropertyDialog(frame.get());
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(dynamic_cast<CZoPartWpLoginButtonDlg*>(panel), nullptr);
        panel->ShowWindow(SW_SHOW);
    }
    LoginButton b;
};

TEST_F(LoginButtonPanel, OpensAsAChildOfThePane) {
    EXPECT_EQ(panel->templateId(), static_cast<UINT>(IDD_LOGINBUTTON_PROPERTIES));
    EXPECT_EQ(panel->getPart(), b.part);
    EXPECT_EQ(panel->GetParent(), frame.get());
    EXPECT_EQ(zo::testing::text(*panel, IDC_HEADER_CAPTION).toUtf8(), "ログインボタン");
}

TEST_F(LoginButtonPanel, RefreshChangesNothing) {
    const CRect band = itemRect(IDC_HEADER_BAND);
    // The count of completed edits is taken before refresh, so an edit recorded by the refresh
    // would show up as a difference.
    const int edits = b.document.getCompletedEdits();
    panel->refresh();
    EXPECT_EQ(itemRect(IDC_HEADER_BAND), band);
    EXPECT_EQ(b.document.getCompletedEdits(), edits);
}

TEST_F(LoginButtonPanel, LayoutStretchesHorizontallyAndKeepsTheBandAtTheTop) {
    const CRect caption0 = itemRect(IDC_HEADER_CAPTION);
    struct Case {
        int dx, dy;
    };
    // The resizes add up, since the panel is not put back between cases. The widths therefore
    // differ from the start by 60, 60, 30 and 55, which is what widened holds after each step.
    const Case cases[] = {{60, 0}, {0, 45}, {-30, -10}, {25, 30}};
    int widened = 0;
    for (const Case& c : cases) {
        resizeBy(c.dx, c.dy);
        widened += c.dx;
        const std::string label = "resize " + std::to_string(c.dx) + ", " + std::to_string(c.dy);
        const CRect client = clientRect();
        // The band spans the whole client width and stays 28 high at the top, whatever the height
        // of the panel.
        EXPECT_EQ(itemRect(IDC_HEADER_BAND), CRect(client.left, client.top, client.right, client.top + 28)) << label;
        const CRect caption = itemRect(IDC_HEADER_CAPTION);
        EXPECT_EQ(caption.left, caption0.left) << label;
        // The caption keeps its left edge and takes up the whole change in width: after the third
        // case it is 30 wider than at the start.
        EXPECT_EQ(caption.Width(), caption0.Width() + widened) << label;
        EXPECT_EQ(caption.top, caption0.top) << label << ": nothing moves vertically";
        EXPECT_EQ(caption.Height(), caption0.Height()) << label;
    }
    screenshot("login-button-panel");
}

TEST_F(LoginButtonPanel, HeaderColours) {
    // White text with a transparent background and the null brush paints nothing behind the
    // letters, so the band's colour shows through.
    const auto caption = zo::testing::controlColours(*panel, IDC_HEADER_CAPTION, CTLCOLOR_STATIC);
    EXPECT_EQ(caption.textColour, 0xFFFFFFu);
    EXPECT_EQ(caption.bkMode, TRANSPARENT);
    EXPECT_EQ(caption.brush, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    const auto band = zo::testing::controlColours(*panel, IDC_HEADER_BAND, CTLCOLOR_STATIC);
    // Both controls send the same static colour message, so the panel has to tell them apart to
    // answer differently.
    EXPECT_NE(band.brush, caption.brush) << "the band gets the base answer";
}

}  // namespace
