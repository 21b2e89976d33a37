// The owner of a modal dialog or message box: disabled while it runs, given back
// its activation and focus when it ends.
#include "modal_owner.h"

namespace zo::platform {
namespace {

WindowId topLevelOf(WindowId window) {
    while (const WindowId up = backend().parentOf(window)) window = up;
    return window;
}

}  // namespace

WindowId safeOwner(WindowId parent) {
    const WindowId active = backend().activeWindow();
    if (!parent) return active;
    const WindowId top = topLevelOf(parent);
    if (top && !backend().isEnabled(top) && active) return active;
    return top;
}

ModalOwner::ModalOwner(WindowId parent) : m_owner(safeOwner(parent)) {
    if (!m_owner || !backend().isWindow(m_owner)) {
        m_owner = 0;
        return;
    }
    const WindowId focus = backend().focus();
    if (focus && topLevelOf(focus) == m_owner) m_focus = focus;
    m_disabledHere = !backend().enable(m_owner, false);
}

void ModalOwner::restore() {
    if (!m_owner || !backend().isWindow(m_owner)) return;
    if (m_disabledHere) {
        backend().enable(m_owner, true);
        m_disabledHere = false;
    }
    if (!backend().isEnabled(m_owner)) return;  // another modal dialog still holds it
    backend().activate(m_owner);
    if (m_focus && backend().isWindow(m_focus) && backend().focus() != m_focus) backend().setFocus(m_focus);
}

}  // namespace zo::platform
