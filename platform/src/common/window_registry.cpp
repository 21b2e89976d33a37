// The window registry and the dispatch of backend messages to message maps.
#include "window_registry.h"

#include <map>
#include <memory>

#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/gdi.h"
#include "platform/listctrl.h"
#include "platform/spinbutton.h"
#include "platform/static.h"

namespace zo::platform {
namespace {

// Ties backend window ids to CWnd objects and turns backend messages into message-map calls. Two
// maps hold the ties: permanents points to objects that belong to others and were bound with
// bindWindow, while temporaries owns the wrappers that objectFor makes on demand. Messages enter
// through RegistrySink::deliver, which looks in permanents alone, packs the fields into Args and
// calls zoDeliver. The first call of backend() creates the backend and connects the sink.
std::map<WindowId, CWnd*>& permanents() {
    static std::map<WindowId, CWnd*> map;
    return map;
}
std::map<WindowId, std::unique_ptr<CWnd>>& temporaries() {
    static std::map<WindowId, std::unique_ptr<CWnd>> map;
    return map;
}

// Just A to Z are folded, so "BUTTON" matches "Button", while other characters must be identical.
bool sameClass(const std::u16string& a, const char16_t* b) {
    std::u16string x = a, y = b;
    for (auto* s : {&x, &y})
        for (auto& c : *s)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return x == y;
}

// A class without a wrapper of its own gets a plain CWnd, so the result is never null.
std::unique_ptr<CWnd> wrapperFor(const std::u16string& cls) {
    if (sameClass(cls, u"Button")) return std::make_unique<CButton>();
    if (sameClass(cls, u"Edit")) return std::make_unique<CEdit>();
    if (sameClass(cls, u"Static")) return std::make_unique<CStatic>();
    if (sameClass(cls, u"ComboBox")) return std::make_unique<CComboBox>();
    if (sameClass(cls, u"SysListView32")) return std::make_unique<CListCtrl>();
    if (sameClass(cls, u"msctls_updown32")) return std::make_unique<CSpinButtonCtrl>();
    return std::make_unique<CWnd>();
}

class RegistrySink final : public WindowSink {
public:
    bool deliver(WindowId window, WindowMessage& msg) override {
        // A temporary wrapper does not count here: messages of an unbound window are left to the
        // backend.
        CWnd* object = permanentObject(window);
        if (!object) return false;
        // Initialisation bypasses the message map and goes straight to the dialog object. A bound
        // object that is not a CDialog leaves the message unhandled.
        if (msg.message == WM_INITDIALOG) {
            auto* dialog = dynamic_cast<CDialog*>(object);
            if (!dialog) return false;
            msg.result = dialog->zoInitDialog();
            msg.handled = true;
            return true;
        }
        if (msg.message == WM_NCDESTROY) {
            // The object must not be touched after this call, so the branch returns without going
            // on to zoDeliver.
            object->zoWindowGone();  // may delete the object
            msg.handled = true;
            return true;
        }
        zo::msgmap::Args args;
        args.message = msg.message;
        args.code = msg.code;
        args.id = static_cast<UINT>(msg.id);
        // Handlers write straight into the message, which is how the result gets back to the
        // backend.
        args.result = &msg.result;
        // These two live outside the switch because args keeps pointers into them that the handler
        // uses later, in zoDeliver.
        NMLISTVIEW nm;
        std::unique_ptr<CDC> dc;
        switch (msg.message) {
        case WM_COMMAND:
            // A command that names no source window has no control object.
            args.control = msg.from ? objectFor(msg.from) : nullptr;
            break;
        case WM_NOTIFY:
            nm.hdr.hwndFrom = toHandle(msg.from);
            nm.hdr.idFrom = static_cast<UINT_PTR>(msg.id);
            nm.hdr.code = msg.code;
            nm.iItem = msg.item;
            nm.iSubItem = msg.subItem;
            nm.uNewState = msg.newState;
            nm.uOldState = msg.oldState;
            nm.uChanged = msg.changed;
            nm.lParam = msg.itemParam;
            args.nmhdr = &nm.hdr;
            break;
        case WM_SIZE:
            args.sizeType = msg.sizeType;
            args.cx = msg.cx;
            args.cy = msg.cy;
            break;
        case WM_CTLCOLOR:
            dc = std::make_unique<CDC>(msg.dc);
            args.dc = dc.get();
            args.control = msg.from ? objectFor(msg.from) : nullptr;
            args.ctlType = msg.ctlType;
            break;
        default:
            break;
        }
        msg.handled = object->zoDeliver(args);
        if (msg.message == WM_CTLCOLOR) msg.brush = reinterpret_cast<BrushId>(args.brush);
        return msg.handled;
    }

