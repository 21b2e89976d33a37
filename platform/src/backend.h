// The backend interface of the window layer. The classes of the layer (CWnd,
// CDialog, the controls, CMenu, CDC ...) are written once, over this interface; a
// backend supplies real windows (win32/) or in-memory windows (headless/).
//
// This header is seen by both backends, so it uses standard types only: the
// win32 backend includes the system headers next to it, and the layer's public
// headers (which define the window-library names) are not included here.
//
// Conventions of every operation:
// - WindowId 0 is "no window"; an operation on window 0 or on a destroyed window
//   does nothing and answers the "failed" value (false, -1, 0 or empty).
// - Texts are UTF-16. Integers carry the system's own constant values.
// - Notifications a real control sends are delivered through the sink
//   (WindowSink) synchronously, before the operation returns, in the order the
//   real control sends them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zo::platform {

using WindowId = std::uintptr_t;
using BrushId = std::uintptr_t;
using MenuId = std::uintptr_t;
using DcId = std::uintptr_t;
using ModuleHandle = void*;

struct Rect {
    long left = 0, top = 0, right = 0, bottom = 0;
};

// What a backend tells the layer about a window: one neutral message per event.
struct WindowMessage {
    unsigned message = 0;     // WM_COMMAND, WM_NOTIFY, WM_SIZE, WM_DESTROY, WM_NCDESTROY, WM_INITDIALOG, WM_CTLCOLOR
    int id = 0;               // WM_COMMAND, WM_NOTIFY: the control id
    unsigned code = 0;        // WM_COMMAND, WM_NOTIFY: the notification code
    WindowId from = 0;        // WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR: the control
    // WM_NOTIFY of a list view
    int item = -1, subItem = 0;
    unsigned newState = 0, oldState = 0, changed = 0;
    long itemParam = 0;
    // WM_SIZE
    unsigned sizeType = 0;
    int cx = 0, cy = 0;
    // WM_CTLCOLOR
    DcId dc = 0;
    unsigned ctlType = 0;
    // Results: handled by the layer, its result, the brush of WM_CTLCOLOR, the
    // focus choice of WM_INITDIALOG (true: the system sets the focus).
    bool handled = false;
    long result = 0;
    BrushId brush = 0;
};

// The layer's side: the backend delivers messages for windows bound to objects.
class WindowSink {
public:
    virtual ~WindowSink() = default;
    // Delivers one message to the object bound to window; answers msg.handled.
    virtual bool deliver(WindowId window, WindowMessage& msg) = 0;
    // The window is gone (after WM_NCDESTROY): forget every reference to it.
    virtual void forget(WindowId window) = 0;
    // One queued input message of a modal loop, offered to the windows' pre-translation
    // from target up to its top-level window; true when one of them consumed it.
    virtual bool preTranslate(WindowId target, unsigned message, std::uintptr_t wParam, long lParam) = 0;
};

// One dialog item as read from a template (the headless backend's view).
struct DialogItem {
    std::uint32_t style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t id = 0;
    std::u16string className;  // "Button", "Edit", "Static", "ComboBox", or a class name
    std::u16string text;
};
struct DialogTemplate {
    std::uint32_t style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::u16string caption;
    std::u16string fontName;
    int fontSize = 0;
    std::vector<DialogItem> items;
};

struct MenuItem {
    std::u16string text;
    unsigned id = 0;       // command id; 0 for a pop-up or a separator
    unsigned flags = 0;    // MF_GRAYED, MF_POPUP ...
    MenuId popup = 0;
};

enum class UserAction { Click, Type, PickEntry, SelectRow, DoubleClickRow };

class Backend {
public:
    virtual ~Backend() = default;
    // "win32" or "headless".
    virtual const char* name() const = 0;
    // Called once, before anything else; the sink outlives the backend.
    virtual void setSink(WindowSink* sink) = 0;

    // --- Resources ---------------------------------------------------------
    // True when module is a handle this backend can read resources from.
    virtual bool isResourceModule(ModuleHandle module) = 0;
    // The bytes of one resource (type and id as integers) in module; empty when absent.
    virtual std::span<const std::byte> findResource(ModuleHandle module, unsigned type, unsigned id) = 0;

