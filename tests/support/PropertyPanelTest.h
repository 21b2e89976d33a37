// Test support: a host frame that parents a part's property panel, with a test
// session whose unexpected message boxes and dialogs fail the test. The panel is
// destroyed (and so deletes itself) before the frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/ZoPartDlg.h"
#include "platform/afx.h"
#include "platform/testing.h"

class PropertyPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = std::make_unique<CWnd>();
        ASSERT_TRUE(frame->CreateTopLevel(u"property pane", 480, 640));
        AfxSetMainWnd(frame.get());
    }
    void TearDown() override {
        if (panel && panel->GetSafeHwnd()) panel->DestroyWindow();
        panel = nullptr;
        AfxSetMainWnd(nullptr);
        frame.reset();
    }

    // A control's rectangle in the panel's client coordinates.
    CRect itemRect(int id) const {
        CRect r;
        CWnd* item = panel->GetDlgItem(id);
        if (!item) return r;
        item->GetWindowRect(&r);
        panel->ScreenToClient(&r);
        return r;
    }
    CRect clientRect() const {
        CRect r;
        panel->GetClientRect(&r);
        return r;
    }
    // Resizes the panel as the property pane does, by dx and dy pixels.
    void resizeBy(int dx, int dy) {
        CRect r;
        panel->GetWindowRect(&r);
        panel->GetParent()->ScreenToClient(&r);
        panel->MoveWindow(r.left, r.top, r.Width() + dx, r.Height() + dy, TRUE);
    }
    // Writes a picture of the panel into the build's screenshot folder when the
    // backend draws (the win32 one does).
    void screenshot(const std::string& name) {
#ifdef ZOWP_SCREENSHOT_DIR
        frame->ShowWindow(SW_SHOW);  // a child of a hidden frame is drawn nowhere
        panel->ShowWindow(SW_SHOW);
        zo::testing::saveScreenshot(*panel, std::string(ZOWP_SCREENSHOT_DIR) + "/" + name + ".png");
#else
        (void)name;
#endif
    }

    zo::testing::Session session{[](const std::string& what) { ADD_FAILURE() << what; }};
    std::unique_ptr<CWnd> frame;
    CZoPartDlg* panel = nullptr;
};
