// The widget area's property panel on the window layer: the name edit writes the
// part at every change as one edit, refreshes keep what was just typed, the undo
// and redo keys pass the panel by, and the header band keeps its place and colour.
#include <gtest/gtest.h>

#include "host/ZoDomUtil.h"
#include "parts/widgetarea/WidgetAreaFixture.h"
#include "parts/widgetarea/ZoPartWpWidgetAreaDlg.h"
#include "resources/resource.h"
#include "support/PropertyPanelTest.h"

namespace {

using zo::testing::text;
using zo::testing::typeText;

// Types into the widget area's name edit as a user would and follows the text from the control to
// the part and its document, and back again on a refresh. The fixture attaches one widget area
// before each test, and open() makes its panel; tests that need other parts, or none, build their
// panels themselves. The panel's reload flag decides the direction: typing writes the part and
// clears the flag, the next refresh keeps the text and sets it, and later refreshes load from the
// part.
class WidgetAreaPanel : public PropertyPanelTest {
protected:
    void SetUp() override {
        PropertyPanelTest::SetUp();
        ASSERT_TRUE(w.attach());
    }
    // Fills both pointers to the one window: panel as the general type, dialog for the members of
    // this panel's class. The checks are EXPECT because ASSERT returns without a value and can't
    // be used in a function that returns a reference.
    CZoPartWpWidgetAreaDlg& open() {
        panel = w.part->createPropertyDialog(frame.get());
        EXPECT_NE(panel, nullptr);
        dialog = dynamic_cast<CZoPartWpWidgetAreaDlg*>(panel);
        EXPECT_NE(dialog, nullptr);
        dialog->ShowWindow(SW_SHOW);
        return *dialog;
    }
    std::string editText() { return text(*dialog, IDC_WIDGETAREA_NAME).toUtf8(); }

