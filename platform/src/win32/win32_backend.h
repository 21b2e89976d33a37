// The win32 backend: real windows, dialogs made from the compiled templates by the
// system's dialog manager, and the common controls. Almost every operation is the
// system call or control message of the same meaning; the dialog procedure turns
// the system's messages into the layer's neutral messages.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "../backend.h"

namespace zo::platform::win32 {

// Carries out the neutral Backend operations on real windows. A WindowId here is the window
// handle's own value, so ids need no table and the state of a control stays in the control.
// Requests go down as system calls and synchronous messages, while messages from the system come
// in through the two public procedure entries, are translated, and go to the sink. A handler can
// therefore run, and call back into this object, before the request that caused it has returned.
class Win32Backend final : public Backend {
public:
    Win32Backend();
    const char* name() const override { return "win32"; }
    // The pointer is stored, not owned, so the sink has to outlive its use here. It starts as null
    // and must be set before messages can reach anyone.
    void setSink(WindowSink* sink) override { m_sink = sink; }

    bool isResourceModule(ModuleHandle module) override;
    // The span is a view, so the bytes belong to whoever holds the resource and must not be used
    // after that is unloaded.
    std::span<const std::byte> findResource(ModuleHandle module, unsigned type, unsigned id) override;

    WindowId createTopLevel(const std::u16string& caption, int width, int height, bool visible) override;
    WindowId createDialog(std::span<const std::byte> dialogTemplate, WindowId owner, bool modal,
                          const std::function<void(WindowId)>& bind) override;
    void runModalLoop(WindowId dialog, const std::function<bool()>& done) override;
    void destroyWindow(WindowId window) override;
    bool isWindow(WindowId window) override;
    WindowId dialogItem(WindowId dialog, int id) override;
    int controlId(WindowId window) override;
    WindowId parentOf(WindowId window) override;
    std::u16string className(WindowId window) override;
    std::uint32_t style(WindowId window) override;
    void modifyStyle(WindowId window, std::uint32_t remove, std::uint32_t add) override;
    bool enable(WindowId window, bool enable) override;
    bool isEnabled(WindowId window) override;
    bool show(WindowId window, int showCommand) override;
    bool isVisible(WindowId window) override;
    void setText(WindowId window, const std::u16string& text) override;
    std::u16string text(WindowId window) override;
    WindowId setFocus(WindowId window) override;
    WindowId focus() override;
    WindowId activeWindow() override;
    void activate(WindowId window) override;
    Rect clientRect(WindowId window) override;
    Rect windowRect(WindowId window) override;
    void screenToClient(WindowId window, long& x, long& y) override;
    void clientToScreen(WindowId window, long& x, long& y) override;
    void moveWindow(WindowId window, const Rect& rect, bool repaint) override;
    void invalidate(WindowId window, bool erase) override;

    bool isDialogMessage(WindowId dialog, unsigned message, std::uintptr_t wParam, long lParam) override;
    void dispatchInput(WindowId window, unsigned message, std::uintptr_t wParam, long lParam) override;
    short keyState(int virtualKey) override;
    void setKeyState(int virtualKey, bool down) override;

    void editSetReadOnly(WindowId edit, bool readOnly) override;
    int buttonCheck(WindowId button) override;
    // Changes the mark without sending the parent a click notification; userAction with Click is
    // the way to get one.
    void buttonSetCheck(WindowId button, int state) override;

    // Returns the index the entry received, which in a sorted combo box need not be the last.
    // Negative values are the control's error codes.
    int comboAdd(WindowId combo, const std::u16string& text) override;
    // Puts the entry at the given index even in a sorted combo box, and an index of -1 appends it.
    int comboInsert(WindowId combo, int index, const std::u16string& text) override;
    int comboDelete(WindowId combo, int index) override;
    void comboReset(WindowId combo) override;
    int comboCount(WindowId combo) override;
    int comboSelection(WindowId combo) override;
    // An index of -1 clears the selection, and the control then answers -1 although nothing
    // failed. The parent is not notified.
    int comboSetSelection(WindowId combo, int index) override;
    std::u16string comboText(WindowId combo, int index) override;
    bool comboSetData(WindowId combo, int index, std::uintptr_t data) override;
    // The result is -1 converted to unsigned when the index is bad, so that value cannot be told
    // from the same number stored as data.
    std::uintptr_t comboData(WindowId combo, int index) override;

