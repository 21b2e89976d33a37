// Win32 windows: dialogs from templates, the dialog procedure, the modal loop,
// the window tree, focus, geometry, keyboard and the factory.
#include "win32_backend.h"

#include <commctrl.h>

namespace zo::platform {

// Creates and runs Win32 windows for the platform layer and passes their messages on in a neutral
// form. Windows calls the two static procedures, which reach the backend through a global pointer;
// it translates a chosen set of messages into WindowMessage, offers them to the sink, and turns
// the sink's answer into what Windows expects from a dialog or an ordinary window. Children are
// listed at WM_DESTROY and forgotten at WM_NCDESTROY, so both messages must pass through. The
// remaining methods query or change windows by id, many of them checking first that the window
// still exists.
std::unique_ptr<Backend> createBackend() { return std::make_unique<win32::Win32Backend>(); }

}  // namespace zo::platform

namespace zo::platform::win32 {
namespace {

// Window procedures are plain functions without an object, so they find the backend here. The
// constructor sets it, and the backend constructed last receives the messages of all windows.
Win32Backend* g_backend = nullptr;
constexpr const wchar_t* kTopLevelClass = L"ZoTopLevel";

HWND hwndOf(WindowId id) { return reinterpret_cast<HWND>(id); }
WindowId idOf(HWND h) { return reinterpret_cast<WindowId>(h); }
const wchar_t* wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// Lives on createDialog's stack and travels as the creation parameter. That is long enough,
// because WM_INITDIALOG arrives before the creating call returns.
struct CreateContext {
    const std::function<void(WindowId)>* bind;
};

INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* ctx = reinterpret_cast<CreateContext*>(lParam);
        // The caller learns the window id before the sink is given WM_INITDIALOG, so its handler
        // can already be tied to this window.
        if (ctx && ctx->bind) (*ctx->bind)(idOf(window));
    }
    return g_backend ? g_backend->onDialogMessage(window, message, wParam, lParam) : FALSE;
}

LRESULT CALLBACK topLevelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_backend) return g_backend->onTopLevelMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL CALLBACK collectChild(HWND child, LPARAM list) {
    // Enumeration also reaches children of children, so the list holds all descendants.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

}  // namespace

Win32Backend::Win32Backend() {
    g_backend = this;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    // The list view and up-down classes must be registered before a dialog template that uses them
    // is created, or the creation fails.
    InitCommonControlsEx(&icc);
    WNDCLASSW wc{};
    wc.lpfnWndProc = topLevelProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kTopLevelClass;
    // For a second backend in the same process the class already exists; the call then fails and
    // the first registration stays in use.
    RegisterClassW(&wc);
}

// --- Resources ----------------------------------------------------------------

bool Win32Backend::isResourceModule(ModuleHandle module) {
    // Windows takes a null handle to mean the program itself, so null must be turned away before
    // the path is asked for.
    if (!module) return false;
    wchar_t path[MAX_PATH];
    // Only the success of the query counts: a handle that is not a loaded module has no file name.
    // The path itself is not used.
    return GetModuleFileNameW(static_cast<HMODULE>(module), path, MAX_PATH) != 0;
}

std::span<const std::byte> Win32Backend::findResource(ModuleHandle module, unsigned type, unsigned id) {
    auto* hmodule = static_cast<HMODULE>(module);
    HRSRC info = FindResourceW(hmodule, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
    if (!info) return {};
    HGLOBAL data = LoadResource(hmodule, info);
    // The bytes are the module's own mapped memory: nothing is to be freed, and the span is valid
    // only while the module stays loaded.
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) return {};
    return {static_cast<const std::byte*>(bytes), SizeofResource(hmodule, info)};
}

// --- Messages -------------------------------------------------------------------

