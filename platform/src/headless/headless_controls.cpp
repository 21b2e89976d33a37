// Headless controls: edits, buttons, combo boxes, list views and up-down controls,
// with the notifications the real controls send, and the user actions of the kit.
#include <algorithm>
#include <string>

#include "headless_backend.h"
#include "headless_collation.h"
#include "platform/wintypes.h"

namespace zo::platform::headless {

// Sends the control's own id both as the dialog id (controlId) and as the sending window (from),
// so a parent can tell its controls apart either way. The parent's handler may run inside this
// call, so callers that go on afterwards look the control up again by id instead of keeping their
// reference.
void HeadlessBackend::notifyCommand(Window& control, unsigned code) {
    WindowMessage msg;
    msg.message = WM_COMMAND;
    msg.id = control.controlId;
    msg.code = code;
    msg.from = control.id;
    deliver(control.parent, msg);
}

// Reports one row's change to the parent of the list. The row is read from the list at the moment
// of the call, so a caller must report before it erases the row and after it stores a new value.
void HeadlessBackend::notifyList(Window& list, unsigned code, int item, unsigned oldState, unsigned newState,
                                 unsigned changed) {
    WindowMessage msg;
    msg.message = WM_NOTIFY;
    msg.id = list.controlId;
    msg.code = code;
    msg.from = list.id;
    msg.item = item;
    msg.oldState = oldState;
    msg.newState = newState;
    msg.changed = changed;
    // An index outside the rows leaves itemParam at its default, and the message is still
    // delivered.
    if (item >= 0 && item < static_cast<int>(list.rows.size())) msg.itemParam = list.rows[static_cast<std::size_t>(item)].param;
    deliver(list.parent, msg);
}

// --- Edit --------------------------------------------------------------------

// A single-line edit reports every change of its text, also one made by the program;
// a multi-line edit reports only what the user types.
void HeadlessBackend::setEditText(Window& edit, const std::u16string& text, bool typed) {
    // The text is stored before the notifications go out, so that a handler which reads the edit
    // finds the new text.
    edit.text = text;
    if (!typed && (edit.style & ES_MULTILINE)) return;
    // The id is copied because the handler of EN_UPDATE may destroy the edit; EN_CHANGE follows
    // only if the window can still be found.
    const WindowId id = edit.id;
    notifyCommand(edit, EN_UPDATE);
    if (Window* e = find(id)) notifyCommand(*e, EN_CHANGE);
}

// Only the style bit changes: the text stays as it is and the parent hears nothing.
void HeadlessBackend::editSetReadOnly(WindowId edit, bool readOnly) {
    if (Window* w = findKind(edit, Kind::Edit)) {
        if (readOnly) w->style |= ES_READONLY;
        else w->style &= ~static_cast<std::uint32_t>(ES_READONLY);
    }
}

// --- Buttons -----------------------------------------------------------------

int HeadlessBackend::buttonCheck(WindowId button) {
    Window* w = findKind(button, Kind::Button);
    // A window that is not a button answers 0, which is also the value of an unchecked one.
    return w ? w->check : 0;
}

// Stores the state as given, without a notification and without clearing the other radio buttons
// of the group; both of those belong to clickButton.
void HeadlessBackend::buttonSetCheck(WindowId button, int state) {
    if (Window* w = findKind(button, Kind::Button)) w->check = state;
}

// A click: the button takes the focus; an automatic check box toggles; an automatic
// radio button is checked and the other automatic radio buttons of its group are
// cleared; then the parent hears BN_CLICKED.
void HeadlessBackend::clickButton(Window& button) {
    const WindowId id = button.id;
    setFocus(id);
    // The mask keeps only the button type, so that other style bits do not upset the comparisons
    // below.
    const auto kind = button.style & BS_TYPEMASK;
    if (kind == BS_AUTOCHECKBOX) {
        // Any state but checked becomes checked, the indeterminate one included.
        button.check = button.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    } else if (kind == BS_AUTORADIOBUTTON) {
        button.check = BST_CHECKED;
        if (Window* parent = find(button.parent)) {
            const auto& siblings = parent->children;
            auto self = std::find(siblings.begin(), siblings.end(), id);
            // Groups follow the order of the parent's children: one begins at a child with
            // WS_GROUP and ends before the next such child. With A (WS_GROUP), B, C and D
            // (WS_GROUP), a click on C walks back to A, clears A and B, and stops at D. If no
            // earlier child has the style, the group begins at the first child.
            auto first = self;
            while (first != siblings.begin() && !(find(*first)->style & WS_GROUP)) --first;
            for (auto it = first; it != siblings.end(); ++it) {
                Window* s = find(*it);
                // The first child is exempt from this test because it normally carries WS_GROUP
                // itself, and the loop would otherwise end at once.
                if (it != first && (s->style & WS_GROUP)) break;
                // Check boxes, plain radio buttons and other controls within the group keep their
                // state. The cleared buttons send no notification of their own.
                if (s->id != id && s->kind == Kind::Button && (s->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    s->check = BST_UNCHECKED;
            }
        }
    }
    if (Window* b = find(id)) notifyCommand(*b, BN_CLICKED);
}

// --- Combo box ---------------------------------------------------------------

int HeadlessBackend::comboAdd(WindowId combo, const std::u16string& text) {
    Window* w = findKind(combo, Kind::ComboBox);
    if (!w) return CB_ERR;
    // Without CBS_SORT this index stands, and the entry goes to the end.
    int index = static_cast<int>(w->entries.size());
    if (w->style & CBS_SORT) {
        // Binary search as the control does it; an equal entry is found, and the new
        // one goes before it.
        int min = 0, max = static_cast<int>(w->entries.size());
        index = -1;
        // The place sought lies in min..max. Adding "d" to "a", "c", "e": mid 1 is "c", so min
        // becomes 2; mid 2 is "e", so max becomes 2; the loop ends and "d" goes in at 2. Among
        // several equal entries, the one the search happens to hit decides the place, which need
        // not be the first of them.
        while (min != max) {
            const int mid = (min + max) / 2;
            const int r = compareLocaleIgnoreCase(text, w->entries[static_cast<std::size_t>(mid)].text);
            if (r == 0) {
                index = mid;
                break;
            }
            if (r < 0) max = mid;
            else min = mid + 1;
        }
        // No equal entry was met, so min and max have come together at the insertion point; for an
        // empty list that is 0.
        if (index < 0) index = max;
    }
    return comboInsert(combo, index, text);
}

// Puts the entry exactly where it is asked for, even in a sorted combo box; comboAdd works out the
// sorted place beforehand. A negative index appends, and an index equal to the count is still
// valid.
int HeadlessBackend::comboInsert(WindowId combo, int index, const std::u16string& text) {
    Window* w = findKind(combo, Kind::ComboBox);
    if (!w) return CB_ERR;
    const int count = static_cast<int>(w->entries.size());
    if (index < 0) index = count;
    if (index > count) return CB_ERR;
    w->entries.insert(w->entries.begin() + index, ComboEntry{text, 0});
    // Keeps the selection on the same entry: with entry 2 selected, an insertion at 1 moves the
    // selection to 3. No selection is -1, which is below every valid index and so stays.
    if (w->selected >= index) ++w->selected;
    return index;
}

int HeadlessBackend::comboDelete(WindowId combo, int index) {
    Window* w = findKind(combo, Kind::ComboBox);
    if (!w || index < 0 || index >= static_cast<int>(w->entries.size())) return CB_ERR;
    w->entries.erase(w->entries.begin() + index);
    // Deleting the selected entry leaves nothing selected, and an entry behind the deleted one
    // moves down: selected 3 becomes 2 when entry 1 goes. The parent is not told of either.
    if (w->selected == index) w->selected = -1;
    else if (w->selected > index) --w->selected;
    return static_cast<int>(w->entries.size());
}

void HeadlessBackend::comboReset(WindowId combo) {
    if (Window* w = findKind(combo, Kind::ComboBox)) {
        w->entries.clear();
        // The selection must be -1 or a valid index, so it cannot outlive the entries.
        w->selected = -1;
    }
}

int HeadlessBackend::comboCount(WindowId combo) {
    Window* w = findKind(combo, Kind::ComboBox);
    return w ? static_cast<int>(w->entries.size()) : CB_ERR;
}

int HeadlessBackend::comboSelection(WindowId combo) {
    Window* w = findKind(combo, Kind::ComboBox);
    return w ? w->selected : CB_ERR;
}

// Sends no notification; CBN_SELCHANGE comes from userAction alone. Passing -1 is the way to clear
// the selection, and it returns CB_ERR just as an index past the end does, which clears the
// selection too.
int HeadlessBackend::comboSetSelection(WindowId combo, int index) {
    Window* w = findKind(combo, Kind::ComboBox);
    if (!w) return CB_ERR;
    if (index < 0 || index >= static_cast<int>(w->entries.size())) {
        w->selected = -1;
        return CB_ERR;
    }
    w->selected = index;
    return index;
}

std::u16string HeadlessBackend::comboText(WindowId combo, int index) {
    Window* w = findKind(combo, Kind::ComboBox);
    // A bad index gives an empty string, which a caller cannot tell from an entry with empty text.
    if (!w || index < 0 || index >= static_cast<int>(w->entries.size())) return {};
    return w->entries[static_cast<std::size_t>(index)].text;
}

bool HeadlessBackend::comboSetData(WindowId combo, int index, std::uintptr_t data) {
    Window* w = findKind(combo, Kind::ComboBox);
    if (!w || index < 0 || index >= static_cast<int>(w->entries.size())) return false;
    w->entries[static_cast<std::size_t>(index)].data = data;
    return true;
}

std::uintptr_t HeadlessBackend::comboData(WindowId combo, int index) {
    Window* w = findKind(combo, Kind::ComboBox);
    // This is CB_ERR as an unsigned value, so an entry whose data has all bits set looks the same
    // as a failure.
    if (!w || index < 0 || index >= static_cast<int>(w->entries.size())) return static_cast<std::uintptr_t>(-1);
    return w->entries[static_cast<std::size_t>(index)].data;
}

// --- List view ---------------------------------------------------------------

int HeadlessBackend::listInsertColumn(WindowId list, int column, const std::u16string& heading, int format,
                                      int width) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || column < 0) return -1;
    // A column number past the end appends, and the return value tells the caller where the column
    // really went.
    column = std::min(column, static_cast<int>(w->columns.size()));
    w->columns.insert(w->columns.begin() + column, ListColumn{heading, format, std::max(width, 0)});
    // Rows that already have a text at this position get an empty one there, so that later texts
    // stay under their own headings. Shorter rows need nothing, since listItemText reads a missing
    // text as empty. Column 0 moves no texts: texts[0] remains the item's own text.
    for (auto& row : w->rows)
        if (static_cast<int>(row.texts.size()) > column && column > 0)
            row.texts.insert(row.texts.begin() + column, std::u16string());
    return column;
}

int HeadlessBackend::listColumnCount(WindowId list) {
    Window* w = findKind(list, Kind::ListView);
    return w ? static_cast<int>(w->columns.size()) : 0;
}

std::u16string HeadlessBackend::listColumnHeading(WindowId list, int column) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || column < 0 || column >= static_cast<int>(w->columns.size())) return {};
    return w->columns[static_cast<std::size_t>(column)].heading;
}