    // A negative width means that none is given, and the control then picks its own. The result is
    // the new column's index, or -1.
    int listInsertColumn(WindowId list, int column, const std::u16string& heading, int format, int width) override;
    int listColumnCount(WindowId list) override;
    std::u16string listColumnHeading(WindowId list, int column) override;
    int listColumnWidth(WindowId list, int column) override;
    std::uint32_t listExtendedStyle(WindowId list) override;
    // Replaces the whole extended style and returns the previous one. To add a single bit, read
    // the style first and pass both together.
    std::uint32_t listSetExtendedStyle(WindowId list, std::uint32_t style) override;
    // The mask says which of the other arguments count: text needs LVIF_TEXT, state needs
    // LVIF_STATE and param needs LVIF_PARAM.
    int listInsertItem(WindowId list, unsigned mask, int index, const std::u16string& text, unsigned state,
                       unsigned stateMask, long param) override;
    bool listSetItemText(WindowId list, int item, int subItem, const std::u16string& text) override;
    std::u16string listItemText(WindowId list, int item, int subItem) override;
    bool listSetItemParam(WindowId list, int item, long param) override;
    // Zero is returned for a row that cannot be read as well as for a stored zero.
    long listItemParam(WindowId list, int item) override;
    // Only the bits in mask change, and an item of -1 applies the change to every row.
    bool listSetItemState(WindowId list, int item, unsigned state, unsigned mask) override;
    unsigned listItemState(WindowId list, int item, unsigned mask) override;
    // The search begins after start, so -1 includes the first row, and -1 as the result means that
    // no row matches.
    int listNextItem(WindowId list, int start, unsigned flags) override;
    int listItemCount(WindowId list) override;
    bool listDeleteItem(WindowId list, int item) override;
    bool listDeleteAll(WindowId list) override;
    bool listEnsureVisible(WindowId list, int item, bool partialOk) override;

    void spinSetRange(WindowId spin, int lower, int upper) override;
    void spinRange(WindowId spin, int& lower, int& upper) override;
    // Returns the position from before the call, not the new one.
    int spinSetPos(WindowId spin, int pos) override;
    int spinPos(WindowId spin) override;
    WindowId spinBuddy(WindowId spin) override;

    MenuId menuLoad(std::span<const std::byte> menuTemplate) override;
    void menuDestroy(MenuId menu) override;
    std::vector<MenuItem> menuItems(MenuId menu) override;
    int menuEnableItem(MenuId menu, unsigned item, unsigned flags) override;
    unsigned menuTrack(MenuId menu, unsigned flags, int x, int y, WindowId owner) override;

    int messageBox(WindowId owner, const std::u16string& text, const std::u16string& caption,
                   unsigned flags) override;

    BrushId createSolidBrush(std::uint32_t colour) override;
    void deleteBrush(BrushId brush) override;
    std::uint32_t brushColour(BrushId brush) override;
    BrushId stockBrush(int which) override;
    std::uint32_t dcSetTextColour(DcId dc, std::uint32_t colour) override;
    std::uint32_t dcTextColour(DcId dc) override;
    int dcSetBkMode(DcId dc, int mode) override;
    int dcBkMode(DcId dc) override;
    std::uint32_t dcSetBkColour(DcId dc, std::uint32_t colour) override;
    void dcFillSolidRect(DcId dc, const Rect& rect, std::uint32_t colour) override;
    BrushId defaultControlColour(WindowId dialog, DcId dc, WindowId control, unsigned ctlType) override;
    DcId createProbeDc() override;
    void deleteProbeDc(DcId dc) override;

    int systemMetric(int index) override;

    // Unlike the setters above, this also causes the notifications that a real user's action
    // would, so the dialog's handlers run before it returns.
    void userAction(WindowId control, UserAction action, int index, const std::u16string& text) override;
    bool capture(WindowId window, int& width, int& height, std::vector<std::uint8_t>& bgra) override;

    // The dialog procedure's and the top-level window procedure's way in.
    INT_PTR onDialogMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Returns the window procedure's LRESULT itself, whereas a dialog procedure returns an INT_PTR
    // that mostly tells whether the message was handled.
    LRESULT onTopLevelMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The answer for the system comes back through result, separately from the returned flag.
    bool deliverNeutral(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void windowGone(HWND window);

    WindowSink* m_sink = nullptr;
    // The children of a window being destroyed, so that they are forgotten with it.
    std::map<HWND, std::vector<HWND>> m_dying;
};

}  // namespace zo::platform::win32
