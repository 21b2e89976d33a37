// The user-action kit and the readers of the test seams.
#include <algorithm>
#include <fstream>

#include "../backend.h"
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/gdi.h"
#include "platform/listctrl.h"
#include "platform/testing.h"
#include "png_writer.h"
#include "window_registry.h"

using namespace zo::platform;

namespace zo::testing {
namespace {

// Acts on a dialog's controls as a user would and reads their state back, finding each control by
// its id through the backend. The actions on a control go through usable first and return false
// when the user could not have done them. The readers look the control up directly, so they also
// report on hidden and disabled ones. Key presses and colour queries take the route through the
// registry, so the dialog's own overrides and message map have their say.
WindowId control(CWnd& dialog, int id) { return backend().dialogItem(idOf(&dialog), id); }

// A control the user can reach: it exists, is shown, and it and the windows that hold
// it are enabled (a window disabled by a running modal dialog takes no input).
WindowId usable(CWnd& dialog, int id) {
    const WindowId c = control(dialog, id);
    if (!c || !backend().isVisible(c)) return 0;
    for (WindowId w = c; w; w = backend().parentOf(w))
        if (!backend().isEnabled(w)) return 0;
    return c;
}

bool isClass(WindowId c, const char16_t* name) {
    CString a(backend().className(c));
    return a.CompareNoCase(CString(name)) == 0;
}

}  // namespace

bool click(CWnd& dialog, int id) {
    const WindowId c = usable(dialog, id);
    // usable gives 0 for a missing, hidden or disabled control, and that is tested before the
    // class name is asked for.
    if (!c || !isClass(c, u"Button")) return false;
    backend().userAction(c, UserAction::Click, 0, {});
    return true;
}

bool checkRadio(CWnd& dialog, int id) {
    const WindowId c = usable(dialog, id);
    if (!c || !isClass(c, u"Button")) return false;
    // The button type is a number in the low bits of the style, not a set of flags, so it is
    // masked out and compared as a whole.
    const auto kind = backend().style(c) & BS_TYPEMASK;
    if (kind != BS_AUTORADIOBUTTON && kind != BS_RADIOBUTTON) return false;
    backend().userAction(c, UserAction::Click, 0, {});
    return true;
}

bool typeText(CWnd& dialog, int id, const CString& text) {
    const WindowId c = usable(dialog, id);
    // A read-only edit can be enabled and still take no typing, so its style is checked as well.
    if (!c || !isClass(c, u"Edit") || (backend().style(c) & ES_READONLY)) return false;
    backend().userAction(c, UserAction::Type, 0, text.str());
    return true;
}

bool pickComboEntry(CWnd& dialog, int id, int index) {
    const WindowId c = usable(dialog, id);
    // With three entries, 0 to 2 are accepted and 3 is refused before it reaches the backend.
    if (!c || !isClass(c, u"ComboBox") || index < 0 || index >= backend().comboCount(c)) return false;
    backend().userAction(c, UserAction::PickEntry, index, {});
    return true;
}

bool selectListRow(CWnd& dialog, int id, int row) {
    const WindowId c = usable(dialog, id);
    // The class test stands before the row count, so a control that is not a list view is never
    // asked for its rows.
    if (!c || !isClass(c, u"SysListView32") || row < 0 || row >= backend().listItemCount(c)) return false;
    backend().userAction(c, UserAction::SelectRow, row, {});
    return true;
}

bool doubleClickListRow(CWnd& dialog, int id, int row) {
    const WindowId c = usable(dialog, id);
    if (!c || !isClass(c, u"SysListView32") || row < 0 || row >= backend().listItemCount(c)) return false;
    backend().userAction(c, UserAction::DoubleClickRow, row, {});
    return true;
}

// The result says whether pre-translation consumed the key. False therefore covers two cases:
// nothing had the focus, or the key went on to the focused window.
bool pressKey(UINT virtualKey, bool ctrl, bool shift) {
    const WindowId target = backend().focus();
    if (!target) return false;
    // The modifiers are set before the key is offered, because handlers ask for them through
    // GetKeyState.
    backend().setKeyState(VK_CONTROL, ctrl);
    backend().setKeyState(VK_SHIFT, shift);
    const bool consumed = preTranslateTree(target, WM_KEYDOWN, virtualKey, 1);
    if (!consumed) backend().dispatchInput(target, WM_KEYDOWN, virtualKey, 1);
    // Both modifiers are released again, or a Ctrl from this call would still be down for the next
    // key.
    backend().setKeyState(VK_CONTROL, false);
    backend().setKeyState(VK_SHIFT, false);
    return consumed;
}

bool exists(CWnd& dialog, int id) { return control(dialog, id) != 0; }
CString text(CWnd& dialog, int id) { return CString(backend().text(control(dialog, id))); }
bool enabled(CWnd& dialog, int id) { return backend().isEnabled(control(dialog, id)); }
bool visible(CWnd& dialog, int id) { return backend().isVisible(control(dialog, id)); }
// The third state of a three-state box does not count as checked.
bool checked(CWnd& dialog, int id) { return backend().buttonCheck(control(dialog, id)) == BST_CHECKED; }
CString className(CWnd& dialog, int id) { return CString(backend().className(control(dialog, id))); }
DWORD style(CWnd& dialog, int id) { return backend().style(control(dialog, id)); }

// A list view gives the text of column 0 for each row; use rows for the others. Controls of other
// classes give an empty vector.
std::vector<CString> items(CWnd& dialog, int id) {
    const WindowId c = control(dialog, id);
    std::vector<CString> out;
    if (isClass(c, u"ComboBox")) {
        for (int i = 0; i < backend().comboCount(c); ++i) out.emplace_back(backend().comboText(c, i));
    } else if (isClass(c, u"SysListView32")) {
        for (int i = 0; i < backend().listItemCount(c); ++i) out.emplace_back(backend().listItemText(c, i, 0));
    }
    return out;
}

std::vector<std::vector<CString>> rows(CWnd& dialog, int id) {
    const WindowId c = control(dialog, id);
    std::vector<std::vector<CString>> out;
    // A list without columns still has the items' own text in column 0, so at least one column is
    // read.
    const int columns = std::max(1, backend().listColumnCount(c));
    for (int i = 0; i < backend().listItemCount(c); ++i) {
        std::vector<CString> row;
        for (int k = 0; k < columns; ++k) row.emplace_back(backend().listItemText(c, i, k));
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<CString> columnHeadings(CWnd& dialog, int id) {
    const WindowId c = control(dialog, id);
    std::vector<CString> out;
    for (int k = 0; k < backend().listColumnCount(c); ++k) out.emplace_back(backend().listColumnHeading(c, k));
    return out;
}

int selection(CWnd& dialog, int id) {
    const WindowId c = control(dialog, id);
    if (isClass(c, u"ComboBox")) return backend().comboSelection(c);
    // The search starts after the given row, so -1 takes in row 0. With several rows selected this
    // is the first of them.
    if (isClass(c, u"SysListView32")) return backend().listNextItem(c, -1, LVNI_SELECTED);
    return -1;
}

int focusId() {
    const WindowId f = backend().focus();
    return f ? backend().controlId(f) : 0;
}

// Asks for a control's colours as painting would: a probe device context is sent along with the
// message, and the colours are then read from what the handler has left in it.
ControlColours controlColours(CWnd& dialog, int id, UINT ctlType) {
    ControlColours out;
    const WindowId c = control(dialog, id);
    const DcId dc = backend().createProbeDc();
    WindowMessage msg;
    msg.message = WM_CTLCOLOR;
    msg.from = c;
    msg.id = backend().controlId(c);
    msg.dc = dc;
    msg.ctlType = ctlType;
    // False means that the dialog has no bound object or that no map entry took the message; the
    // default colours apply then.
    if (!registrySink().deliver(idOf(&dialog), msg))
        msg.brush = backend().defaultControlColour(idOf(&dialog), dc, c, ctlType);
    out.brush = reinterpret_cast<HBRUSH>(msg.brush);
    // Colour and mode live in the probe context, so they must be read before it is deleted.
    out.textColour = backend().dcTextColour(dc);
    out.bkMode = backend().dcBkMode(dc);
    backend().deleteProbeDc(dc);
    return out;
}

bool saveScreenshot(CWnd& window, const std::string& path) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgra;
    if (!backend().capture(idOf(&window), width, height, bgra)) return false;
    const auto png = encodePng(width, height, bgra);
    // Binary mode matters: in text mode Windows would expand each newline byte and spoil the
    // image.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A file that could not be opened shows up here too, since the stream stays in its failed
    // state.
    return static_cast<bool>(out);
}

}  // namespace zo::testing