int HeadlessBackend::listColumnWidth(WindowId list, int column) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || column < 0 || column >= static_cast<int>(w->columns.size())) return 0;
    return w->columns[static_cast<std::size_t>(column)].width;
}

std::uint32_t HeadlessBackend::listExtendedStyle(WindowId list) {
    Window* w = findKind(list, Kind::ListView);
    return w ? w->listExStyle : 0;
}

// Replaces the whole extended style instead of merging bits, so to add one style a caller must
// first read the present value with listExtendedStyle.
std::uint32_t HeadlessBackend::listSetExtendedStyle(WindowId list, std::uint32_t style) {
    Window* w = findKind(list, Kind::ListView);
    if (!w) return 0;
    const auto old = w->listExStyle;
    w->listExStyle = style;
    return old;
}

int HeadlessBackend::listInsertItem(WindowId list, unsigned mask, int index, const std::u16string& text,
                                    unsigned state, unsigned stateMask, long param) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || index < 0) return -1;
    const int count = static_cast<int>(w->rows.size());
    // A sorted list overrides the index of the caller: "b" inserted at 0 into "a", "c" lands at 1.
    // A negative index has already been refused, though.
    if (w->style & LVS_SORTASCENDING) {
        // The rows are scanned in order; the new one goes before the first row that
        // compares greater or equal.
        index = 0;
        while (index < count && compareLocale(w->rows[static_cast<std::size_t>(index)].texts[0], text) < 0) ++index;
    }
    index = std::min(index, count);
    ListRow row;
    // There is at least one text even when the list has no columns yet, because the sorted scan
    // and the line below use texts[0] without a check.
    row.texts.assign(std::max<std::size_t>(1, w->columns.size()), std::u16string());
    if (mask & LVIF_TEXT) row.texts[0] = text;
    if (mask & LVIF_PARAM) row.param = param;
    w->rows.insert(w->rows.begin() + index, std::move(row));
    // The state is applied only once the row is in the list, so that changeRowState can take
    // selection or focus from other rows and the report can carry the new row's param.
    if ((mask & LVIF_STATE) && (state & stateMask)) changeRowState(*w, index, state, stateMask);
    return index;
}

