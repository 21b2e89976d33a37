// ManageScript: the user of `zohost manage --do ...`, for tests and for pictures of
// the dialogs. The actions are split into one script per modal dialog: the first is
// the manager's, "dialog:TEMPLATE" starts the script of the next dialog that opens
// (an editor the action before opened) and "end" goes back to the dialog that
// opened it. The scripts are handed to the window layer's test session in the
// order the dialogs open.
//
// Actions: type:ID:TEXT, click:ID, radio:ID, pick:ID:INDEX (a combo entry),
// select:ID:ROW, dblclick:ID:ROW,
// box:ANSWER (the answer to the next message box: ok, cancel, yes, no),
// shot:FILE (a PNG picture of the dialog, where the backend draws).
// An ID or TEMPLATE is a number or a name of the resource header (IDC_..., IDD_...).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace zo::testing {
class Session;
}

namespace zohost {

struct DialogScript {
    UINT templateId = 0;  // 0: any dialog (the manager's own)
    std::vector<std::string> actions;
};

// The dialogs' scripts in the order the dialogs open; false with a message in
// error for a misplaced "end" or a template that is not a number.
bool splitScript(const std::vector<std::string>& actions, std::vector<DialogScript>& scripts, std::string& error);

// Hands scripts to session. An action that cannot be done is written to err and
// added to failures; the remaining actions of that dialog are skipped. The
// manager is closed after its last action, as the user would close it.
void expectScripts(zo::testing::Session& session, const std::vector<DialogScript>& scripts,
                   std::vector<std::string>& failures, std::ostream& err);

}  // namespace zohost