bool Win32Backend::deliverNeutral(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!m_sink) return false;
    WindowMessage msg;
    switch (message) {
    case WM_COMMAND:
        msg.message = WM_COMMAND;
        // The id is the low word and the code the high word: wParam 0x00010005 gives id 5 and code
        // 1. A menu command has no control, so its sender is 0.
        msg.id = LOWORD(wParam);
        msg.code = HIWORD(wParam);
        msg.from = idOf(reinterpret_cast<HWND>(lParam));
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        msg.message = WM_NOTIFY;
        msg.id = static_cast<int>(header->idFrom);
        msg.code = header->code;
        msg.from = idOf(header->hwndFrom);
        wchar_t cls[32] = {};
        GetClassNameW(header->hwndFrom, cls, 32);
        // The header may be followed by a different structure for each control and code. The
        // list-view fields are read only when both the sender's class and the code show that they
        // are there.
        if (lstrcmpiW(cls, WC_LISTVIEWW) == 0 &&
            (header->code == LVN_ITEMCHANGED || header->code == LVN_ITEMCHANGING || header->code == NM_DBLCLK ||
             header->code == NM_CLICK)) {
            const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
            msg.item = nm->iItem;
            msg.subItem = nm->iSubItem;
            msg.newState = nm->uNewState;
            msg.oldState = nm->uOldState;
            msg.changed = nm->uChanged;
            msg.itemParam = static_cast<long>(nm->lParam);
        }
        break;
    }
    case WM_SIZE:
        msg.message = WM_SIZE;
        msg.sizeType = static_cast<unsigned>(wParam);
        msg.cx = LOWORD(lParam);
        msg.cy = HIWORD(lParam);
        break;
    case WM_DESTROY:
        msg.message = WM_DESTROY;
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        msg.message = 0x0019;  // the layer's single control-colour message
        // The offset from the first of the seven messages is the control type, so WM_CTLCOLORDLG
        // gives 0x0136 - 0x0132 = 4. defaultControlColour adds it back.
        msg.ctlType = message - WM_CTLCOLORMSGBOX;
        msg.dc = reinterpret_cast<DcId>(reinterpret_cast<HDC>(wParam));
        msg.from = idOf(reinterpret_cast<HWND>(lParam));
        msg.id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        break;
    default:
        return false;
    }
    // The sink writes its answer into the message: a brush for control colours, a plain result for
    // the others. When it declines, result is left untouched and the caller falls back to default
    // handling.
    if (!m_sink->deliver(idOf(window), msg)) return false;
    result = msg.message == 0x0019 ? static_cast<LRESULT>(msg.brush) : msg.result;
    return true;
}

void Win32Backend::windowGone(HWND window) {
    if (!m_sink) return;
    WindowMessage nc;
    nc.message = WM_NCDESTROY;
    // The sink gets this last message while it still knows the window; the children are forgotten
    // next and the window itself at the end.
    m_sink->deliver(idOf(window), nc);
    auto it = m_dying.find(window);
    // The child list was taken at WM_DESTROY, because by now Windows has already destroyed the
    // children and an enumeration would find none.
    if (it != m_dying.end()) {
        for (HWND child : it->second) m_sink->forget(idOf(child));
        m_dying.erase(it);
    }
    m_sink->forget(idOf(window));
}

INT_PTR Win32Backend::onDialogMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_sink) return FALSE;
    if (message == WM_INITDIALOG) {
        WindowMessage init;
        init.message = WM_INITDIALOG;
        // For this message the return value decides the focus: TRUE lets Windows focus the default
        // control, FALSE keeps the focus the handler has set. Without a handler Windows chooses.
        if (m_sink->deliver(idOf(window), init)) return init.result ? TRUE : FALSE;
        return TRUE;
    }
    if (message == WM_DESTROY) {
        std::vector<HWND> children;
        EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&children));
        m_dying[window] = children;
    }
    if (message == WM_NCDESTROY) {
        windowGone(window);
        return FALSE;
    }
    LRESULT result = 0;
    if (!deliverNeutral(window, message, wParam, lParam, result)) return FALSE;
    // Control-colour messages are an exception among dialog messages: the brush is returned
    // directly from the dialog procedure.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return static_cast<INT_PTR>(result);
    // A dialog procedure's return value only says whether the message was handled, so the answer
    // to a notification goes into DWLP_MSGRESULT. Without it a refusal of LVN_ITEMCHANGING would
    // not reach the list view.
    if (message == WM_NOTIFY) SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