bool HeadlessBackend::listSetItemText(WindowId list, int item, int subItem, const std::u16string& text) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || item < 0 || item >= static_cast<int>(w->rows.size()) || subItem < 0) return false;
    auto& texts = w->rows[static_cast<std::size_t>(item)].texts;
    // The texts grow as needed, with empty ones in between, even past the number of columns.
    if (subItem >= static_cast<int>(texts.size())) texts.resize(static_cast<std::size_t>(subItem) + 1);
    const bool changed = texts[static_cast<std::size_t>(subItem)] != text;
    texts[static_cast<std::size_t>(subItem)] = text;
    // A change of the item's own text is reported; sub-item texts are not.
    if (changed && subItem == 0) {
        // The old and new state are the same here, so a handler that compares them sees no change
        // of selection or focus. The row keeps its place in a sorted list even if its new text
        // would sort elsewhere.
        const unsigned s = w->rows[static_cast<std::size_t>(item)].state;
        notifyList(*w, LVN_ITEMCHANGED, item, s, s, LVIF_TEXT);
    }
    return true;
}

std::u16string HeadlessBackend::listItemText(WindowId list, int item, int subItem) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || item < 0 || item >= static_cast<int>(w->rows.size()) || subItem < 0) return {};
    const auto& texts = w->rows[static_cast<std::size_t>(item)].texts;
    return subItem < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(subItem)] : std::u16string();
}