    // --- Windows -----------------------------------------------------------
    // A plain top-level window that can parent modeless dialogs (a host frame); a
    // visible one is shown and activated at once, a hidden one when it is shown.
    virtual WindowId createTopLevel(const std::u16string& caption, int width, int height, bool visible) = 0;
    // Creates a dialog from template bytes; modal dialogs are owned by owner, modeless
    // ones become its children. WM_INITDIALOG is delivered before this returns; the
    // window is bound to the layer before any message reaches it (bind is called with
    // the new id first). Answers 0 when the template is unusable.
    virtual WindowId createDialog(std::span<const std::byte> dialogTemplate, WindowId owner, bool modal,
                                  const std::function<void(WindowId)>& bind) = 0;
    // Runs a modal loop until done() answers true, dispatching input through
    // preTranslate (true: consumed) as the application's message loop would.
    virtual void runModalLoop(WindowId dialog, const std::function<bool()>& done) = 0;
    // Destroys a window and its children: WM_DESTROY then WM_NCDESTROY for each.
    virtual void destroyWindow(WindowId window) = 0;
    // True while window exists (until its WM_NCDESTROY has been delivered).
    virtual bool isWindow(WindowId window) = 0;
    // The child of dialog with control id id (the first one for a repeated id), or 0.
    virtual WindowId dialogItem(WindowId dialog, int id) = 0;
    // The control id of a child window; 0 for a top-level window.
    virtual int controlId(WindowId window) = 0;
    // The parent of a child window; 0 for a top-level window (its owner is not its parent).
    virtual WindowId parentOf(WindowId window) = 0;
    virtual std::u16string className(WindowId window) = 0;  // "Button", "Edit", ... "SysListView32"
    // The window style (WS_ and the class's own bits), as created or modified.
    virtual std::uint32_t style(WindowId window) = 0;
    // Removes then adds style bits; a control reads them when it next needs them.
    virtual void modifyStyle(WindowId window, std::uint32_t remove, std::uint32_t add) = 0;
    virtual bool enable(WindowId window, bool enable) = 0;  // answers whether it was disabled before
    // True unless the window itself is disabled (parents do not count).
    virtual bool isEnabled(WindowId window) = 0;
    virtual bool show(WindowId window, int showCommand) = 0;  // answers whether it was visible before
    // Visible: the window and all its parents are shown.
    virtual bool isVisible(WindowId window) = 0;
    // Sets the window text; a single-line edit reports EN_UPDATE and EN_CHANGE for it.
    virtual void setText(WindowId window, const std::u16string& text) = 0;
    // The window text; for a drop-down list the selected entry's text.
    virtual std::u16string text(WindowId window) = 0;
    // Moves the keyboard focus; answers the window that had it, or 0 (and moves nothing)
    // when window or one of its parents is disabled.
    virtual WindowId setFocus(WindowId window) = 0;
    // The window with the keyboard focus, or 0.
    virtual WindowId focus() = 0;
    // The active top-level window of the thread (the one the user works in), or 0.
    virtual WindowId activeWindow() = 0;
    // Makes an enabled top-level window the active one; it takes the focus as the
    // system gives it back (for a dialog: the control that had it when the dialog lost
    // the activation). A window that is disabled or hidden is not activated.
    virtual void activate(WindowId window) = 0;
    // The client area, with its top-left corner at 0, 0.
    virtual Rect clientRect(WindowId window) = 0;
    virtual Rect windowRect(WindowId window) = 0;  // screen coordinates
    // Converts a point between screen and window client coordinates.
    virtual void screenToClient(WindowId window, long& x, long& y) = 0;
    virtual void clientToScreen(WindowId window, long& x, long& y) = 0;
    // Moves and sizes a window (child: parent client coordinates); delivers WM_SIZE.
    virtual void moveWindow(WindowId window, const Rect& rect, bool repaint) = 0;
    // Asks for the window to be painted again (erasing the background first).
    virtual void invalidate(WindowId window, bool erase) = 0;

    // --- Dialog behaviour --------------------------------------------------
    // The dialog's own keyboard handling for one queued message (Enter, Escape, Tab);
    // answers true when the message was for the dialog and has been processed.
    virtual bool isDialogMessage(WindowId dialog, unsigned message, std::uintptr_t wParam, long lParam) = 0;
    // Hands an unconsumed input message to its window (the edit that receives a key).
    virtual void dispatchInput(WindowId window, unsigned message, std::uintptr_t wParam, long lParam) = 0;
    // The key state as GetKeyState reports it (bit 15: down).
    virtual short keyState(int virtualKey) = 0;
    // Sets the key state of a modifier for a simulated key press.
    virtual void setKeyState(int virtualKey, bool down) = 0;

