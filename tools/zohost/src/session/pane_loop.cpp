// The Windows message loop of zohost's interactive commands.
#include "session/pane_loop.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace zohost {

#if defined(_WIN32)

bool runUntilClosed(std::uintptr_t window, const PaneLoopHooks& hooks) {
    const HWND hwnd = reinterpret_cast<HWND>(window);
    MSG msg;
    while (IsWindow(hwnd)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // GetMessageW has taken WM_QUIT off the queue. Posting it again, with the same exit
            // code, lets an enclosing message loop end too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        const bool consumed = hooks.preTranslate &&
                              hooks.preTranslate(reinterpret_cast<std::uintptr_t>(msg.hwnd), msg.message,
                                                 static_cast<std::uintptr_t>(msg.wParam), static_cast<long>(msg.lParam));
        // A consumed message is not dispatched, or it would be handled twice; afterMessage still
        // runs for it. The window is tested again before the next wait.
        if (!consumed) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (hooks.afterMessage) hooks.afterMessage();
    }
    return true;
}

#else

bool runUntilClosed(std::uintptr_t, const PaneLoopHooks&) { return false; }

#endif

}  // namespace zohost
