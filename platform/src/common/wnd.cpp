// CWnd over the backend.
#include "platform/wnd.h"

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/msgbox.h"
#include "seams.h"
#include "window_registry.h"

using namespace zo::platform;

namespace {
// Implements the window class by passing calls on to the backend under the object's window id and
// turning returned ids back into objects. Attach, SubclassDlgItem and CreateTopLevel tie an object
// to a window through the registry. Messages come back in through zoDeliver, which searches the
// message maps from the object's own class to its bases. The tie ends in zoWindowGone, Detach or
// the destructor, and only Detach leaves the window alive. The main window and the application
// name are kept once for the whole program.
CWnd* g_mainWnd = nullptr;
// Built on first use, so the name is ready even for code that runs during static initialisation.
CString& appName() {
    static CString name;
    return name;
}
}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_hWnd) {
        const WindowId id = idOf(this);
        // Unbound before the window is destroyed: the messages of the destruction must not find
        // this object, whose derived part is already gone. The id is saved first because unbinding
        // clears the handle.
        unbindWindow(this);
        // A window whose object goes away is destroyed with it.
        if (backend().isWindow(id)) backend().destroyWindow(id);
    }
}

// May make a temporary wrapper for an unbound window; FromHandlePermanent gives null for one
// instead.
CWnd* CWnd::FromHandle(HWND window) { return objectFor(toId(window)); }
CWnd* CWnd::FromHandlePermanent(HWND window) { return permanentObject(toId(window)); }

BOOL CWnd::Attach(HWND window) {
    // An object holds one window at a time, so a second Attach fails until the first window is
    // detached or gone.
    if (m_hWnd || !window || !backend().isWindow(toId(window))) return FALSE;
    bindWindow(this, toId(window));
    return TRUE;
}

// The window lives on without an object, and destroying it is then up to the caller.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) unbindWindow(this);
    return h;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent) return FALSE;
    const WindowId item = backend().dialogItem(idOf(parent), static_cast<int>(id));
    // A control that already has a permanent object is refused, since binding it again would take
    // the window away from that object.
    if (!item || permanentObject(item)) return FALSE;
    return Attach(toHandle(item));
}

BOOL CWnd::CreateTopLevel(LPCTSTR caption, int width, int height, BOOL visible) {
    if (m_hWnd) return FALSE;
    const WindowId id = backend().createTopLevel(caption ? caption : u"", width, height, visible != FALSE);
    if (!id) return FALSE;
    bindWindow(this, id);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // The handle is not cleared here; that happens when the backend reports the window gone.
    // PostNcDestroy may delete the object at that point, so no member is used after this call.
    backend().destroyWindow(idOf(this));
    return TRUE;
}

