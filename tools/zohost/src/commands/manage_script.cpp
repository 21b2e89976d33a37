// The scripted user of the managers and their editors.
#include "commands/manage_script.h"

#include <memory>
#include <stdexcept>

#include "platform/afx.h"
#include "platform/testing.h"
#include "commands/resource_names.h"

namespace zohost {

namespace {

// Text other than the four names goes to wholeNumber, so a script can also give a button's numeric
// id.
int boxAnswer(const std::string& text) {
    if (text == "ok") return IDOK;
    if (text == "cancel") return IDCANCEL;
    if (text == "yes") return IDYES;
    if (text == "no") return IDNO;
    return wholeNumber(text);
}

// "kind:first:rest": rest may hold further colons (typed text).
struct Action {
    // "type:5:a:b" gives kind "type", first "5" and rest "a:b"; parts that are absent stay empty.
    std::string kind, first, rest;
};

Action parse(const std::string& text) {
    Action a;
    const std::size_t colon = text.find(':');
    a.kind = text.substr(0, colon);
    if (colon == std::string::npos) return a;
    const std::size_t second = text.find(':', colon + 1);
    // For "pick:12:3" the colons are at 4 and 7, so first takes 7 - 4 - 1 = 2 characters, "12".
    a.first = text.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
    if (second != std::string::npos) a.rest = text.substr(second + 1);
    return a;
}

// One action on dialog; false when the user could not do it.
bool perform(CDialog& dialog, zo::testing::Session& session, const std::string& text, std::ostream& err) {
    const Action a = parse(text);
    try {
        if (a.kind == "box") {
            // This only queues the answer, so a box action has to come before the action that
            // brings up the message box.
            session.expectMessageBox(zo::testing::answerBox(boxAnswer(a.first)));
            return true;
        }
        if (a.kind == "shot") {
            // parse splits "shot:C:/a.png" after the "C", so the two halves are joined again here.
            const std::string file = a.first + (a.rest.empty() ? "" : ":" + a.rest);  // a drive letter
            // A picture that can't be saved is reported but doesn't count as a failure: the script
            // goes on.
            if (!zo::testing::saveScreenshot(dialog, file)) err << "zohost: no picture " << file << " (this build draws none)\n";
            return true;
        }
        const int id = resourceId(a.first);
        if (a.kind == "type") return zo::testing::typeText(dialog, id, CString::fromUtf8(a.rest));
        if (a.kind == "click") return zo::testing::click(dialog, id);
        if (a.kind == "radio") return zo::testing::checkRadio(dialog, id);
        if (a.kind == "pick") return zo::testing::pickComboEntry(dialog, id, wholeNumber(a.rest));
        if (a.kind == "select") return zo::testing::selectListRow(dialog, id, wholeNumber(a.rest));
        if (a.kind == "dblclick") return zo::testing::doubleClickListRow(dialog, id, wholeNumber(a.rest));
    } catch (const std::exception&) {
        return false;
    }
    return false;
}

}  // namespace

// open is a stack of indices rather than pointers, since push_back may move the scripts. The
// actions click:1, dialog:100, click:2, end, click:3 give scripts[0] click:1 and click:3, and
// scripts[1] click:2. Dialogs still open after the last action are accepted.
bool splitScript(const std::vector<std::string>& actions, std::vector<DialogScript>& scripts, std::string& error) {
    scripts.assign(1, DialogScript{});
    std::vector<std::size_t> open{0};  // the scripts of the dialogs open at this point
    for (const std::string& text : actions) {
        const Action a = parse(text);
        if (a.kind == "dialog") {
            DialogScript next;
            try {
                next.templateId = static_cast<UINT>(resourceId(a.first));
            } catch (const std::exception&) {
                error = "the action " + text + " names no dialog template";
                return false;
            }
            // Taken before the push_back, the size is the index the new script will get.
            open.push_back(scripts.size());
            scripts.push_back(std::move(next));
        } else if (text == "end") {
            // Index 0, the manager's, is never popped, so open.back() is valid throughout.
            if (open.size() == 1) {
                error = "\"end\" without a dialog:TEMPLATE before it";
                return false;
            }
            open.pop_back();
        } else {
            scripts[open.back()].actions.push_back(text);
        }
    }
    return true;
}

// The handlers keep references to scripts, failures and err, which must outlive their use and, for
// scripts, stay unmodified. Register them before the manager is opened, because its modal call
// runs them.
void expectScripts(zo::testing::Session& session, const std::vector<DialogScript>& scripts,
                   std::vector<std::string>& failures, std::ostream& err) {
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const DialogScript& script = scripts[i];
        session.expectModal(script.templateId, [&session, &script, &failures, &err, manager = i == 0](CDialog& dialog) {
            for (const std::string& action : script.actions) {
                // An action after the dialog ended is one the user cannot do either.
                if (dialog.isEnded() || !perform(dialog, session, action, err)) {
                    failures.push_back("the action " + action + " cannot be done");
                    err << "zohost: " << failures.back() << "\n";
                    break;
                }
            }
            // This also runs after a failed action, since break leaves only the loop. Editors
            // aren't closed here; their own actions must do it.
            if (manager && !dialog.isEnded()) dialog.EndDialog(IDCANCEL);
        });
    }
}

}  // namespace zohost
