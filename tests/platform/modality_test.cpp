// True modality: a modal dialog or message box disables the window it belongs to for
// as long as it runs (the top-level window of its parent, or the active window when
// it has none) and gives that window its activation and focus back when it ends.
#include "dialog_fixture.h"

namespace {

HWND focused() {
    CWnd* f = CWnd::GetFocus();
    return f ? f->GetSafeHwnd() : nullptr;
}

// A host frame with a property panel in it, the focus in the panel's edit.
class ModalityTest : public SessionTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.CreateTopLevel(u"host", 500, 400));
        ASSERT_TRUE(panel.Create(IDD_WIDGETAREA_PROPERTIES, &frame));
        panel.ShowWindow(SW_SHOW);
        edit = panel.GetDlgItem(IDC_WIDGETAREA_NAME)->GetSafeHwnd();
        panel.GetDlgItem(IDC_WIDGETAREA_NAME)->SetFocus();
        ASSERT_EQ(focused(), edit);
    }
    void TearDown() override { panel.DestroyWindow(); }

    // After a dialog or box has ended: the frame takes input and the edit has the focus.
    void expectGivenBack() {
        EXPECT_TRUE(frame.IsWindowEnabled());
        EXPECT_EQ(focused(), edit);
        EXPECT_TRUE(zo::testing::typeText(panel, IDC_WIDGETAREA_NAME, u"sidebar"));
    }

    CWnd frame;
    CDialog panel;
    HWND edit = nullptr;
};

struct EndCase {
    const char* name;
    bool withParent;                           // the panel as parent, or none
    std::function<void(CDialog&)> end;         // what the user does to end the dialog
};