    WidgetArea w;
    // Null until open() has run; a test that builds its panel itself sets just the inherited
    // pointer.
    CZoPartWpWidgetAreaDlg* dialog = nullptr;
};

TEST_F(WidgetAreaPanel, OpensOnTheStoredName) {
    struct Case {
        const char* label;
        const char16_t* stored;  // null: no name element
        const char* shown;
    };
    const Case cases[] = {
        {"new widget area", nullptr, "ウィジェットエリア"},
        {"stored name", u"サイドバー", "サイドバー"},
        {"stored empty name", u"", ""},
    };
    for (const Case& c : cases) {
        // Each row gets a new area, so a name stored by one row can't show up in the next.
        WidgetArea area;
        ASSERT_TRUE(area.attach()) << c.label;
        // Null and the empty string are different cases: null leaves the default in the edit,
        // while an empty name is stored and shown as empty.
        if (c.stored) area.part->setWidgetAreaName(c.stored);
        CZoPartDlg* p = area.part->createPropertyDialog(frame.get());
        ASSERT_NE(p, nullptr) << c.label;
        EXPECT_EQ(p->templateId(), static_cast<UINT>(IDD_WIDGETAREA_PROPERTIES)) << c.label;
        EXPECT_EQ(p->getPart(), area.part) << c.label;
        EXPECT_EQ(p->GetParent(), frame.get()) << c.label;
        EXPECT_EQ(text(*p, IDC_WIDGETAREA_NAME).toUtf8(), c.shown) << c.label;
        EXPECT_TRUE(static_cast<CZoPartWpWidgetAreaDlg*>(p)->getReloadFlag()) << c.label;
        EXPECT_EQ(CZoDomUtil::getFirstChild(area.element, u"name") != nullptr, c.stored != nullptr)
            << c.label << ": opening writes nothing";
        // Holds for the rows that stored a name too: calling the part's setter directly completes
        // no edit, so the edit brackets counted in the tests below come from the panel.
        EXPECT_EQ(area.document.getCompletedEdits(), 0) << c.label << ": opening is no edit";
        // The panel refers to a part of this row's area, so its window is closed before the area
        // goes out of scope.
        p->DestroyWindow();
    }
}

TEST_F(WidgetAreaPanel, EveryChangeWritesTheNameAsOneEdit) {
    open();
    // Each text replaces the one before. Besides plain names there are quotes and backslashes, the
    // empty text, and outer spaces that must not be trimmed.
    const char16_t* const typed[] = {u"サ", u"サイド", u"サイドバー's \\ \"x\"", u"", u"  spaced  "};
    int edits = w.document.getCompletedEdits();
    for (const char16_t* t : typed) {
        const std::string label = CString(t).toUtf8();
        ASSERT_TRUE(typeText(*dialog, IDC_WIDGETAREA_NAME, t)) << label;
        EXPECT_EQ(w.part->getWidgetAreaName().toUtf8(), label) << "written at once: " << label;
        // Counts up with the rows, so the fifth text must bring the document to exactly five edits
        // more than at the start.
        EXPECT_EQ(w.document.getCompletedEdits(), ++edits) << "one edit bracket: " << label;
        EXPECT_EQ(w.document.getEditDepth(), 0) << "bracket closed: " << label;
        EXPECT_EQ(editText(), label) << label;
        EXPECT_FALSE(dialog->getReloadFlag()) << label;
    }
    int nameElements = 0;
    for (dom::Element* e = CZoDomUtil::getFirstChild(w.element); e; e = CZoDomUtil::getNextSibling(e))
        nameElements += e->getTagName() == u"name";
    EXPECT_EQ(nameElements, 1) << "the first change made the name element, the others reused it";
}

TEST_F(WidgetAreaPanel, RefreshRightAfterTypingKeepsTheTextLaterOnesReload) {
    open();
    ASSERT_TRUE(typeText(*dialog, IDC_WIDGETAREA_NAME, u"typed"));
    // Now the edit and the part hold different names, so the two refreshes below can be told apart
    // by the text they leave.
    w.part->setWidgetAreaName(u"changed by the host");

    // Typing has cleared the flag, so the edit is not loaded here; without that a refresh right
    // after a keystroke could overwrite what the user is typing.
    dialog->refresh();
    EXPECT_EQ(editText(), "typed") << "the first refresh after typing";
    EXPECT_TRUE(dialog->getReloadFlag());
    EXPECT_EQ(zo::testing::focusId(), IDC_WIDGETAREA_NAME);

    // Read after the first refresh, so the comparison below covers the reloading one alone.
    const int edits = w.document.getCompletedEdits();
    dialog->refresh();
    EXPECT_EQ(editText(), "changed by the host") << "a later refresh";
    EXPECT_TRUE(dialog->getReloadFlag());
    EXPECT_EQ(w.document.getCompletedEdits(), edits) << "reloading is no edit";
    EXPECT_TRUE(frame->IsWindowEnabled()) << "the main window is enabled again";
    EXPECT_EQ(w.part->getWidgetAreaName().toUtf8(), "changed by the host") << "refresh writes nothing";
}

TEST_F(WidgetAreaPanel, PanelWithoutAPartIgnoresTyping) {
    panel = new CZoPartWpWidgetAreaDlg(nullptr, frame.get());
    ASSERT_NE(panel->GetSafeHwnd(), nullptr);
    panel->ShowWindow(SW_SHOW);
    const int edits = w.document.getCompletedEdits();
    // True means the text did reach the edit; the unchanged count then shows that the panel had
    // nowhere to write it.
    EXPECT_TRUE(typeText(*panel, IDC_WIDGETAREA_NAME, u"x"));
    EXPECT_EQ(w.document.getCompletedEdits(), edits);
    // No check follows: the point is that a refresh gets through with no part to load from.
    panel->refresh();
}

TEST_F(WidgetAreaPanel, UndoAndRedoKeysPassThePanelBy) {
    open();
    dialog->refresh();  // gives the edit the focus
    ASSERT_EQ(zo::testing::focusId(), IDC_WIDGETAREA_NAME);
    struct Case {
        UINT key;
        bool ctrl, shift;
        bool consumedByThePanel;
    };
    // Only Ctrl+Z and Ctrl+Y without Shift pass the panel. Ctrl+X is there to show that Ctrl by
    // itself isn't enough, and the plain Z that the letter isn't either.
    const Case cases[] = {
        {'Z', true, false, false}, {'Y', true, false, false}, {'Z', true, true, true},
        {'Y', true, true, true},   {'Z', false, false, true}, {'X', true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zo::testing::pressKey(c.key, c.ctrl, c.shift), c.consumedByThePanel)
            << static_cast<char>(c.key) << " ctrl " << c.ctrl << " shift " << c.shift;
    }
}

TEST_F(WidgetAreaPanel, LayoutStretchesHorizontallyAndKeepsTheBandAtTheTop) {
    open();
    const CRect edit0 = itemRect(IDC_WIDGETAREA_NAME);
    const CRect caption0 = itemRect(IDC_HEADER_CAPTION);
    struct Case {
        int dx, dy;
    };
    // The resizes add up on the same window: the width gained since the start is 60, 60, 30 and
    // then 55. The third row shrinks the window, so following the edge back inwards is covered as
    // well.
    const Case cases[] = {{60, 0}, {0, 45}, {-30, -10}, {25, 30}};
    int widened = 0;
    for (const Case& c : cases) {
        resizeBy(c.dx, c.dy);
        widened += c.dx;
        const std::string label = "resize " + std::to_string(c.dx) + ", " + std::to_string(c.dy);
        const CRect client = clientRect();
        // The band is compared with the client area as it is after this resize: it spans the full
        // width and stays 28 high at the top, whatever the new height.
        EXPECT_EQ(itemRect(IDC_HEADER_BAND), CRect(client.left, client.top, client.right, client.top + 28)) << label;
        const CRect edit = itemRect(IDC_WIDGETAREA_NAME);
        EXPECT_EQ(edit.left, edit0.left) << label;
        // Measured against the first layout and not the last one, so a small error at each resize
        // would add up and show.
        EXPECT_EQ(edit.Width(), edit0.Width() + widened) << label;
        EXPECT_EQ(edit.top, edit0.top) << label << ": nothing moves vertically";
        EXPECT_EQ(edit.Height(), edit0.Height()) << label;
        const CRect caption = itemRect(IDC_HEADER_CAPTION);
        EXPECT_EQ(caption.Width(), caption0.Width() + widened) << label;
        EXPECT_EQ(caption.top, caption0.top) << label;
    }
    screenshot("widget-area-panel");
}

TEST_F(WidgetAreaPanel, HeaderColours) {
    open();
    const auto caption = zo::testing::controlColours(*dialog, IDC_HEADER_CAPTION, CTLCOLOR_STATIC);
    EXPECT_EQ(caption.textColour, 0xFFFFFFu);
    EXPECT_EQ(caption.bkMode, TRANSPARENT);
    EXPECT_EQ(caption.brush, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));

    // The band and the edit get the base answer.
    const auto band = zo::testing::controlColours(*dialog, IDC_HEADER_BAND, CTLCOLOR_STATIC);
    // Asked with the same message as the band, since the brushes can be compared only between
    // answers to the same question.
    const auto edit = zo::testing::controlColours(*dialog, IDC_WIDGETAREA_NAME, CTLCOLOR_STATIC);
    EXPECT_EQ(band.brush, edit.brush);
    EXPECT_NE(band.brush, caption.brush);
    EXPECT_NE(edit.textColour, 0xFFFFFFu);
}

}  // namespace
