// The headless backend: windows, dialogs and controls in memory. It keeps the
// state a real control keeps and sends the notifications a real control sends, in
// the same order, so that dialog code and its tests cannot tell it from the win32
// backend. Window ids come from a counter; nothing is drawn.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "../backend.h"
#include "../common/res_reader.h"

namespace zo::platform::headless {

// Models a window system as plain records that are looked up by id. One Window record serves all
// kinds of control, and its Kind tells which groups of fields apply. Records name their parent,
// children and buddy by id and not by pointer, so a link to a destroyed window shows up as a
// failed lookup. What controls have to report leaves through one sink, and a test's user actions
// come in through userAction. Menus, brushes and device contexts have maps and id counters of
// their own.
enum class Kind { TopLevel, Dialog, Button, Edit, Static, ComboBox, ListView, UpDown, Other };

struct ListRow {
    std::vector<std::u16string> texts;  // column 0 is the item's own text
    // State bits of this row, such as selected and focused; they belong to the row and so move
    // with it when rows are inserted or deleted above.
    unsigned state = 0;
    // The caller's own value, which the list hands back but gives no meaning to.
    long param = 0;
};
struct ListColumn {
    std::u16string heading;
    int format = 0;
    int width = 0;
};
// Text and data sit in one entry, so deleting or inserting an entry cannot shift one against the
// other.
struct ComboEntry {
    std::u16string text;
    std::uintptr_t data = 0;
};

struct Window {
    WindowId id = 0;
    Kind kind = Kind::Other;
    std::u16string className;
    std::uint32_t style = 0, exStyle = 0;
    int controlId = 0;
    // The field has two meanings, so code that climbs by it has to stop at a top-level window or
    // it goes on into the owner.
    WindowId parent = 0;  // children: the parent; top-level windows: the owner
    // Ids and not owning pointers: the records of the children belong to m_windows like all
    // others.
    std::vector<WindowId> children;
    std::u16string text;
    Rect rect;  // children: in the parent's client coordinates; top-level: on the screen
    int check = 0;
    // list view
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    std::uint32_t listExStyle = 0;
    // combo box
    std::vector<ComboEntry> entries;
    // -1 means that no entry is selected; 0 is already the first entry.
    int selected = -1;
    // up-down
    int lower = 100, upper = 0, pos = 0;
    WindowId buddy = 0;
    // Marks a window on its way out while its record can still be found.
    bool destroying = false;
    // top-level windows: the control that had the focus last, given back on activation
    WindowId lastFocus = 0;
};

struct Menu {
    std::vector<MenuItem> items;
};

// The defaults are those of a fresh device context: black text, opaque background mode, white
// background.
struct DcState {
    std::uint32_t textColour = 0;
    int bkMode = 2;
    std::uint32_t bkColour = 0xFFFFFF;
};

class HeadlessBackend final : public Backend {
public:
    const char* name() const override { return "headless"; }
    // The sink is not owned, so it must live as long as messages can still be sent.
    void setSink(WindowSink* sink) override { m_sink = sink; }

    bool isResourceModule(ModuleHandle module) override;
    // The span does not own its bytes; it holds only as long as the module's resource data does.
    // An empty span means not found, and lookups along the chain then go on to the next module.
    std::span<const std::byte> findResource(ModuleHandle module, unsigned type, unsigned id) override;

