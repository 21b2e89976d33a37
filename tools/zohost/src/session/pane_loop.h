// The message loop of a window that the user closes: zohost's interactive commands
// run it until their window is gone. Only the Windows build has one; it needs no
// window-layer header, so the loop can use the system's own.
#pragma once

#include <cstdint>
#include <functional>

namespace zohost {

struct PaneLoopHooks {
    // The window layer's pre-translation of one message (key handling of dialogs);
    // true when the message was consumed.
    std::function<bool(std::uintptr_t window, unsigned message, std::uintptr_t wParam, long lParam)> preTranslate;
    // After each message.
    std::function<void()> afterMessage;
};

// Runs the program's messages until window is destroyed. False when this build has
// no message loop (the headless one), without running anything.
bool runUntilClosed(std::uintptr_t window, const PaneLoopHooks& hooks);

}  // namespace zohost
