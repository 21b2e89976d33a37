// The layer's side of the test seams: message boxes, modal dialogs and pop-up
// menus go through here, and only reach a test's script while a
// zo::testing::Session is alive.
#pragma once

#include <optional>

#include "../backend.h"
#include "platform/cstring.h"

class CDialog;
class CMenu;

namespace zo::platform::seams {

bool active();
// Shows a message box, or hands it to the session's script. Its owner (the top-level
// window of parent, or the active window for 0) is disabled while it is open.
int showMessageBox(WindowId parent, const CString& text, const CString& caption, unsigned flags);
// Runs the session's script for a modal dialog that has just been initialised. Without
// a session it does nothing; with one, a dialog without a script is reported and ended.
void runModalScript(CDialog& dialog);
// The session's choice for a pop-up menu; nullopt without a session.
std::optional<unsigned> choosePopupCommand(CMenu& menu);
// The answer a message box gives when nobody can press a button: its default button.
int defaultAnswer(unsigned flags);

}  // namespace zo::platform::seams
