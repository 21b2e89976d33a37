// Test seams of the window layer. They are inert unless a zo::testing::Session is
// alive: without one, message boxes, modal dialogs and pop-up menus behave as in
// production. A test scripts the user:
//
//   zo::testing::Session session(reportFailure);          // e.g. ADD_FAILURE
//   session.expectMessageBox([](const MessageBoxCall& box) { ...; return IDOK; });
//   session.expectModal(25009, [](CDialog& dlg) {
//       zo::testing::typeText(dlg, 26148, u"News");
//       zo::testing::click(dlg, IDOK);                    // ends the dialog
//   });
//
// An unexpected message box, modal dialog or menu is reported as a failure and
// answered with its default (message box), IDCANCEL (dialog) or 0 (menu), so that
// nothing hangs; expectations still pending when the session ends are reported too.
// The actions send the messages the user's action would cause; each answers false
// (and does nothing) when the user could not do it: the control is missing,
// disabled or hidden, an edit is read-only, an index is out of range.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class CWnd;
class CDialog;
class CMenu;

namespace zo::testing {

struct MessageBoxCall {
    CString text;
    CString caption;
    UINT flags = 0;
};
using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;
// Runs inside the modal loop once OnInitDialog has run; acts as the user would.
using ModalHandler = std::function<void(CDialog&)>;
// Sees the menu about to be shown; answers the chosen command (0: none).
using MenuHandler = std::function<UINT(CMenu&)>;
using FailureReporter = std::function<void(const std::string&)>;

class Session {
public:
    explicit Session(FailureReporter report);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    // Expectations are met in the order given, each by the next box, dialog or menu.
    void expectMessageBox(MessageBoxHandler handler);
    // templateId 0 accepts any dialog.
    void expectModal(UINT templateId, ModalHandler handler);
    void expectPopupMenu(MenuHandler handler);
    // Every message box shown so far in this session.
    const std::vector<MessageBoxCall>& messageBoxes() const;
};

// Shortcut: expects one box, records it into *seen and answers answer.
MessageBoxHandler answerBox(int answer, MessageBoxCall* seen = nullptr);

// --- actions ---------------------------------------------------------------
bool click(CWnd& dialog, int id);          // a push button, check box or radio button
bool checkRadio(CWnd& dialog, int id);     // a click on a radio button
bool typeText(CWnd& dialog, int id, const CString& text);  // replaces the edit's text
bool pickComboEntry(CWnd& dialog, int id, int index);
bool selectListRow(CWnd& dialog, int id, int row);
bool doubleClickListRow(CWnd& dialog, int id, int row);
// A key press on the window with the focus; answers true when the pre-translation
// of the windows (the dialog's key handling) consumed it, false when it went on to
// the focused control.
bool pressKey(UINT virtualKey, bool ctrl = false, bool shift = false);

// --- reading ---------------------------------------------------------------
bool exists(CWnd& dialog, int id);
CString text(CWnd& dialog, int id);
bool enabled(CWnd& dialog, int id);
bool visible(CWnd& dialog, int id);
bool checked(CWnd& dialog, int id);
// Combo entries, or the first column of a list's rows.
std::vector<CString> items(CWnd& dialog, int id);
// All columns of a list's rows.
std::vector<std::vector<CString>> rows(CWnd& dialog, int id);
std::vector<CString> columnHeadings(CWnd& dialog, int id);
// The selected entry or row (-1: none); for a list the first selected row.
int selection(CWnd& dialog, int id);
// The control id of the focused window (0 when the focus is elsewhere or nowhere).
int focusId();
CString className(CWnd& dialog, int id);
DWORD style(CWnd& dialog, int id);

// What a dialog answers when a control asks for its colours.
struct ControlColours {
    HBRUSH brush = nullptr;
    COLORREF textColour = 0;
    int bkMode = 0;
};
ControlColours controlColours(CWnd& dialog, int id, UINT ctlType);

// Writes a PNG picture of the window; false when the backend draws nothing.
bool saveScreenshot(CWnd& window, const std::string& path);

}  // namespace zo::testing