CWnd* CWnd::GetDlgItem(int id) const { return objectFor(backend().dialogItem(idOf(this), id)); }
int CWnd::GetDlgCtrlID() const { return backend().controlId(idOf(this)); }
CWnd* CWnd::GetParent() const { return objectFor(backend().parentOf(idOf(this))); }
DWORD CWnd::GetStyle() const { return backend().style(idOf(this)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    if (!m_hWnd) return FALSE;
    const DWORD before = GetStyle();
    backend().modifyStyle(idOf(this), static_cast<std::uint32_t>(remove), static_cast<std::uint32_t>(add));
    // Compares the real styles, so adding a bit that is already set returns FALSE.
    return before != GetStyle();
}

BOOL CWnd::EnableWindow(BOOL enable) {
    const WindowId id = idOf(this);
    const bool hadFocus = !enable && id && backend().focus() == id;
    // The result is the state before the call: TRUE means that the window was disabled, not that
    // the call succeeded.
    const bool wasDisabled = backend().enable(id, enable != FALSE);
    // A control disabled while it has the focus would leave the keyboard reaching
    // nothing (the button that deleted the last row): its dialog takes the focus and
    // hands it on to a control that can have it.
    if (hadFocus)
        if (const WindowId parent = backend().parentOf(id)) backend().setFocus(parent);
    return wasDisabled ? TRUE : FALSE;
}
BOOL CWnd::IsWindowEnabled() const { return backend().isEnabled(idOf(this)) ? TRUE : FALSE; }
BOOL CWnd::ShowWindow(int command) { return backend().show(idOf(this), command) ? TRUE : FALSE; }
BOOL CWnd::IsWindowVisible() const { return backend().isVisible(idOf(this)) ? TRUE : FALSE; }
void CWnd::SetWindowText(LPCTSTR text) { backend().setText(idOf(this), text ? text : u""); }
void CWnd::GetWindowText(CString& text) const { text = CString(backend().text(idOf(this))); }
// Counts UTF-16 units, so a character outside the basic plane counts as two.
int CWnd::GetWindowTextLength() const { return static_cast<int>(backend().text(idOf(this)).size()); }

CWnd* CWnd::SetFocus() { return objectFor(backend().setFocus(idOf(this))); }
CWnd* CWnd::GetFocus() { return objectFor(backend().focus()); }

namespace {
CRect toCRect(const Rect& r) { return CRect(r.left, r.top, r.right, r.bottom); }
}  // namespace

void CWnd::GetClientRect(CRect* rect) const { *rect = toCRect(backend().clientRect(idOf(this))); }
void CWnd::GetWindowRect(CRect* rect) const { *rect = toCRect(backend().windowRect(idOf(this))); }

void CWnd::ScreenToClient(CPoint* point) const { backend().screenToClient(idOf(this), point->x, point->y); }
void CWnd::ClientToScreen(CPoint* point) const { backend().clientToScreen(idOf(this), point->x, point->y); }

// The two corners are converted one by one, in place.
void CWnd::ScreenToClient(CRect* rect) const {
    backend().screenToClient(idOf(this), rect->left, rect->top);
    backend().screenToClient(idOf(this), rect->right, rect->bottom);
}

void CWnd::ClientToScreen(CRect* rect) const {
    backend().clientToScreen(idOf(this), rect->left, rect->top);
    backend().clientToScreen(idOf(this), rect->right, rect->bottom);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    // The backend takes edges, not sizes: x = 10 with width = 80 gives a right edge of 90.
    backend().moveWindow(idOf(this), Rect{x, y, x + width, y + height}, repaint != FALSE);
}

void CWnd::MoveWindow(const CRect* rect, BOOL repaint) {
    MoveWindow(static_cast<int>(rect->left), static_cast<int>(rect->top), rect->Width(), rect->Height(), repaint);
}

void CWnd::Invalidate(BOOL erase) { backend().invalidate(idOf(this), erase != FALSE); }

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    // A null caption shows the application name, while an empty one is passed on as it is.
    return seams::showMessageBox(idOf(this), CString(text), caption ? CString(caption) : CString(AfxGetAppName()),
                                 type);
}

// One DoDataExchange serves both directions: dx carries save to it and brings a failure back.
BOOL CWnd::UpdateData(BOOL save) {
    CDataExchange dx(this, save);
    DoDataExchange(&dx);
    return dx.failed() ? FALSE : TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::DoDataExchange(CDataExchange*) {}
void CWnd::PostNcDestroy() {}

// The first matching entry ends the search, so an entry of a derived class hides one of its base
// for the same message. An entry without a function marks the end of a table.
bool CWnd::zoDeliver(zo::msgmap::Args& args) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
            if (e->nMessage != args.message) continue;
            // Commands and notifications must also match in code and id: an entry for id 5 passes
            // over the same message from id 6. For other messages these two fields are ignored.
            if ((args.message == WM_COMMAND || args.message == WM_NOTIFY) && (e->nCode != args.code || e->nID != args.id))
                continue;
            e->pfn(this, args);
            return true;
        }
    }
    return false;
}

void CWnd::zoWindowGone() {
    // Unbinding comes first: an override of PostNcDestroy may delete the object, and with the
    // handle already null the destructor does not try to destroy the window again.
    unbindWindow(this);
    PostNcDestroy();
}

void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnDestroy() {}

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) {
    const BrushId brush = backend().defaultControlColour(idOf(this), dc ? dc->GetSafeHdc() : 0, idOf(control), ctlType);
    return reinterpret_cast<HBRUSH>(brush);
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    // The base of all message maps: the entry without a function ends the table at once, and the
    // null base getter ends the walk in zoDeliver.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

CWnd* AfxGetMainWnd() { return g_mainWnd; }
void AfxSetMainWnd(CWnd* window) { g_mainWnd = window; }
void AfxSetAppName(LPCTSTR name) { appName() = name; }
// The pointer leads into the stored name, so do not keep it across a later AfxSetAppName.
LPCTSTR AfxGetAppName() { return appName().GetString(); }

int GetSystemMetrics(int index) { return backend().systemMetric(index); }
SHORT GetKeyState(int virtualKey) { return backend().keyState(virtualKey); }
