// Everything the headless backend deliberately does not do, in one place: there is
// no screen, no user and no input queue.
#include "headless_backend.h"
#include "platform/wintypes.h"

namespace zo::platform::headless {

// No input arrives, so a modal loop would never end: it returns at once, and the
// layer ends a dialog that nobody ended with IDCANCEL.
void HeadlessBackend::runModalLoop(WindowId, const std::function<bool()>&) {}

// Nothing is painted.
void HeadlessBackend::invalidate(WindowId, bool) {}

// A key that no dialog consumed reaches its control, which keeps no undo history
// and inserts nothing for a key-down.
void HeadlessBackend::dispatchInput(WindowId, unsigned, std::uintptr_t, long) {}

// Nobody can choose from a menu.
unsigned HeadlessBackend::menuTrack(MenuId, unsigned, int, int, WindowId) { return 0; }

// Nobody can press a button: a message box answers with its default button.
int HeadlessBackend::messageBox(WindowId, const std::u16string&, const std::u16string&, unsigned flags) {
    const unsigned type = flags & ZO_MB_TYPEMASK;
    const bool second = (flags & ZO_MB_DEFMASK) == MB_DEFBUTTON2;
    if (type == MB_YESNO) return second ? IDNO : IDYES;
    if (type == MB_OKCANCEL) return second ? IDCANCEL : IDOK;
    return IDOK;
}

// Nothing is drawn, so there is no picture.
bool HeadlessBackend::capture(WindowId, int&, int&, std::vector<std::uint8_t>&) { return false; }

}  // namespace zo::platform::headless