bool HeadlessBackend::listSetItemParam(WindowId list, int item, long param) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || item < 0 || item >= static_cast<int>(w->rows.size())) return false;
    auto& row = w->rows[static_cast<std::size_t>(item)];
    // Compared before the value is overwritten; setting the same value again succeeds without a
    // report.
    const bool changed = row.param != param;
    row.param = param;
    if (changed) notifyList(*w, LVN_ITEMCHANGED, item, row.state, row.state, LVIF_PARAM);
    return true;
}

long HeadlessBackend::listItemParam(WindowId list, int item) {
    Window* w = findKind(list, Kind::ListView);
    // 0 is also a valid param, so the result alone does not prove that the row is missing.
    if (!w || item < 0 || item >= static_cast<int>(w->rows.size())) return 0;
    return w->rows[static_cast<std::size_t>(item)].param;
}

// Selecting a row of a single-selection list first clears the other selected rows;
// focusing a row first takes the focus from the row that had it; each row whose
// state changes reports it, the row asked for last.
void HeadlessBackend::changeRowState(Window& list, int item, unsigned state, unsigned mask) {
    const WindowId id = list.id;
    // Every access goes through the id because each report may run a handler that destroys the
    // list or changes its rows, which would leave a kept reference dangling. The lambda itself
    // checks nothing: the list must exist and the index must be in range.
    auto rowState = [&](int i) -> unsigned& { return find(id)->rows[static_cast<std::size_t>(i)].state; };
    const unsigned old = rowState(item);
    // Bits outside the mask keep their value: a focused row that gets LVIS_SELECTED with only that
    // bit in the mask ends up focused and selected.
    const unsigned wanted = (old & ~mask) | (state & mask);
    // Without this return, setting a state the row already has would send a report.
    if (wanted == old) return;
    if ((wanted & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (list.style & LVS_SINGLESEL)) {
        // The inner calls only clear bits, so they cannot enter these loops again and the
        // recursion is one level deep. The list and its row count are read afresh on each turn, as
        // a handler may have changed them.
        for (int i = 0; find(id) && i < static_cast<int>(find(id)->rows.size()); ++i)
            if (i != item && (rowState(i) & LVIS_SELECTED)) changeRowState(*find(id), i, 0, LVIS_SELECTED);
    }
    // Unlike selection, focus is held by one row at a time in lists of either selection style.
    if ((wanted & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
        for (int i = 0; find(id) && i < static_cast<int>(find(id)->rows.size()); ++i)
            if (i != item && (rowState(i) & LVIS_FOCUSED)) changeRowState(*find(id), i, 0, LVIS_FOCUSED);
    }
    // A handler of the reports above may have destroyed the list.
    if (!find(id)) return;
    rowState(item) = wanted;
    notifyList(*find(id), LVN_ITEMCHANGED, item, old, wanted, LVIF_STATE);
}

bool HeadlessBackend::listSetItemState(WindowId list, int item, unsigned state, unsigned mask) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || item < -1 || item >= static_cast<int>(w->rows.size())) return false;
    if (item >= 0) {
        changeRowState(*w, item, state, mask);
        return true;
    }
    // An item of -1 means every row. Each row goes through changeRowState in turn, so only those
    // whose state really changes are reported.
    for (int i = 0; find(list) && i < static_cast<int>(find(list)->rows.size()); ++i) changeRowState(*find(list), i, state, mask);
    return true;
}