    // --- Edit --------------------------------------------------------------
    // Sets or clears ES_READONLY; the edit stays enabled.
    virtual void editSetReadOnly(WindowId edit, bool readOnly) = 0;

    // --- Buttons -----------------------------------------------------------
    // BST_CHECKED or BST_UNCHECKED; setting it sends nothing and touches no other button.
    virtual int buttonCheck(WindowId button) = 0;
    virtual void buttonSetCheck(WindowId button, int state) = 0;

    // --- Combo box ---------------------------------------------------------
    // CBS_SORT: a sorted position by case-insensitive comparison; otherwise the end.
    virtual int comboAdd(WindowId combo, const std::u16string& text) = 0;
    // At index (-1: the end); never sorts.
    virtual int comboInsert(WindowId combo, int index, const std::u16string& text) = 0;
    // Answers the remaining count or CB_ERR; the selection is lost with its entry and
    // follows entries that move.
    virtual int comboDelete(WindowId combo, int index) = 0;
    // Removes every entry and the selection.
    virtual void comboReset(WindowId combo) = 0;
    virtual int comboCount(WindowId combo) = 0;
    // The selected index, or CB_ERR (-1) for none.
    virtual int comboSelection(WindowId combo) = 0;
    // Selects an entry; -1 clears the selection. Answers CB_ERR for -1 or an index out
    // of range (which clears the selection too, as documented; Wine keeps it).
    virtual int comboSetSelection(WindowId combo, int index) = 0;
    // An entry's text; empty out of range.
    virtual std::u16string comboText(WindowId combo, int index) = 0;
    // An entry's data (CB_ERR out of range); setting it sends nothing.
    virtual bool comboSetData(WindowId combo, int index, std::uintptr_t data) = 0;
    virtual std::uintptr_t comboData(WindowId combo, int index) = 0;

    // --- List view (report view) ------------------------------------------
    // Inserts a column (width -1: the control's default); answers its index or -1.
    virtual int listInsertColumn(WindowId list, int column, const std::u16string& heading, int format, int width) = 0;
    // The columns: their number, headings and widths in pixels.
    virtual int listColumnCount(WindowId list) = 0;
    virtual std::u16string listColumnHeading(WindowId list, int column) = 0;
    virtual int listColumnWidth(WindowId list, int column) = 0;
    // LVS_EX_ bits.
    virtual std::uint32_t listExtendedStyle(WindowId list) = 0;
    virtual std::uint32_t listSetExtendedStyle(WindowId list, std::uint32_t style) = 0;  // answers the old style
    // Inserts an item (LVS_SORTASCENDING: at the sorted place); mask says which of
    // text, state and param are given. Answers the new index or -1.
    virtual int listInsertItem(WindowId list, unsigned mask, int index, const std::u16string& text, unsigned state,
                               unsigned stateMask, long param) = 0;
    // Sets a cell's text; a changed item text (sub-item 0) reports LVN_ITEMCHANGED
    // with LVIF_TEXT. Never re-sorts.
    virtual bool listSetItemText(WindowId list, int item, int subItem, const std::u16string& text) = 0;
    virtual std::u16string listItemText(WindowId list, int item, int subItem) = 0;
    // Sets the item data; a change reports LVN_ITEMCHANGED with LVIF_PARAM.
    virtual bool listSetItemParam(WindowId list, int item, long param) = 0;
    virtual long listItemParam(WindowId list, int item) = 0;
    // Changes LVIS_ bits of item (-1: every item). LVS_SINGLESEL lists first clear the
    // other selected row, and a new focus first leaves the old focused row; each row
    // whose state changes reports LVN_ITEMCHANGED, the row asked for last.
    virtual bool listSetItemState(WindowId list, int item, unsigned state, unsigned mask) = 0;
    virtual unsigned listItemState(WindowId list, int item, unsigned mask) = 0;
    // The first item after start (-1: from the top) that has every LVNI_ flag asked for, or -1.
    virtual int listNextItem(WindowId list, int start, unsigned flags) = 0;
    virtual int listItemCount(WindowId list) = 0;
    // Deletes a row: its selection and focus go first (reported); the focus passes,
    // unreported, to the row in its place; no row is selected instead.
    virtual bool listDeleteItem(WindowId list, int item) = 0;
    // Deletes every row, reporting no state changes.
    virtual bool listDeleteAll(WindowId list) = 0;
    // Scrolls the row into view; false for no such row.
    virtual bool listEnsureVisible(WindowId list, int item, bool partialOk) = 0;

