// CZoPartDlg, the property-panel base, on the window layer: a panel made from the
// widget area's template as a child of a host frame, its resizing, its key filter,
// its control colours and its self-deletion; and CMurComboBoxEx.
#include "dialog_fixture.h"
#include "host/MurComboBoxEx.h"
#include "host/ZoPartDlg.h"

namespace {

// A panel that stretches its edit with the width, as the parts' panels do, and
// colours its caption white on the band.
class TestPanel : public CZoPartDlg {
public:
    // The part is null and the number -1, which IsAChildOfTheHostFrame reads back. Create runs in
    // the body, when layouts is already built, so a layout call made during creation can be
    // recorded.
    TestPanel(CWnd* parent, bool* destroyed) : CZoPartDlg(nullptr, IDD_WIDGETAREA_PROPERTIES, parent, -1), m_destroyed(destroyed) {
        Create(IDD_WIDGETAREA_PROPERTIES, parent);
    }
    // The flag lives outside the panel, so a test can still read it once the panel is gone.
    ~TestPanel() override {
        if (m_destroyed) *m_destroyed = true;
    }
    std::vector<std::pair<int, int>> layouts;
    // Every call is recorded, also one with dx 0, but only a change of width touches the edit.
    void layout(int dx, int dy, BOOL repaint) override {
        layouts.emplace_back(dx, dy);
        if (dx != 0) _resizeDlgItems(GetDlgItem(IDC_WIDGETAREA_NAME), dx, true, true, repaint);
    }

protected:
    // The base handler runs first, so that the caption's colour and mode set here are the last
    // ones. The caption gets the null brush, which paints nothing over the band behind it; every
    // other control keeps the base's brush. Stock objects need no deleting.
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) {
        HBRUSH brush = CZoPartDlg::OnCtlColor(dc, control, ctlType);
        if (control && control->GetDlgCtrlID() == IDC_HEADER_CAPTION) {
            dc->SetTextColor(RGB(255, 255, 255));
            dc->SetBkMode(TRANSPARENT);
            return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        }
        return brush;
    }
    DECLARE_MESSAGE_MAP()

private:
    bool* m_destroyed;
};

BEGIN_MESSAGE_MAP(TestPanel, CZoPartDlg)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class PartDialogTest : public SessionTest {
protected:
    void SetUp() override {
        frame.CreateTopLevel(u"host", 600, 500);
        // No delete matches this new: the panel deletes itself when its window is destroyed.
        panel = new TestPanel(&frame, &destroyed);
        panel->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // After a test has destroyed the panel the pointer dangles, so the flag decides and not
        // the pointer.
        if (!destroyed) panel->DestroyWindow();
    }
    CWnd frame;
    TestPanel* panel = nullptr;
    bool destroyed = false;
};

// Returns the control's rectangle in the dialog's client coordinates, so that two results can be
// compared wherever the dialog stands on the screen.
CRect childRect(CWnd& dlg, int id) {
    CRect r;
    dlg.GetDlgItem(id)->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return r;
}

TEST_F(PartDialogTest, IsAChildOfTheHostFrame) {
    ASSERT_NE(panel->m_hWnd, nullptr);
    EXPECT_NE(panel->GetStyle() & WS_CHILD, 0u);
    EXPECT_EQ(panel->GetParent(), &frame);
    EXPECT_EQ(panel->getNumber(), -1);
    EXPECT_EQ(panel->getPart(), nullptr);
}