    void forget(WindowId window) override {
        if (auto it = permanents().find(window); it != permanents().end()) {
            CWnd* object = it->second;
            permanents().erase(it);
            // The object may have been bound to another window since, so its handle is cleared
            // only if it still names this one.
            if (object->m_hWnd == toHandle(window)) object->m_hWnd = nullptr;
        }
        if (auto it = temporaries().find(window); it != temporaries().end()) {
            it->second->m_hWnd = nullptr;  // the window is gone already
            temporaries().erase(it);
        }
    }

    bool preTranslate(WindowId target, unsigned message, std::uintptr_t wParam, long lParam) override {
        return preTranslateTree(target, message, wParam, lParam);
    }
};

}  // namespace

HWND toHandle(WindowId id) { return reinterpret_cast<HWND>(id); }
WindowId toId(HWND handle) { return reinterpret_cast<WindowId>(handle); }
WindowId idOf(const CWnd* window) { return window ? toId(window->m_hWnd) : 0; }

// If the window had a temporary wrapper, pointers that objectFor gave out for it are dead after
// this call.
void bindWindow(CWnd* object, WindowId window) {
    if (auto it = temporaries().find(window); it != temporaries().end()) {
        // The destructor of CWnd destroys the window of a handle that is still set, so the handle
        // must be cleared before the wrapper is erased.
        it->second->m_hWnd = nullptr;  // the window stays; only its wrapper goes
        temporaries().erase(it);
    }
    permanents()[window] = object;
    object->m_hWnd = toHandle(window);
}

void unbindWindow(CWnd* object) {
    const WindowId id = idOf(object);
    // The entry goes only if it belongs to this object; another object bound to the same id keeps
    // its place.
    if (auto it = permanents().find(id); it != permanents().end() && it->second == object) permanents().erase(it);
    object->m_hWnd = nullptr;
}

CWnd* permanentObject(WindowId window) {
    auto it = permanents().find(window);
    return it == permanents().end() ? nullptr : it->second;
}

CWnd* objectFor(WindowId window) {
    // A stale id ends here, before a wrapper could be made for a window that no longer exists.
    if (!window || !backend().isWindow(window)) return nullptr;
    if (CWnd* object = permanentObject(window)) return object;
    auto& temps = temporaries();
    auto it = temps.find(window);
    if (it == temps.end()) {
        auto wrapper = wrapperFor(backend().className(window));
        wrapper->m_hWnd = toHandle(window);
        // The wrapper stays in the map, so later calls return the same pointer until the window is
        // forgotten or bound to a permanent object.
        it = temps.emplace(window, std::move(wrapper)).first;
    }
    return it->second.get();
}

WindowSink& registrySink() {
    static RegistrySink sink;
    return sink;
}

bool preTranslateTree(WindowId target, unsigned message, std::uintptr_t wParam, long lParam) {
    MSG msg;
    msg.hwnd = toHandle(target);
    msg.message = message;
    msg.wParam = static_cast<WPARAM>(wParam);
    msg.lParam = lParam;
    // The target is asked first and its parents after it, so a control can take a key before its
    // dialog sees it. Windows without a bound object are passed over.
    for (WindowId w = target; w; w = backend().parentOf(w)) {
        if (CWnd* object = permanentObject(w))
            if (object->PreTranslateMessage(&msg)) return true;
    }
    return false;
}

Backend& backend() {
    static std::unique_ptr<Backend> instance = [] {
        auto made = createBackend();
        // The sink is connected before the instance is handed out, so no caller can cause a
        // message that has no receiver.
        made->setSink(&registrySink());
        return made;
    }();
    return *instance;
}

}  // namespace zo::platform
