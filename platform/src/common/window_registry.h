// The window registry: which object is bound to which backend window, and the
// temporary wrappers of unbound controls. It is the backends' WindowSink: every
// message a backend reports reaches the bound object's message map through it.
#pragma once

#include "../backend.h"
#include "platform/wintypes.h"

class CWnd;

namespace zo::platform {

HWND toHandle(WindowId id);
WindowId toId(HWND handle);
WindowId idOf(const CWnd* window);  // 0 for null

void bindWindow(CWnd* object, WindowId window);
void unbindWindow(CWnd* object);
CWnd* permanentObject(WindowId window);
// The bound object, or a temporary wrapper of the class that fits the control.
CWnd* objectFor(WindowId window);

WindowSink& registrySink();

// Offers a queued message to the pre-translation of target and its parents up to
// the top-level window; true when one consumed it.
bool preTranslateTree(WindowId target, unsigned message, std::uintptr_t wParam, long lParam);

}  // namespace zo::platform