LRESULT Win32Backend::onTopLevelMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        std::vector<HWND> children;
        EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&children));
        m_dying[window] = children;
    }
    if (message == WM_NCDESTROY) {
        windowGone(window);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    // Static control colours are not offered to the sink for these windows and take the system
    // defaults. Other handled messages return their result directly, since this is a window
    // procedure, not a dialog procedure.
    if (message != WM_CTLCOLORSTATIC && deliverNeutral(window, message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

// --- Windows --------------------------------------------------------------------

WindowId Win32Backend::createTopLevel(const std::u16string& caption, int width, int height, bool visible) {
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
    HWND h = CreateWindowExW(0, kTopLevelClass, wide(caption), style, 0, 0, width, height, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    return idOf(h);
}

WindowId Win32Backend::createDialog(std::span<const std::byte> bytes, WindowId owner, bool modal,
                                    const std::function<void(WindowId)>& bind) {
    CreateContext ctx{&bind};
    // This call creates a modeless dialog in either case. For a modal one it is only shown and
    // painted here; the waiting is done by runModalLoop, and the owner is not disabled.
    HWND h = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                        hwndOf(owner), dialogProc, reinterpret_cast<LPARAM>(&ctx));
    if (!h) return 0;
    if (modal) {
        ShowWindow(h, SW_SHOW);
        UpdateWindow(h);
    }
    return idOf(h);
}

void Win32Backend::runModalLoop(WindowId dialog, const std::function<bool()>& done) {
    MSG msg;
    // The condition is tested only between messages, so whatever makes done() true has to happen
    // while a message is handled, or be followed by another message. The window check ends the
    // loop when the dialog is destroyed first.
    while (!done() && IsWindow(hwndOf(dialog))) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT was taken from the queue by this inner loop, so it is posted again with the
            // same exit code for the loop outside.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got < 0) return;
        // A message consumed here is neither translated nor dispatched.
        if (m_sink && m_sink->preTranslate(idOf(msg.hwnd), msg.message, msg.wParam, msg.lParam)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Backend::destroyWindow(WindowId window) { DestroyWindow(hwndOf(window)); }
bool Win32Backend::isWindow(WindowId window) { return window && IsWindow(hwndOf(window)); }
WindowId Win32Backend::dialogItem(WindowId dialog, int id) { return dialog ? idOf(GetDlgItem(hwndOf(dialog), id)) : 0; }

int Win32Backend::controlId(WindowId window) {
    if (!isWindow(window) || !(GetWindowLongW(hwndOf(window), GWL_STYLE) & WS_CHILD)) return 0;
    // The id is read as a signed 16-bit number, so a control stored with id 0xFFFF answers -1.
    return static_cast<int>(static_cast<short>(GetDlgCtrlID(hwndOf(window))));
}

WindowId Win32Backend::parentOf(WindowId window) {
    // For a popup window GetParent would return the owner, so only true child windows get an
    // answer.
    if (!isWindow(window) || !(GetWindowLongW(hwndOf(window), GWL_STYLE) & WS_CHILD)) return 0;
    return idOf(GetParent(hwndOf(window)));
}

std::u16string Win32Backend::className(WindowId window) {
    if (!isWindow(window)) return {};
    wchar_t buffer[64] = {};
    const int n = GetClassNameW(hwndOf(window), buffer, 64);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(n));
}

std::uint32_t Win32Backend::style(WindowId window) {
    return isWindow(window) ? static_cast<std::uint32_t>(GetWindowLongW(hwndOf(window), GWL_STYLE)) : 0;
}

void Win32Backend::modifyStyle(WindowId window, std::uint32_t remove, std::uint32_t add) {
    if (!isWindow(window)) return;
    const auto s = static_cast<std::uint32_t>(GetWindowLongW(hwndOf(window), GWL_STYLE));
    // Removal comes before addition, so a bit named in both ends up set: style 3, remove 1, add 5
    // gives 7.
    SetWindowLongW(hwndOf(window), GWL_STYLE, static_cast<LONG>((s & ~remove) | add));
    // Windows keeps the frame it worked out earlier; SWP_FRAMECHANGED makes it recalculate, so
    // that changed border or caption bits take effect.
    SetWindowPos(hwndOf(window), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

// True means that the window was disabled before the call, not that the call succeeded.
bool Win32Backend::enable(WindowId window, bool on) { return isWindow(window) && EnableWindow(hwndOf(window), on); }
bool Win32Backend::isEnabled(WindowId window) { return isWindow(window) && IsWindowEnabled(hwndOf(window)); }
bool Win32Backend::show(WindowId window, int command) {
    if (!isWindow(window)) return false;
    const HWND h = hwndOf(window);
    const bool wasVisible = ShowWindow(h, command) != FALSE;
    // A hidden window became the active one when a control of its dialog took the
    // focus; its caption was drawn inactive then, and being shown does not redraw it.
    if (command != SW_HIDE && !wasVisible && GetActiveWindow() == h && !(GetWindowLongW(h, GWL_STYLE) & WS_CHILD))
        SendMessageW(h, WM_NCACTIVATE, TRUE, 0);
    return wasVisible;
}
bool Win32Backend::isVisible(WindowId window) { return isWindow(window) && IsWindowVisible(hwndOf(window)); }

void Win32Backend::setText(WindowId window, const std::u16string& text) {
    if (isWindow(window)) SetWindowTextW(hwndOf(window), wide(text));
}

std::u16string Win32Backend::text(WindowId window) {
    if (!isWindow(window)) return {};
    const int n = GetWindowTextLengthW(hwndOf(window));
    std::u16string s(static_cast<std::size_t>(n) + 1, u'\0');
    const int got = GetWindowTextW(hwndOf(window), reinterpret_cast<wchar_t*>(s.data()), n + 1);
    // The announced length can be larger than the text actually copied, so the string is cut to
    // the count received, which also drops the terminator.
    s.resize(static_cast<std::size_t>(got));
    return s;
}

WindowId Win32Backend::setFocus(WindowId window) { return idOf(SetFocus(hwndOf(window))); }
WindowId Win32Backend::focus() { return idOf(GetFocus()); }
WindowId Win32Backend::activeWindow() { return idOf(GetActiveWindow()); }

void Win32Backend::activate(WindowId window) {
    const HWND h = hwndOf(window);
    // A child, disabled or hidden window is left alone, and the current activation stays as it is.
    if (!isWindow(window) || (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) || !IsWindowEnabled(h) || !IsWindowVisible(h))
        return;
    SetActiveWindow(h);
    // The process may have lost the foreground while its dialog went (to no window at
    // all, on a display without a window manager): take it back for this window.
    if (GetForegroundWindow() != h) SetForegroundWindow(h);
}

Rect Win32Backend::clientRect(WindowId window) {
    // Starts as zeros, so a window that no longer exists answers an empty rectangle.
    RECT r{};
    if (isWindow(window)) GetClientRect(hwndOf(window), &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

Rect Win32Backend::windowRect(WindowId window) {
    RECT r{};
    if (isWindow(window)) GetWindowRect(hwndOf(window), &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

void Win32Backend::screenToClient(WindowId window, long& x, long& y) {
    POINT p{x, y};
    ScreenToClient(hwndOf(window), &p);
    x = p.x;
    y = p.y;
}

void Win32Backend::clientToScreen(WindowId window, long& x, long& y) {
    POINT p{x, y};
    ClientToScreen(hwndOf(window), &p);
    x = p.x;
    y = p.y;
}

void Win32Backend::moveWindow(WindowId window, const Rect& r, bool repaint) {
    // The edges become position and size: 10, 20, 110, 70 is a window of 100 by 50 at 10, 20. A
    // child's position counts from its parent's client area, a top-level window's from the screen.
    MoveWindow(hwndOf(window), static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
               static_cast<int>(r.bottom - r.top), repaint);
}

void Win32Backend::invalidate(WindowId window, bool erase) { InvalidateRect(hwndOf(window), nullptr, erase); }

// --- Keyboard ---------------------------------------------------------------------

bool Win32Backend::isDialogMessage(WindowId dialog, unsigned message, std::uintptr_t wParam, long lParam) {
    MSG msg{};
    // The message is rebuilt as if it came from the queue for the focused control, which is where
    // Tab and arrow navigation starts from.
    msg.hwnd = GetFocus();
    msg.message = message;
    msg.wParam = static_cast<WPARAM>(wParam);
    msg.lParam = lParam;
    msg.time = GetMessageTime();
    // When this answers true the message has already been processed, so it must not be dispatched
    // again.
    return IsDialogMessageW(hwndOf(dialog), &msg) != FALSE;
}

void Win32Backend::dispatchInput(WindowId window, unsigned message, std::uintptr_t wParam, long lParam) {
    MSG msg{};
    msg.hwnd = hwndOf(window);
    msg.message = message;
    msg.wParam = static_cast<WPARAM>(wParam);
    msg.lParam = lParam;
    // Translation only posts the character message, so the key itself is dispatched first and its
    // characters are fetched afterwards.
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    // Deliver what the translation queued (the characters of the key).
    MSG queued;
    while (PeekMessageW(&queued, hwndOf(window), WM_CHAR, WM_DEADCHAR, PM_REMOVE)) DispatchMessageW(&queued);
}

short Win32Backend::keyState(int virtualKey) { return GetKeyState(virtualKey); }

void Win32Backend::setKeyState(int virtualKey, bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // 0x80 is the "down" bit, which keyState then reports as a negative value. The toggle bit is
    // cleared either way, so a lock key set here reads as switched off.
    keys[virtualKey & 0xFF] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

int Win32Backend::systemMetric(int index) { return GetSystemMetrics(index); }

}  // namespace zo::platform::win32