unsigned HeadlessBackend::listItemState(WindowId list, int item, unsigned mask) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || item < 0 || item >= static_cast<int>(w->rows.size())) return 0;
    return w->rows[static_cast<std::size_t>(item)].state & mask;
}

// The search begins after start, so -1 begins at row 0, and passing each result back in walks
// through all matches until -1 comes back.
int HeadlessBackend::listNextItem(WindowId list, int start, unsigned flags) {
    Window* w = findKind(list, Kind::ListView);
    if (!w) return -1;
    // Other flags are ignored. With neither of these two given, nothing is required and the very
    // next row matches; with both, a row must be selected and focused at once.
    const unsigned wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
    for (int i = start + 1; i < static_cast<int>(w->rows.size()); ++i) {
        const unsigned s = w->rows[static_cast<std::size_t>(i)].state;
        const unsigned have = ((s & LVIS_SELECTED) ? LVNI_SELECTED : 0) | ((s & LVIS_FOCUSED) ? LVNI_FOCUSED : 0);
        if ((have & wanted) == wanted) return i;
    }
    return -1;
}

int HeadlessBackend::listItemCount(WindowId list) {
    Window* w = findKind(list, Kind::ListView);
    return w ? static_cast<int>(w->rows.size()) : 0;
}

// A deleted row first loses its selection and focus (reported like any change of
// state); no other row is selected in its place. The focus, though, passes without
// a report to the row that takes the deleted row's place (or the new last row).
bool HeadlessBackend::listDeleteItem(WindowId list, int item) {
    Window* w = findKind(list, Kind::ListView);
    if (!w || item < 0 || item >= static_cast<int>(w->rows.size())) return false;
    // Must be read before the next call, which clears the bit.
    const bool hadFocus = (w->rows[static_cast<std::size_t>(item)].state & LVIS_FOCUSED) != 0;
    // Done while the row is still in the list, so that the report carries its param.
    changeRowState(*w, item, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // The handler of that report may have destroyed the list or removed rows, so both are checked
    // again before the erase.
    w = findKind(list, Kind::ListView);
    if (!w || item >= static_cast<int>(w->rows.size())) return false;
    w->rows.erase(w->rows.begin() + item);
    // With three rows, deleting the focused row 0 gives the focus to the new row 0, while deleting
    // the focused row 2 gives it to row 1. The bit is set directly because changeRowState would
    // report it.
    if (hadFocus && !w->rows.empty())
        w->rows[static_cast<std::size_t>(std::min(item, static_cast<int>(w->rows.size()) - 1))].state |= LVIS_FOCUSED;
    return true;
}

// All rows go without any report of their states.
bool HeadlessBackend::listDeleteAll(WindowId list) {
    Window* w = findKind(list, Kind::ListView);
    if (!w) return false;
    // The columns and the styles stay.
    w->rows.clear();
    return true;
}

// No scroll position is kept, so the answer says only whether the row exists.
bool HeadlessBackend::listEnsureVisible(WindowId list, int item, bool) {
    Window* w = findKind(list, Kind::ListView);
    return w && item >= 0 && item < static_cast<int>(w->rows.size());
}

// --- Up-down control ---------------------------------------------------------

void HeadlessBackend::spinSetRange(WindowId spin, int lower, int upper) {
    if (Window* w = findKind(spin, Kind::UpDown)) {
        // The bounds are kept as given, even when lower is greater than upper; spinSetPos puts
        // them in order. The current position is not adjusted to the new range here.
        w->lower = lower;
        w->upper = upper;
    }
}

// For a window that is not an up-down control both outputs keep their old values, so the caller
// should set them beforehand.
void HeadlessBackend::spinRange(WindowId spin, int& lower, int& upper) {
    if (Window* w = findKind(spin, Kind::UpDown)) {
        lower = w->lower;
        upper = w->upper;
    }
}

std::u16string HeadlessBackend::spinText(const Window& spin) const {
    // Widened before the negation, because the smallest int has no positive counterpart in int.
    const std::string digits = std::to_string(spin.pos < 0 ? -static_cast<long long>(spin.pos) : spin.pos);
    std::u16string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the number of digits still to come, itself included, is
        // a multiple of three: 12345 has three left at index 2 and gives "12,345". The minus sign
        // is added at the end so that it does not count as a digit.
        if (!(spin.style & UDS_NOTHOUSANDS) && i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += static_cast<char16_t>(digits[i]);
    }
    return spin.pos < 0 ? u"-" + out : out;
}

int HeadlessBackend::spinSetPos(WindowId spin, int pos) {
    Window* w = findKind(spin, Kind::UpDown);
    if (!w) return 0;
    const int old = w->pos;
    // A range may run downwards, and std::clamp needs its bounds in order: with lower 100 and
    // upper 0, position 120 becomes 100.
    const int lo = std::min(w->lower, w->upper), hi = std::max(w->lower, w->upper);
    w->pos = std::clamp(pos, lo, hi);
    // The buddy gets the clamped position, not the number asked for, and its text is written even
    // when the position has not changed.
    if ((w->style & UDS_SETBUDDYINT) && find(w->buddy)) setText(w->buddy, spinText(*w));
    return old;
}

int HeadlessBackend::spinPos(WindowId spin) {
    Window* w = findKind(spin, Kind::UpDown);
    return w ? w->pos : 0;
}

WindowId HeadlessBackend::spinBuddy(WindowId spin) {
    Window* w = findKind(spin, Kind::UpDown);
    // A buddy that no longer exists is reported as 0, although its id is still stored.
    return w && find(w->buddy) ? w->buddy : 0;
}

// --- User actions ------------------------------------------------------------

void HeadlessBackend::userAction(WindowId control, UserAction action, int index, const std::u16string& text) {
    Window* w = find(control);
    if (!w) return;
    switch (action) {
    case UserAction::Click:
        if (w->kind == Kind::Button) clickButton(*w);
        break;
    case UserAction::Type:
        setFocus(control);
        // The given text replaces the whole content. It counts as typed, so a multi-line edit
        // reports it too.
        if (Window* e = findKind(control, Kind::Edit)) setEditText(*e, text, true);
        break;
    case UserAction::PickEntry:
        setFocus(control);
        // An index out of range clears the selection and sends nothing. Picking the entry that is
        // already selected still notifies.
        if (comboSetSelection(control, index) != CB_ERR)
            if (Window* c = find(control)) notifyCommand(*c, CBN_SELCHANGE);
        break;
    case UserAction::SelectRow:
    case UserAction::DoubleClickRow:
        setFocus(control);
        // The row becomes both selected and focused, in a single report; if it already was both,
        // nothing is sent.
        if (Window* l = findKind(control, Kind::ListView)) changeRowState(*l, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The double click comes after the selection, so its handler finds the row selected. The
        // list is looked up again because a handler of the selection report may have destroyed it.
        if (action == UserAction::DoubleClickRow)
            if (Window* l = findKind(control, Kind::ListView)) notifyList(*l, NM_DBLCLK, index, 0, 0, 0);
        break;
    }
}

}  // namespace zo::platform::headless