    // --- Up-down control ---------------------------------------------------
    // The range (a new control has 100 to 0); setting it moves neither position nor buddy.
    virtual void spinSetRange(WindowId spin, int lower, int upper) = 0;
    virtual void spinRange(WindowId spin, int& lower, int& upper) = 0;
    // Sets the position (clamped to the range); with UDS_SETBUDDYINT the buddy shows it.
    virtual int spinSetPos(WindowId spin, int pos) = 0;
    virtual int spinPos(WindowId spin) = 0;
    // The buddy (with UDS_AUTOBUDDY the control made before it), or 0.
    virtual WindowId spinBuddy(WindowId spin) = 0;

    // --- Menus -------------------------------------------------------------
    // A menu from a menu template (MENU); 0 when malformed. Destroying it destroys its pop-ups.
    virtual MenuId menuLoad(std::span<const std::byte> menuTemplate) = 0;
    virtual void menuDestroy(MenuId menu) = 0;
    // The items of one menu level, in order.
    virtual std::vector<MenuItem> menuItems(MenuId menu) = 0;
    // Answers the previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED) or -1 when absent.
    virtual int menuEnableItem(MenuId menu, unsigned item, unsigned flags) = 0;
    // Shows the menu; answers the chosen command, or 0 when nothing was chosen.
    virtual unsigned menuTrack(MenuId menu, unsigned flags, int x, int y, WindowId owner) = 0;

    // --- Message boxes -----------------------------------------------------
    // Shows a message box with the MB_ flags; answers IDOK, IDYES, IDNO or IDCANCEL.
    virtual int messageBox(WindowId owner, const std::u16string& text, const std::u16string& caption,
                           unsigned flags) = 0;

    // --- Drawing -----------------------------------------------------------
    // Brushes: a solid one of a COLORREF (deleted by its owner), or a stock one
    // (NULL_BRUSH, WHITE_BRUSH: never deleted).
    virtual BrushId createSolidBrush(std::uint32_t colour) = 0;
    virtual void deleteBrush(BrushId brush) = 0;
    virtual std::uint32_t brushColour(BrushId brush) = 0;
    virtual BrushId stockBrush(int which) = 0;
    virtual std::uint32_t dcSetTextColour(DcId dc, std::uint32_t colour) = 0;  // answers the old colour
    virtual std::uint32_t dcTextColour(DcId dc) = 0;
    // TRANSPARENT or OPAQUE; answers the old mode.
    virtual int dcSetBkMode(DcId dc, int mode) = 0;
    virtual int dcBkMode(DcId dc) = 0;
    // Answers the old background colour.
    virtual std::uint32_t dcSetBkColour(DcId dc, std::uint32_t colour) = 0;
    // Fills a rectangle with a colour; the background colour becomes that colour.
    virtual void dcFillSolidRect(DcId dc, const Rect& rect, std::uint32_t colour) = 0;
    // The default colours of a control (the system's answer to the control-colour message).
    virtual BrushId defaultControlColour(WindowId dialog, DcId dc, WindowId control, unsigned ctlType) = 0;
    // A drawing target for asking a dialog for a control's colours outside painting.
    virtual DcId createProbeDc() = 0;
    virtual void deleteProbeDc(DcId dc) = 0;

    // --- System ------------------------------------------------------------
    // GetSystemMetrics (SM_CXEDGE, SM_CXHSCROLL ...); 0 for an index the backend does not know.
    virtual int systemMetric(int index) = 0;

    // --- User actions of the test kit ---------------------------------------
    // Performs what the user's action does to the control and sends the messages it
    // causes. index is the entry or row (PickEntry, SelectRow, DoubleClickRow), text
    // the typed text (Type: it replaces the whole content).
    virtual void userAction(WindowId control, UserAction action, int index, const std::u16string& text) = 0;
    // Writes a picture of the window as 32-bit BGRA rows; false when the backend cannot.
    virtual bool capture(WindowId window, int& width, int& height, std::vector<std::uint8_t>& bgra) = 0;
};

// The process's backend, made on first use by the backend's factory.
Backend& backend();
// The factory of the backend compiled into this build.
std::unique_ptr<Backend> createBackend();

}  // namespace zo::platform