    WindowId createTopLevel(const std::u16string& caption, int width, int height, bool visible) override;
    // bind is the caller's chance to tie an object to the new id: the registry's sink drops
    // WM_INITDIALOG for a window that has no bound object.
    WindowId createDialog(std::span<const std::byte> dialogTemplate, WindowId owner, bool modal,
                          const std::function<void(WindowId)>& bind) override;
    // The loop returns no result. The caller's done decides when the dialog is over, and the
    // answer stays with the dialog object.
    void runModalLoop(WindowId dialog, const std::function<bool()>& done) override;
    void destroyWindow(WindowId window) override;
    // A window exists exactly as long as its record does, so an id kept from earlier can be tested
    // at any time.
    bool isWindow(WindowId window) override { return find(window) != nullptr; }
    WindowId dialogItem(WindowId dialog, int id) override;
    int controlId(WindowId window) override;
    WindowId parentOf(WindowId window) override;
    std::u16string className(WindowId window) override;
    std::uint32_t style(WindowId window) override;
    void modifyStyle(WindowId window, std::uint32_t remove, std::uint32_t add) override;
    // Returns whether the window was disabled before the call; CWnd::EnableWindow passes that on.
    bool enable(WindowId window, bool enable) override;
    bool isEnabled(WindowId window) override;
    bool show(WindowId window, int showCommand) override;
    bool isVisible(WindowId window) override;
    void setText(WindowId window, const std::u16string& text) override;
    std::u16string text(WindowId window) override;
    WindowId setFocus(WindowId window) override;
    // 0 when nothing has the focus; pressKey then gives up.
    WindowId focus() override { return m_focus; }
    WindowId activeWindow() override { return m_active; }
    void activate(WindowId window) override;
    Rect clientRect(WindowId window) override;
    Rect windowRect(WindowId window) override;
    // Both coordinates are changed in place. CWnd converts a rectangle by calling this once for
    // each corner.
    void screenToClient(WindowId window, long& x, long& y) override;
    void clientToScreen(WindowId window, long& x, long& y) override;
    void moveWindow(WindowId window, const Rect& rect, bool repaint) override;
    void invalidate(WindowId window, bool erase) override;

    bool isDialogMessage(WindowId dialog, unsigned message, std::uintptr_t wParam, long lParam) override;
    // Takes the keys that pre-translation has left over; pressKey calls it for those alone.
    void dispatchInput(WindowId window, unsigned message, std::uintptr_t wParam, long lParam) override;
    short keyState(int virtualKey) override;
    // A key stays in the given state until the next call, so whoever presses one has to release it
    // again.
    void setKeyState(int virtualKey, bool down) override;

    void editSetReadOnly(WindowId edit, bool readOnly) override;
    int buttonCheck(WindowId button) override;
    void buttonSetCheck(WindowId button, int state) override;

    int comboAdd(WindowId combo, const std::u16string& text) override;
    int comboInsert(WindowId combo, int index, const std::u16string& text) override;
    int comboDelete(WindowId combo, int index) override;
    void comboReset(WindowId combo) override;
    int comboCount(WindowId combo) override;
    int comboSelection(WindowId combo) override;
    int comboSetSelection(WindowId combo, int index) override;
    std::u16string comboText(WindowId combo, int index) override;
    bool comboSetData(WindowId combo, int index, std::uintptr_t data) override;
    std::uintptr_t comboData(WindowId combo, int index) override;

    int listInsertColumn(WindowId list, int column, const std::u16string& heading, int format, int width) override;
    int listColumnCount(WindowId list) override;
    std::u16string listColumnHeading(WindowId list, int column) override;
    int listColumnWidth(WindowId list, int column) override;
    std::uint32_t listExtendedStyle(WindowId list) override;
    std::uint32_t listSetExtendedStyle(WindowId list, std::uint32_t style) override;
    // As in a real list view, mask tells which of text, state and param are meant, and stateMask
    // which bits of state count.
    int listInsertItem(WindowId list, unsigned mask, int index, const std::u16string& text, unsigned state,
                       unsigned stateMask, long param) override;
    bool listSetItemText(WindowId list, int item, int subItem, const std::u16string& text) override;
    std::u16string listItemText(WindowId list, int item, int subItem) override;
    bool listSetItemParam(WindowId list, int item, long param) override;
    long listItemParam(WindowId list, int item) override;
    // Only the bits in mask change: a row in state 2 that gets state 1 under mask 3 ends up as 1,
    // but under mask 1 it ends up as 3.
    bool listSetItemState(WindowId list, int item, unsigned state, unsigned mask) override;
    unsigned listItemState(WindowId list, int item, unsigned mask) override;
    // The search begins after start, so -1 begins at row 0, and passing the last result back in
    // finds the next match. -1 comes back when there is none.
    int listNextItem(WindowId list, int start, unsigned flags) override;
    int listItemCount(WindowId list) override;
    bool listDeleteItem(WindowId list, int item) override;
    bool listDeleteAll(WindowId list) override;
    bool listEnsureVisible(WindowId list, int item, bool partialOk) override;

