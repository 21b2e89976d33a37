// Headless windows: creation from dialog templates, the window tree, focus,
// enabling, visibility, geometry, the dialog's keyboard handling and the factory.
#include <algorithm>

#include "headless_backend.h"
#include "platform/resource_blob.h"
#include "platform/wintypes.h"

namespace zo::platform {

// Keeps a window system in memory: a map of windows by id, joined into trees by parent and
// children, with one focused and one active window. Dialogs are built from templates through
// newWindow, and events go to the sink through deliver, whose handlers may destroy windows, so
// code looks a window up again after a delivery before using it. Focus and activation are kept in
// step: setFocus marks the enclosing top-level window active and notes the focus there, and
// activate uses that note to give the focus back. Sizes and positions are computed from stored
// rectangles, without a screen.
std::unique_ptr<Backend> createBackend() { return std::make_unique<headless::HeadlessBackend>(); }

}  // namespace zo::platform

namespace zo::platform::headless {
namespace {

// Changes A to Z alone, by adding 32 (65 becomes 97), so the result does not depend on the locale.
std::u16string lowerAscii(std::u16string s) {
    for (auto& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return s;
}

// The match ignores ASCII case, and a class that is not listed becomes Kind::Other, which keeps
// the name it was given.
Kind kindOf(const std::u16string& className) {
    const auto c = lowerAscii(className);
    if (c == u"button") return Kind::Button;
    if (c == u"edit") return Kind::Edit;
    if (c == u"static") return Kind::Static;
    if (c == u"combobox") return Kind::ComboBox;
    if (c == u"syslistview32") return Kind::ListView;
    if (c == u"msctls_updown32") return Kind::UpDown;
    return Kind::Other;
}

// The class name as the system reports it, whatever case the template used.
std::u16string canonicalName(Kind kind, const std::u16string& given) {
    switch (kind) {
    case Kind::Button: return u"Button";
    case Kind::Edit: return u"Edit";
    case Kind::Static: return u"Static";
    case Kind::ComboBox: return u"ComboBox";
    case Kind::ListView: return u"SysListView32";
    case Kind::UpDown: return u"msctls_updown32";
    case Kind::Dialog: return u"#32770";
    // Kind::TopLevel and Kind::Other end here, so a name such as ZoTopLevel passes through
    // unchanged.
    default: return given;
    }
}

// createDialog adds this frame and caption around the template's size, and clientRect and
// clientToScreen take them off again. The three must agree, or controls shift against their
// dialog.
constexpr long kBorder = 3;
constexpr long kCaption = 20;

}  // namespace

// Gives null for an id that is not in the map or is marked as destroying. The pointer is good
// until the window is erased, so it must not be kept across a deliver call.
Window* HeadlessBackend::find(WindowId id) {
    auto it = m_windows.find(id);
    return (it == m_windows.end() || it->second->destroying) ? nullptr : it->second.get();
}

Window* HeadlessBackend::findKind(WindowId id, Kind kind) {
    Window* w = find(id);
    return (w && w->kind == kind) ? w : nullptr;
}

WindowId HeadlessBackend::newWindow(Kind kind, const std::u16string& className, std::uint32_t style,
                                    WindowId parent) {
    auto w = std::make_unique<Window>();
    w->id = m_nextId++;
    w->kind = kind;
    w->className = canonicalName(kind, className);
    w->style = style;
    w->parent = parent;
    const WindowId id = w->id;
    m_windows[id] = std::move(w);
    // Only a WS_CHILD window joins the parent's list. For any other window the parent field just
    // records the owner.
    if (Window* p = find(parent); p && (style & WS_CHILD)) p->children.push_back(id);
    return id;
}

// Handlers answer by changing msg, so the caller reads the result from the same object. With no
// sink it comes back as it was passed in.
void HeadlessBackend::deliver(WindowId window, WindowMessage& msg) {
    if (m_sink) m_sink->deliver(window, msg);
}

// The handle is taken as the address of a ZoResourceBlob. A successful parse is cached under that
// address and later calls stop at the cache; a failed parse leaves no entry, so the next call
// tries again.
bool HeadlessBackend::isResourceModule(ModuleHandle module) {
    if (!module) return false;
    if (m_modules.count(module)) return true;
    const auto* blob = static_cast<const ZoResourceBlob*>(module);
    if (!blob->data || blob->size == 0) return false;
    auto file = std::make_unique<ResFile>();
    if (!file->parse(std::as_bytes(std::span(blob->data, blob->size)))) return false;
    m_modules[module] = std::move(file);
    return true;
}

std::span<const std::byte> HeadlessBackend::findResource(ModuleHandle module, unsigned type, unsigned id) {
    // This check also fills the cache. Without it the subscript below would insert an empty
    // pointer for an unknown module and then follow it.
    if (!isResourceModule(module)) return {};
    return m_modules[module]->find(type, id);
}

WindowId HeadlessBackend::createTopLevel(const std::u16string& caption, int width, int height, bool visible) {
    const WindowId id = newWindow(Kind::TopLevel, u"ZoTopLevel", WS_POPUP | WS_CAPTION | (visible ? WS_VISIBLE : 0), 0);
    Window& w = *find(id);
    w.text = caption;
    w.rect = Rect{0, 0, width, height};
    // WS_VISIBLE is already in the style by now, which activate requires.
    if (visible) activate(id);
    return id;
}

// Builds the dialog hidden, creates its controls, lets the caller bind, sends WM_INITDIALOG and
// then shows it. The result is 0 if the template does not parse, if a child template has no live
// parent, or if the dialog was destroyed during its own initialisation.
WindowId HeadlessBackend::createDialog(std::span<const std::byte> bytes, WindowId owner, bool modal,
                                       const std::function<void(WindowId)>& bind) {
    const auto t = parseDialogTemplate(bytes);
    if (!t) return 0;
    const bool child = (t->style & WS_CHILD) != 0;
    if (child && !find(owner)) return 0;  // a child dialog needs its parent
    // A modal dialog is never a child; the system makes it a pop-up owned by owner.
    const std::uint32_t dialogStyle = modal ? (t->style & ~static_cast<std::uint32_t>(WS_CHILD)) | WS_POPUP : t->style;
    // The visible bit is held back here and set after WM_INITDIALOG, so handlers run while the
    // dialog is still hidden.
    const WindowId id = newWindow(Kind::Dialog, u"#32770", dialogStyle & ~static_cast<std::uint32_t>(WS_VISIBLE),
                                  owner);
    Window& dlg = *find(id);
    dlg.text = t->caption;
    const long width = dlgX(t->cx), height = dlgY(t->cy);
    const bool caption = (dialogStyle & WS_CAPTION) == WS_CAPTION;
    const long frame = child ? 0 : kBorder;
    const long top = frame + (caption ? kCaption : 0);
    const long x = child ? dlgX(t->x) : 100, y = child ? dlgY(t->y) : 100;
    // The template gives the client size, and the frame goes around it. A captioned pop-up of 200
    // by 100 pixels has frame 3 and top 23, so its rectangle runs from 100,100 to 306,226, and
    // clientRect gives 200 by 100 again.
    dlg.rect = Rect{x, y, x + width + 2 * frame, y + height + top + frame};

    WindowId previous = 0;
    for (const DialogItem& item : t->items) {
        const Kind kind = kindOf(item.className);
        const WindowId c = newWindow(kind, item.className, item.style | WS_CHILD, id);
        Window& w = *find(c);
        w.exStyle = item.exStyle;
        // Ids are 16 bits wide in effect and are sign-extended, so 0xFFFF in the template becomes
        // -1 and matches a lookup for -1.
        w.controlId = static_cast<int>(static_cast<short>(item.id & 0xFFFF));
        // A combo box takes its text from the selected entry, and a list view has no text of its
        // own, so the template's text is dropped for both.
        w.text = kind == Kind::ComboBox || kind == Kind::ListView ? u"" : item.text;
        w.rect = Rect{dlgX(item.x), dlgY(item.y), dlgX(item.x) + dlgX(item.cx), dlgY(item.y) + dlgY(item.cy)};
        // The buddy is the control created just before this one, so the template's order matters.
        // An up-down that comes first gets 0.
        if (kind == Kind::UpDown && (item.style & UDS_AUTOBUDDY)) w.buddy = previous;
        previous = c;
    }
    // The controls exist by now and no message has been sent for the dialog, so the caller learns
    // the id before the first one arrives.
    bind(id);
    WindowMessage init;
    init.message = WM_INITDIALOG;
    deliver(id, init);
    if (Window* d = find(id)) {
        // A handler that handled the message and returned zero has placed the focus itself. In the
        // other cases the first usable tab stop gets it.
        if (!init.handled || init.result) focusFirstTabStop(*d);
        if (modal || (t->style & WS_VISIBLE)) d->style |= WS_VISIBLE;
        // This has to follow the style change above, because activate ignores a hidden window.
        if (modal) activate(id);
    }
    return find(id) ? id : 0;
}

void HeadlessBackend::focusFirstTabStop(Window& dialog) {
    for (WindowId c : dialog.children) {
        Window* w = find(c);
        // The control's own visible bit is tested instead of isVisible, because the dialog around
        // it is still hidden while it is being created. If no control qualifies, the focus stays
        // where it was.
        if (w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) {
            setFocus(c);
            return;
        }
    }
}

// A parent hears WM_DESTROY before its children go and WM_NCDESTROY after they are gone. Each
// delivery can run code that destroys windows, hence the repeated lookups.
void HeadlessBackend::destroyTree(WindowId id) {
    Window* w = find(id);
    if (!w) return;
    WindowMessage destroy;
    destroy.message = WM_DESTROY;
    deliver(id, destroy);
    w = find(id);
    if (!w) return;
    // A copy is walked because each destroyed child removes itself from the parent's list.
    const auto children = w->children;
    for (WindowId c : children) destroyTree(c);
    w = find(id);
    if (!w) return;
    w->destroying = true;
    if (m_focus == id) m_focus = 0;
    if (m_active == id) m_active = 0;
    WindowMessage nc;
    nc.message = WM_NCDESTROY;
    auto it = m_windows.find(id);
    it->second->destroying = false;  // still a window while WM_NCDESTROY runs
    deliver(id, nc);
    // The sink drops the window after WM_NCDESTROY, the last message delivered for it here.
    if (m_sink) m_sink->forget(id);
    it = m_windows.find(id);
    // A handler may have removed the window already, and then nothing is left to erase or unlink.
    if (it == m_windows.end()) return;
    const WindowId parent = it->second->parent;
    m_windows.erase(it);
    if (Window* p = find(parent)) p->children.erase(std::remove(p->children.begin(), p->children.end(), id), p->children.end());
}

void HeadlessBackend::destroyWindow(WindowId window) {
    Window* w = find(window);
    if (!w) return;
    const WindowId parent = w->parent;  // the owner of a top-level window
    const bool wasActive = m_active == window;
    bool hadFocus = false;
    // Walks up from the focus, so focus on a control deep inside the window counts too. This must
    // be worked out before destroyTree clears the focus and erases the links.
    for (WindowId f = m_focus; f; f = parentOf(f))
        if (f == window) hadFocus = true;
    destroyTree(window);
    // The activation leaves with an active top-level window; the focus leaves a child
    // for its parent.
    if (wasActive) {
        passActivation(parent);
    } else if (hadFocus) {
        m_focus = 0;
        // If the parent is gone or disabled, the focus stays at 0.
        if (find(parent)) setFocus(parent);
    }
}

// Climbs while the window is a child and stops at the first that is not. An unknown id or a
// missing parent on the way gives 0.
WindowId HeadlessBackend::topLevelOf(WindowId window) {
    Window* w = find(window);
    while (w && (w->style & WS_CHILD)) w = find(w->parent);
    return w ? w->id : 0;
}

void HeadlessBackend::passActivation(WindowId owner) {
    m_active = 0;
    // The focus is cleared first because activate returns early when it already lies inside the
    // new window. If the owner cannot be activated, nothing is left active or focused.
    m_focus = 0;
    activate(owner);
}

void HeadlessBackend::activate(WindowId window) {
    Window* w = find(window);
    if (!w || (w->style & WS_CHILD) || (w->style & WS_DISABLED) || !(w->style & WS_VISIBLE)) return;
    m_active = window;
    // Focus already inside this window is left alone, so activating twice does not move it.
    if (topLevelOf(m_focus) == window) return;
    // The focus goes back where it was, as the dialog manager gives it back.
    const WindowId last = w->lastFocus;
    // The remembered control is used only if it still belongs to this window and is visible.
    // setFocus can still refuse it when it is disabled, and then the steps below find another
    // place.
    if (last && last != window && topLevelOf(last) == window && isVisible(last)) setFocus(last);
    if (m_focus == last && last) return;
    if (w->kind == Kind::Dialog) focusFirstTabStop(*w);
    // When no control took the focus, the window itself gets it.
    if (topLevelOf(m_focus) != window) setFocus(window);
}

// Looks at direct children in creation order, so of several controls sharing an id, such as -1,
// the first is returned.
WindowId HeadlessBackend::dialogItem(WindowId dialog, int id) {
    Window* d = find(dialog);
    if (!d) return 0;
    for (WindowId c : d->children)
        if (Window* w = find(c); w && w->controlId == id) return c;
    return 0;
}

int HeadlessBackend::controlId(WindowId window) {
    Window* w = find(window);
    return w && (w->style & WS_CHILD) ? w->controlId : 0;
}

WindowId HeadlessBackend::parentOf(WindowId window) {
    Window* w = find(window);
    // An owner is not reported as a parent, which is what ends the walks up from the focus at the
    // top-level window.
    return w && (w->style & WS_CHILD) ? w->parent : 0;
}

std::u16string HeadlessBackend::className(WindowId window) {
    Window* w = find(window);
    return w ? w->className : std::u16string();
}

std::uint32_t HeadlessBackend::style(WindowId window) {
    Window* w = find(window);
    return w ? w->style : 0;
}

void HeadlessBackend::modifyStyle(WindowId window, std::uint32_t remove, std::uint32_t add) {
    // Bits are removed before others are added, so a bit named in both ends up set.
    if (Window* w = find(window)) w->style = (w->style & ~remove) | add;
}

// Returns whether the window was disabled before the call, not whether the call worked; an unknown
// window gives false as well.
bool HeadlessBackend::enable(WindowId window, bool on) {
    Window* w = find(window);
    if (!w) return false;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (on) {
        w->style &= ~static_cast<std::uint32_t>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        // A disabled window cannot keep the focus: the focus goes nowhere.
        for (WindowId f = m_focus; f; f = parentOf(f))
            if (f == window) {
                m_focus = 0;
                break;
            }
    }
    return wasDisabled;
}

bool HeadlessBackend::isEnabled(WindowId window) {
    Window* w = find(window);
    return w && !(w->style & WS_DISABLED);
}

bool HeadlessBackend::show(WindowId window, int command) {
    Window* w = find(window);
    if (!w) return false;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        w->style &= ~static_cast<std::uint32_t>(WS_VISIBLE);
        if (m_active == window) {
            // An active window is not a child, so its parent field holds the owner, which is next
            // in line for activation.
            passActivation(w->parent);
        } else if (m_focus == window) {
            // Hiding the focused window passes the focus to its parent.
            m_focus = 0;
            if (WindowId p = parentOf(window)) setFocus(p);
        }
    } else {
        w->style |= WS_VISIBLE;
        const bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
        if (!(w->style & WS_CHILD) && activates) activate(window);
    }
    return wasVisible;
}

bool HeadlessBackend::isVisible(WindowId window) {
    // A child is visible only if its ancestors are too, up to and including the top-level window;
    // an owner is not asked.
    for (Window* w = find(window); w; w = (w->style & WS_CHILD) ? find(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE)) return false;
    return find(window) != nullptr;
}

void HeadlessBackend::setText(WindowId window, const std::u16string& text) {
    Window* w = find(window);
    if (!w) return;
    if (w->kind == Kind::Edit) {
        setEditText(*w, text, false);
        return;
    }
    w->text = text;
}

std::u16string HeadlessBackend::text(WindowId window) {
    Window* w = find(window);
    if (!w) return {};
    // With no selection the index is negative and the text is empty, so it must be tested before
    // it is used as a subscript.
    if (w->kind == Kind::ComboBox) return w->selected >= 0 ? w->entries[static_cast<std::size_t>(w->selected)].text : u"";
    return w->text;
}

// Returns the window that had the focus before. Zero means either that nothing had it or that the
// request was refused, in which case the focus does not move.
WindowId HeadlessBackend::setFocus(WindowId window) {
    const WindowId previous = m_focus;
    if (!window) {
        m_focus = 0;
        return previous;
    }
    // A window inside a disabled window cannot take the focus.
    for (Window* w = find(window); w; w = (w->style & WS_CHILD) ? find(w->parent) : nullptr)
        if (w->style & WS_DISABLED) return 0;
    if (!find(window)) return 0;
    m_focus = window;
    // The focus is inside the active window: a window of another one activates it.
    if (const WindowId top = topLevelOf(window)) {
        // Noted for activate, which returns the focus to this window when its top-level window
        // becomes active again.
        find(top)->lastFocus = window;
        m_active = top;
    }
    return previous;
}

Rect HeadlessBackend::clientRect(WindowId window) {
    Window* w = find(window);
    if (!w) return {};
    long width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    if (!(w->style & WS_CHILD) && w->kind == Kind::Dialog) {
        width -= 2 * kBorder;
        height -= 2 * kBorder + ((w->style & WS_CAPTION) == WS_CAPTION ? kCaption : 0);
    }
    // A dialog smaller than its frame would come out negative, so the size stops at zero.
    return Rect{0, 0, std::max(0L, width), std::max(0L, height)};
}

Rect HeadlessBackend::windowRect(WindowId window) {
    Window* w = find(window);
    if (!w) return {};
    long x = w->rect.left, y = w->rect.top;
    // A child's rectangle is relative to its parent's client area. clientToScreen calls back into
    // windowRect for the parent, so the two climb together: a control at 10,10 in a captioned
    // dialog at 100,100 comes out at 113,133.
    if (w->style & WS_CHILD) clientToScreen(w->parent, x, y);
    return Rect{x, y, x + (w->rect.right - w->rect.left), y + (w->rect.bottom - w->rect.top)};
}

void HeadlessBackend::clientToScreen(WindowId window, long& x, long& y) {
    Window* w = find(window);
    if (!w) return;
    const Rect r = windowRect(window);
    long dx = r.left, dy = r.top;
    if (!(w->style & WS_CHILD) && w->kind == Kind::Dialog) {
        dx += kBorder;
        dy += kBorder + ((w->style & WS_CAPTION) == WS_CAPTION ? kCaption : 0);
    }
    x += dx;
    y += dy;
}

void HeadlessBackend::screenToClient(WindowId window, long& x, long& y) {
    long ox = 0, oy = 0;
    // Mapping the point 0,0 gives the client origin on the screen, and subtracting it reverses
    // clientToScreen. An unknown window leaves the point unchanged.
    clientToScreen(window, ox, oy);
    x -= ox;
    y -= oy;
}

void HeadlessBackend::moveWindow(WindowId window, const Rect& rect, bool) {
    Window* w = find(window);
    if (!w) return;
    w->rect = rect;
    const Rect client = clientRect(window);
    WindowMessage size;
    // The message carries the client size, not the outer one, and is sent even if the size did not
    // change.
    size.message = WM_SIZE;
    size.sizeType = SIZE_RESTORED;
    size.cx = static_cast<int>(client.right);
    size.cy = static_cast<int>(client.bottom);
    deliver(window, size);
}

bool HeadlessBackend::isDialogMessage(WindowId dialog, unsigned message, std::uintptr_t wParam, long lParam) {
    Window* d = find(dialog);
    if (!d) return false;
    // Only messages for the dialog or one of its controls.
    WindowId target = m_focus;
    bool inside = false;
    for (WindowId f = target; f; f = parentOf(f))
        if (f == dialog) inside = true;
    if (!inside) return false;
    // Keys get dialog treatment only on WM_KEYDOWN. Other messages go to the focused window and
    // count as consumed.
    if (message != WM_KEYDOWN) {
        dispatchInput(target, message, wParam, lParam);
        return true;
    }
    Window* focused = find(target);
    // Sends the dialog the same WM_COMMAND a click would cause. If no control has the id, the
    // command is still sent, with from set to 0.
    auto commandOf = [&](int id) {
        const WindowId c = dialogItem(dialog, id);
        WindowMessage cmd;
        cmd.message = WM_COMMAND;
        cmd.id = id;
        cmd.code = BN_CLICKED;
        cmd.from = c;
        deliver(dialog, cmd);
    };
    if (wParam == VK_ESCAPE) {
        commandOf(IDCANCEL);
        return true;
    }
    if (wParam == VK_RETURN) {
        if (focused && focused->kind == Kind::Edit && (focused->style & ES_MULTILINE) && (focused->style & ES_WANTRETURN)) {
            dispatchInput(target, message, wParam, lParam);
            return true;
        }
        // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1, so this takes both kinds of push button
        // and leaves out check boxes and radio buttons, for which Enter presses the default
        // button.
        if (focused && focused->kind == Kind::Button && (focused->style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) {
            commandOf(focused->controlId);
            return true;
        }
        // IDOK stands in when no child is a default push button. If several are, the last one
        // wins.
        int defId = IDOK;
        for (WindowId c : d->children)
            if (Window* w = find(c); w && w->kind == Kind::Button && (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                defId = w->controlId;
        const WindowId def = dialogItem(dialog, defId);
        // A disabled default button swallows the key, while an id without a control still produces
        // the command.
        if (!def || isEnabled(def)) commandOf(defId);
        return true;
    }
    dispatchInput(target, message, wParam, lParam);
    return true;
}

short HeadlessBackend::keyState(int virtualKey) {
    // The high bit marks a key that is down, as in GetKeyState, so callers can test for a negative
    // value.
    return m_keys[virtualKey] ? static_cast<short>(0x8000) : 0;
}

void HeadlessBackend::setKeyState(int virtualKey, bool down) { m_keys[virtualKey] = down; }

int HeadlessBackend::systemMetric(int index) {
    switch (index) {
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXHSCROLL:
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    default: return 0;
    }
}

}  // namespace zo::platform::headless