TEST_F(ModalityTest, AModalDialogDisablesItsOwnerAndGivesTheFocusBack) {
    const EndCase cases[] = {
        {"no parent, Cancel clicked", false, [](CDialog& d) { zo::testing::click(d, IDCANCEL); }},
        {"no parent, Escape", false, [](CDialog&) { zo::testing::pressKey(VK_ESCAPE); }},
        {"the panel as parent, Escape", true, [](CDialog&) { zo::testing::pressKey(VK_ESCAPE); }},
        {"the panel as parent, ended by the program", true, [](CDialog& d) { d.EndDialog(IDOK); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool frameEnabledInside = true, panelReachableInside = true, frameEnabledOnEnd = false;
        HWND focusOnEnd = nullptr;
        session.expectModal(IDD_ADD_POSTTYPE, [&](CDialog& dlg) {
            frameEnabledInside = frame.IsWindowEnabled() != FALSE;
            panelReachableInside = zo::testing::typeText(panel, IDC_WIDGETAREA_NAME, u"x");
            c.end(dlg);
            // Given back as the dialog ends, not only once DoModal has cleaned up.
            frameEnabledOnEnd = frame.IsWindowEnabled() != FALSE;
            focusOnEnd = focused();
        });
        CDialog dlg(IDD_ADD_POSTTYPE, c.withParent ? &panel : nullptr);
        dlg.DoModal();
        EXPECT_FALSE(frameEnabledInside);
        EXPECT_FALSE(panelReachableInside);
        EXPECT_TRUE(frameEnabledOnEnd);
        EXPECT_EQ(focusOnEnd, edit);
        expectGivenBack();
    }
}

TEST_F(ModalityTest, AMessageBoxDisablesItsOwnerAndGivesTheFocusBack) {
    const std::function<int()> boxes[] = {
        [] { return AfxMessageBox(u"?", MB_YESNO | MB_ICONQUESTION); },
        [this] { return panel.MessageBox(u"?", nullptr, MB_OK); },
    };
    for (const auto& box : boxes) {
        bool frameEnabledInside = true;
        session.expectMessageBox([&](const zo::testing::MessageBoxCall&) {
            frameEnabledInside = frame.IsWindowEnabled() != FALSE;
            return IDOK;
        });
        box();
        EXPECT_FALSE(frameEnabledInside);
        expectGivenBack();
    }
}

// The second dialog is owned by the first, the one active when it opens; the frame
// stays disabled until the first one ends, and each owner gets its focus back.
TEST_F(ModalityTest, AModalDialogOpenedFromAModalDialogIsOwnedByIt) {
    HWND labelEdit = nullptr, focusAfterInner = nullptr;
    bool outerEnabledInside = true, frameEnabledInside = true, outerEnabledAfter = false, frameEnabledAfter = true;
    bool outerReachableInside = true;
    session.expectModal(IDD_ADD_POSTTYPE, [&](CDialog& outer) {
        labelEdit = outer.GetDlgItem(IDC_POSTTYPE_LABEL)->GetSafeHwnd();
        outer.GetDlgItem(IDC_POSTTYPE_LABEL)->SetFocus();
        session.expectModal(IDD_ADD_POSTTYPE, [&](CDialog& inner) {
            outerEnabledInside = outer.IsWindowEnabled() != FALSE;
            frameEnabledInside = frame.IsWindowEnabled() != FALSE;
            outerReachableInside = zo::testing::click(outer, IDCANCEL);
            zo::testing::pressKey(VK_ESCAPE);
            (void)inner;
        });
        CDialog inner(IDD_ADD_POSTTYPE);
        inner.DoModal();
        outerEnabledAfter = outer.IsWindowEnabled() != FALSE;
        frameEnabledAfter = frame.IsWindowEnabled() != FALSE;
        focusAfterInner = focused();
        zo::testing::pressKey(VK_ESCAPE);  // reaches the outer dialog only if it has the focus
    });
    CDialog outer(IDD_ADD_POSTTYPE, &panel);
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_FALSE(outerEnabledInside);
    EXPECT_FALSE(frameEnabledInside);
    EXPECT_FALSE(outerReachableInside);
    EXPECT_TRUE(outerEnabledAfter);
    EXPECT_FALSE(frameEnabledAfter);
    EXPECT_EQ(focusAfterInner, labelEdit);
    expectGivenBack();
}

// A window that was disabled before the dialog opened stays disabled after it.
TEST_F(ModalityTest, AnOwnerDisabledBeforehandStaysDisabled) {
    session.expectModal(IDD_ADD_POSTTYPE, [](CDialog& dlg) { zo::testing::click(dlg, IDCANCEL); });
    frame.EnableWindow(FALSE);
    CDialog dlg(IDD_ADD_POSTTYPE, &panel);
    dlg.DoModal();
    EXPECT_FALSE(frame.IsWindowEnabled());
    frame.EnableWindow(TRUE);
}

}  // namespace

namespace {

// A frame made hidden (the host's property pane) shows nothing of the panel put in
// it until the frame itself is shown; then it is the active window and takes typing.
TEST(HiddenFrame, ShowsItsPanelOnlyOnceShown) {
    zo::testing::Session session([](const std::string& what) { ADD_FAILURE() << what; });
    CWnd frame;
    ASSERT_TRUE(frame.CreateTopLevel(u"host", 500, 400, FALSE));
    EXPECT_FALSE(frame.IsWindowVisible());
    CDialog panel;
    ASSERT_TRUE(panel.Create(IDD_WIDGETAREA_PROPERTIES, &frame));
    panel.ShowWindow(SW_SHOW);
    EXPECT_FALSE(panel.IsWindowVisible());
    frame.ShowWindow(SW_SHOW);
    EXPECT_TRUE(panel.IsWindowVisible());
    EXPECT_TRUE(zo::testing::typeText(panel, IDC_WIDGETAREA_NAME, u"sidebar"));
    panel.DestroyWindow();
    frame.DestroyWindow();
}

// A button disabled by its own command (the delete button once nothing is left to
// delete) gives the focus to its dialog, so the keyboard still reaches the dialog.
TEST(FocusOfADisabledControl, GoesToItsDialog) {
    zo::testing::Session session([](const std::string& what) { ADD_FAILURE() << what; });
    bool escapeReachedTheDialog = false;
    session.expectModal(IDD_POSTTYPE_MANAGER, [&](CDialog& dlg) {
        CWnd* button = dlg.GetDlgItem(IDC_POSTTYPE_DELETE);
        button->SetFocus();
        button->EnableWindow(FALSE);
        CWnd* focus = CWnd::GetFocus();
        EXPECT_TRUE(focus != nullptr && focus != button);
        escapeReachedTheDialog = zo::testing::pressKey(VK_ESCAPE) && dlg.isEnded();
    });
    CDialog dlg(IDD_POSTTYPE_MANAGER);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(escapeReachedTheDialog);
}

}  // namespace
