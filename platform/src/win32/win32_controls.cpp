// Win32 controls through their messages, and the user actions of the test kit.
#include "win32_backend.h"

#include <commctrl.h>

namespace zo::platform::win32 {
namespace {

// Carries out each control operation by sending the matching message to the window and converting
// the answer. Everything passes through SendMessageW, which returns only after the control has
// dealt with the message, so the functions can hand it pointers to local buffers and structures.
// Error values come from the control, mostly as -1, and are either passed on or turned into an
// empty or false result. The setters mostly leave the parent uninformed, which is why userAction
// adds the missing notifications itself.
HWND hwndOf(WindowId id) { return reinterpret_cast<HWND>(id); }
LRESULT send(WindowId w, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(hwndOf(w), message, wParam, lParam);
}
// wchar_t is 16 bits wide on Windows, so the UTF-16 text can be passed without conversion. The
// string must live until the send returns.
LPARAM textParam(const std::u16string& s) { return reinterpret_cast<LPARAM>(s.c_str()); }
// The list view structures take a non-const text pointer even for input, so callers pass a local
// copy or a buffer, not the caller's const string.
wchar_t* mutableText(std::u16string& s) { return reinterpret_cast<wchar_t*>(s.data()); }

}  // namespace

void Win32Backend::editSetReadOnly(WindowId edit, bool readOnly) { send(edit, EM_SETREADONLY, readOnly); }
int Win32Backend::buttonCheck(WindowId button) { return static_cast<int>(send(button, BM_GETCHECK)); }
void Win32Backend::buttonSetCheck(WindowId button, int state) { send(button, BM_SETCHECK, static_cast<WPARAM>(state)); }

int Win32Backend::comboAdd(WindowId combo, const std::u16string& text) {
    return static_cast<int>(send(combo, CB_ADDSTRING, 0, textParam(text)));
}
int Win32Backend::comboInsert(WindowId combo, int index, const std::u16string& text) {
    return static_cast<int>(send(combo, CB_INSERTSTRING, static_cast<WPARAM>(index), textParam(text)));
}
int Win32Backend::comboDelete(WindowId combo, int index) {
    // The answer is the number of entries left, or CB_ERR for a bad index.
    return static_cast<int>(send(combo, CB_DELETESTRING, static_cast<WPARAM>(index)));
}
void Win32Backend::comboReset(WindowId combo) { send(combo, CB_RESETCONTENT); }
int Win32Backend::comboCount(WindowId combo) { return static_cast<int>(send(combo, CB_GETCOUNT)); }
int Win32Backend::comboSelection(WindowId combo) { return static_cast<int>(send(combo, CB_GETCURSEL)); }
int Win32Backend::comboSetSelection(WindowId combo, int index) {
    return static_cast<int>(send(combo, CB_SETCURSEL, static_cast<WPARAM>(index)));
}

std::u16string Win32Backend::comboText(WindowId combo, int index) {
    const auto n = send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (n < 0) return {};
    // The reported length leaves out the terminating null, which the control writes as well. For
    // "Red" it is 3, so the buffer gets 4 units and is cut back to 3 afterwards.
    std::u16string s(static_cast<std::size_t>(n) + 1, u'\0');
    const auto got = send(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(mutableText(s)));
    // A failed read gives an empty string instead of a buffer full of nulls.
    s.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return s;
}

bool Win32Backend::comboSetData(WindowId combo, int index, std::uintptr_t data) {
    // Compared with CB_ERR because success is not promised as a particular value.
    return send(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)) != CB_ERR;
}
std::uintptr_t Win32Backend::comboData(WindowId combo, int index) {
    return static_cast<std::uintptr_t>(send(combo, CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int Win32Backend::listInsertColumn(WindowId list, int column, const std::u16string& heading, int format, int width) {
    std::u16string text = heading;
    LVCOLUMNW col{};
    // The width bit is left out for a negative width, so the control ignores cx. A width of 0 is
    // passed on and gives a column that cannot be seen.
    col.mask = LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM | (width >= 0 ? LVCF_WIDTH : 0);
    col.fmt = format;
    col.cx = width;
    col.pszText = mutableText(text);
    // The column shows the subitem of the same number, so text set for subitem 2 appears in the
    // column inserted as 2.
    col.iSubItem = column;
    return static_cast<int>(send(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col)));
}

int Win32Backend::listColumnCount(WindowId list) {
    auto header = reinterpret_cast<HWND>(send(list, LVM_GETHEADER));
    // The column count is asked of the header, a separate window inside the list. Without a header
    // the answer is 0.
    return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::u16string Win32Backend::listColumnHeading(WindowId list, int column) {
    std::u16string buffer(256, u'\0');
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT;
    col.pszText = mutableText(buffer);
    // The limit includes the terminating null, so at most 255 units of a heading come back.
    col.cchTextMax = 256;
    if (!send(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col))) return {};
    // Read through the structure's pointer, since the control may point it at text of its own, and
    // up to the first null, so the unused rest of the buffer is dropped.
    return std::u16string(reinterpret_cast<const char16_t*>(col.pszText));
}

int Win32Backend::listColumnWidth(WindowId list, int column) {
    return static_cast<int>(send(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}
std::uint32_t Win32Backend::listExtendedStyle(WindowId list) {
    return static_cast<std::uint32_t>(send(list, LVM_GETEXTENDEDLISTVIEWSTYLE));
}
std::uint32_t Win32Backend::listSetExtendedStyle(WindowId list, std::uint32_t style) {
    // A mask of 0 in wParam makes the control replace all the extended style bits, not just those
    // set in style.
    return static_cast<std::uint32_t>(send(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}

int Win32Backend::listInsertItem(WindowId list, unsigned mask, int index, const std::u16string& text, unsigned state,
                                 unsigned stateMask, long param) {
    std::u16string copy = text;
    LVITEMW item{};
    item.mask = mask;
    item.iItem = index;
    item.pszText = mutableText(copy);
    item.state = state;
    item.stateMask = stateMask;
    item.lParam = param;
    // The result is the row's actual index, which can differ from the one asked for when the list
    // sorts itself or the index lies past the end.
    return static_cast<int>(send(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

bool Win32Backend::listSetItemText(WindowId list, int item, int subItem, const std::u16string& text) {
    std::u16string copy = text;
    LVITEMW lv{};
    // Subitem 0 is the row's own label, and higher numbers are the further columns. The row itself
    // travels in wParam.
    lv.iSubItem = subItem;
    lv.pszText = mutableText(copy);
    return send(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv)) != 0;
}

std::u16string Win32Backend::listItemText(WindowId list, int item, int subItem) {
    // The control cuts long text to the buffer without saying so, so a result that fills the
    // buffer is taken as cut and read again with four times the room. With 256 units, 254
    // characters are accepted, while 255 lead to a second read with 1024.
    for (std::size_t size = 256;; size *= 4) {
        std::u16string buffer(size, u'\0');
        LVITEMW lv{};
        lv.iSubItem = subItem;
        lv.pszText = mutableText(buffer);
        lv.cchTextMax = static_cast<int>(size);
        const auto n = send(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) + 1 < size) return buffer.substr(0, static_cast<std::size_t>(n));
    }
}

bool Win32Backend::listSetItemParam(WindowId list, int item, long param) {
    LVITEMW lv{};
    // Only the parameter is marked as present, so the row's text and state stay as they are.
    lv.mask = LVIF_PARAM;
    lv.iItem = item;
    lv.lParam = param;
    return send(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&lv)) != 0;
}

long Win32Backend::listItemParam(WindowId list, int item) {
    LVITEMW lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = item;
    // The structure is filled in only on success, and a row that does not exist gives 0.
    if (!send(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&lv))) return 0;
    return static_cast<long>(lv.lParam);
}

bool Win32Backend::listSetItemState(WindowId list, int item, unsigned state, unsigned mask) {
    LVITEMW lv{};
    lv.state = state;
    // The control changes just the bits named here: state 0 with LVIS_SELECTED in the mask
    // deselects the row and leaves its focus mark alone.
    lv.stateMask = mask;
    return send(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv)) != 0;
}

unsigned Win32Backend::listItemState(WindowId list, int item, unsigned mask) {
    return static_cast<unsigned>(send(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
}

int Win32Backend::listNextItem(WindowId list, int start, unsigned flags) {
    return static_cast<int>(send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)));
}
int Win32Backend::listItemCount(WindowId list) { return static_cast<int>(send(list, LVM_GETITEMCOUNT)); }
bool Win32Backend::listDeleteItem(WindowId list, int item) {
    return send(list, LVM_DELETEITEM, static_cast<WPARAM>(item)) != 0;
}
bool Win32Backend::listDeleteAll(WindowId list) { return send(list, LVM_DELETEALLITEMS) != 0; }
bool Win32Backend::listEnsureVisible(WindowId list, int item, bool partialOk) {
    return send(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk) != 0;
}

void Win32Backend::spinSetRange(WindowId spin, int lower, int upper) {
    // The 32-bit form of the message is used because the older one packs both limits into 16 bits
    // each and would cut a limit such as 100000.
    send(spin, UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}
void Win32Backend::spinRange(WindowId spin, int& lower, int& upper) {
    // The control writes through both pointers, so the arguments must be plain 32-bit ints that
    // stay alive during the send.
    send(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int Win32Backend::spinSetPos(WindowId spin, int pos) {
    return static_cast<int>(send(spin, UDM_SETPOS32, 0, static_cast<LPARAM>(pos)));
}
int Win32Backend::spinPos(WindowId spin) { return static_cast<int>(send(spin, UDM_GETPOS32)); }
WindowId Win32Backend::spinBuddy(WindowId spin) { return static_cast<WindowId>(send(spin, UDM_GETBUDDY)); }

// The user's actions, as the messages they cause.
void Win32Backend::userAction(WindowId control, UserAction action, int index, const std::u16string& text) {
    HWND h = hwndOf(control);
    // The parent receives the notifications that are sent by hand below, with the control's id to
    // tell it where they came from.
    HWND parent = GetParent(h);
    const int id = GetDlgCtrlID(h);
    switch (action) {
    case UserAction::Click:
        // The button sends BN_CLICKED to its parent by itself when it gets this message, so
        // nothing is added here.
        send(control, BM_CLICK);
        break;
    case UserAction::Type:
        SetFocus(h);
        // Selecting from 0 to -1 covers the whole text, so the next message replaces it instead of
        // inserting at the caret. The edit control reports that change to its parent itself.
        send(control, EM_SETSEL, 0, -1);
        send(control, EM_REPLACESEL, TRUE, textParam(text));
        break;
    case UserAction::PickEntry:
        SetFocus(h);
        send(control, CB_SETCURSEL, static_cast<WPARAM>(index));
        // CB_SETCURSEL does not notify the parent, so the message a user's choice would cause
        // follows by hand. It comes after the selection, so that a handler reading the combo box
        // sees the new entry.
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
        break;
    case UserAction::SelectRow:
    case UserAction::DoubleClickRow: {
        SetFocus(h);
        // Selection and focus mark are set together, as a mouse click does. The list reports this
        // change by itself, so a plain row selection needs no further message.
        listSetItemState(control, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Changing the state does not count as a double-click, so that notification is built here.
        // The row is already selected when it arrives, and a handler can use either iItem or the
        // selection.
        if (action == UserAction::DoubleClickRow) {
            NMITEMACTIVATE nm{};
            nm.hdr.hwndFrom = h;
            nm.hdr.idFrom = static_cast<UINT_PTR>(id);
            nm.hdr.code = NM_DBLCLK;
            nm.iItem = index;
            SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&nm));
        }
        break;
    }
    }
}

}  // namespace zo::platform::win32