    void spinSetRange(WindowId spin, int lower, int upper) override;
    void spinRange(WindowId spin, int& lower, int& upper) override;
    int spinSetPos(WindowId spin, int pos) override;
    int spinPos(WindowId spin) override;
    WindowId spinBuddy(WindowId spin) override;

    MenuId menuLoad(std::span<const std::byte> menuTemplate) override;
    void menuDestroy(MenuId menu) override;
    std::vector<MenuItem> menuItems(MenuId menu) override;
    int menuEnableItem(MenuId menu, unsigned item, unsigned flags) override;
    unsigned menuTrack(MenuId menu, unsigned flags, int x, int y, WindowId owner) override;

    // CWnd::MessageBox gets here only without a test session, so there is no script to take the
    // answer from.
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
    // Gives a device context for asking about colours outside of painting. The caller must hand it
    // back to deleteProbeDc, and read what it wants before that.
    DcId createProbeDc() override;
    void deleteProbeDc(DcId dc) override;

    int systemMetric(int index) override;

    // index is the combo entry or list row and text is what is typed; a click uses neither. The
    // callers in the test kit have already checked that the control can be reached and the index
    // is in range.
    void userAction(WindowId control, UserAction action, int index, const std::u16string& text) override;
    bool capture(WindowId window, int& width, int& height, std::vector<std::uint8_t>& bgra) override;

private:
    // Null for an unknown id, including 0, so the result has to be tested before use.
    Window* find(WindowId id);
    Window* findKind(WindowId id, Kind kind);
    WindowId newWindow(Kind kind, const std::u16string& className, std::uint32_t style, WindowId parent);
    // A handler behind the sink may destroy windows, this one included. After a delivery, look a
    // record up again instead of using a pointer or reference from before.
    void deliver(WindowId window, WindowMessage& msg);
    void notifyCommand(Window& control, unsigned code);
    void notifyList(Window& list, unsigned code, int item, unsigned oldState, unsigned newState, unsigned changed);
    void setEditText(Window& edit, const std::u16string& text, bool typed);
    void clickButton(Window& button);
    // Changes one row's state as the control does, deselecting and unfocusing others.
    void changeRowState(Window& list, int item, unsigned state, unsigned mask);
    void focusFirstTabStop(Window& dialog);
    // The top-level window that holds window (window itself for a top-level one), or 0.
    WindowId topLevelOf(WindowId window);
    // A top-level window that goes (hidden or destroyed) passes the activation to its
    // owner when the owner can take it; otherwise nothing is active and nothing has the focus.
    void passActivation(WindowId leaving);
    // Takes an id and not a record, because the records disappear while the work is going on.
    void destroyTree(WindowId id);
    std::u16string spinText(const Window& spin) const;
    // Four horizontal dialog units make 6 pixels. Multiplying first keeps the precision: 7 units
    // give 42 / 4 = 10, while dividing first would give 6.
    int dlgX(int du) const { return du * 6 / 4; }
    // Eight vertical units make 13 pixels: 14 units give 182 / 8 = 22, with the fraction dropped.
    int dlgY(int du) const { return du * 13 / 8; }

    WindowSink* m_sink = nullptr;
    // Owns every window record. Each is held through a pointer, so adding other windows does not
    // move it, but erasing its entry ends it.
    std::map<WindowId, std::unique_ptr<Window>> m_windows;
    // Starts above 0 because 0 stands for no window; the counters for menus, brushes and device
    // contexts leave 0 free as well.
    WindowId m_nextId = 0x1000;
    WindowId m_focus = 0;
    // The active window is kept apart from the focus: this is a top-level window, while the focus
    // may be on a control inside it.
    WindowId m_active = 0;
    std::map<int, bool> m_keys;
    std::map<ModuleHandle, std::unique_ptr<ResFile>> m_modules;
    std::map<MenuId, Menu> m_menus;
    MenuId m_nextMenu = 0x100;
    std::map<BrushId, std::uint32_t> m_brushes;
    BrushId m_nextBrush = 0x100;
    std::map<DcId, DcState> m_dcs;
    DcId m_nextDc = 0x100;
};

}  // namespace zo::platform::headless
