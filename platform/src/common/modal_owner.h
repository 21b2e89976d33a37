// What a modal dialog or a message box does to the window it belongs to. While it
// runs, its owner is disabled: the user can reach nothing else of the thread's
// windows, so nothing the open dialog holds can be changed or deleted underneath it.
// When it ends, the owner is enabled and activated again, and the control that had
// the focus gets it back, before the dialog is hidden; otherwise the system would
// find no window to activate and the keyboard would go nowhere.
#pragma once

#include "../backend.h"

namespace zo::platform {

// The window a modal dialog or message box belongs to: the top-level window of
// parent, or without a parent the thread's active window (a modal dialog opened from
// another one is owned by it). When that window is itself disabled by a running
// modal dialog, the active window is taken instead.
WindowId safeOwner(WindowId parent);

class ModalOwner {
public:
    // Disables the safe owner of parent (when it is enabled) and notes the focus.
    explicit ModalOwner(WindowId parent);
    ~ModalOwner() { restore(); }
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

    WindowId window() const { return m_owner; }
    // Enables the owner again (when it was disabled here), activates it and gives the
    // focus back. Safe to call more than once.
    void restore();

private:
    WindowId m_owner = 0;
    WindowId m_focus = 0;
    bool m_disabledHere = false;
};

}  // namespace zo::platform