TEST_F(PartDialogTest, AWiderPanelStretchesItsEditAndReportsTheChange) {
    CRect before = childRect(*panel, IDC_WIDGETAREA_NAME);
    CRect panelRect;
    panel->GetWindowRect(&panelRect);
    // MoveWindow takes a child's place in its parent's client coordinates, so the screen rectangle
    // is converted to the frame's first; otherwise the panel would move as well as grow.
    frame.ScreenToClient(&panelRect);
    panel->MoveWindow(panelRect.left, panelRect.top, panelRect.Width() + 40, panelRect.Height());
    // Fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(panel->layouts.empty());
    EXPECT_EQ(panel->layouts.back(), (std::pair<int, int>{40, 0}));
    CRect after = childRect(*panel, IDC_WIDGETAREA_NAME);
    EXPECT_EQ(after.Width(), before.Width() + 40);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

struct KeyCase {
    UINT key;
    bool ctrl;
    bool shift;
    // What pressKey is expected to return for the key.
    bool dialogHandles;
};

// Ctrl+Z and Ctrl+Y with Shift up pass the dialog's key handling by; others do not.
TEST_F(PartDialogTest, UndoAndRedoKeysSkipTheDialogsKeyHandling) {
    const KeyCase cases[] = {
        {'Z', true, false, false}, {'Y', true, false, false}, {'Z', true, true, true},
        {'Z', false, false, true}, {'X', true, false, true},  {VK_RETURN, false, false, true},
        {VK_ESCAPE, false, false, true},
    };
    for (const KeyCase& c : cases) {
        // Set again for each key, so that every case starts from the edit, whatever the key before
        // did.
        panel->GetDlgItem(IDC_WIDGETAREA_NAME)->SetFocus();
        EXPECT_EQ(zo::testing::pressKey(c.key, c.ctrl, c.shift), c.dialogHandles)
            << "key " << c.key << (c.ctrl ? " ctrl" : "") << (c.shift ? " shift" : "");
    }
    EXPECT_FALSE(destroyed) << "Enter and Escape do not close a panel";
    EXPECT_TRUE(panel->IsWindowVisible());
}

TEST_F(PartDialogTest, IsEditFocusedOnlyForItsEdit) {
    panel->GetDlgItem(IDC_WIDGETAREA_NAME)->SetFocus();
    EXPECT_TRUE(panel->isEditFocused());
    // The frame is outside the panel, so with the focus there the panel must answer no.
    frame.SetFocus();
    EXPECT_FALSE(panel->isEditFocused());
}

TEST_F(PartDialogTest, ControlColoursComeFromTheHandler) {
    const auto caption = zo::testing::controlColours(*panel, IDC_HEADER_CAPTION, CTLCOLOR_STATIC);
    EXPECT_EQ(caption.textColour, RGB(255, 255, 255));
    EXPECT_EQ(caption.bkMode, TRANSPARENT);
    EXPECT_EQ(caption.brush, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    const auto edit = zo::testing::controlColours(*panel, IDC_WIDGETAREA_NAME, CTLCOLOR_EDIT);
    EXPECT_NE(edit.brush, nullptr) << "the system's default brush";
    EXPECT_NE(edit.brush, caption.brush);
}

TEST_F(PartDialogTest, DestroyingTheWindowDeletesThePanel) {
    panel->DestroyWindow();
    EXPECT_TRUE(destroyed);
}

TEST_F(PartDialogTest, MurComboBoxAddsSortedEntries) {
    CDialog host;
    ASSERT_TRUE(host.Create(IDD_POSTLIST_PROPERTIES, &frame));
    // Declared after host and so destroyed before it. The combo attaches to the control the
    // template has already made, and host's window is destroyed below while the object still
    // exists.
    CMurComboBoxEx combo(false, false);
    ASSERT_TRUE(combo.SubclassDlgItem(IDC_POSTTYPE_COMBO, &host));
    EXPECT_EQ(combo.AddString(u"投稿", 0, 0), 0);
    EXPECT_EQ(combo.AddString(u"Movie", 0, 0), 0);
    // AddString returns the place after sorting: "Movie" goes before "投稿" and gets 0, then "page"
    // falls between the two and gets 1.
    EXPECT_EQ(combo.AddString(u"page", 0, 0), 1);
    EXPECT_EQ(zo::testing::items(host, IDC_POSTTYPE_COMBO), (std::vector<CString>{u"Movie", u"page", u"投稿"}));
    host.DestroyWindow();
}

}  // namespace
