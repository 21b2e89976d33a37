// Test seams: the session's scripts and the answers when there is no one to ask.
#include "seams.h"

#include <deque>
#include <string>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/testing.h"
#include "modal_owner.h"

namespace zo::platform::seams {
namespace {

// Routes message boxes, modal dialogs and pop-up menus to handlers a test has queued, as long as a
// session exists. One global pointer, set by the Session constructor and cleared by its
// destructor, decides this for every entry point. Each kind has its own first-in, first-out queue,
// so order is checked within a kind but not between kinds. An event that finds its queue empty is
// reported and given a fallback answer so that the run can go on, and handlers left over at the
// end are reported by the destructor.
struct ModalExpectation {
    // 0 accepts whichever dialog comes next.
    UINT templateId;
    zo::testing::ModalHandler handler;
};

struct SessionState {
    zo::testing::FailureReporter report;
    std::deque<zo::testing::MessageBoxHandler> boxes;
    std::deque<ModalExpectation> modals;
    std::deque<zo::testing::MenuHandler> menus;
    std::vector<zo::testing::MessageBoxCall> seenBoxes;
};

SessionState* g_session = nullptr;

void fail(const std::string& what) {
    if (g_session && g_session->report) g_session->report(what);
}

}  // namespace

bool active() { return g_session != nullptr; }

// MB_YESNO with MB_DEFBUTTON2 gives IDNO; without it the first button counts and the answer is
// IDYES.
int defaultAnswer(unsigned flags) {
    const unsigned type = flags & ZO_MB_TYPEMASK;
    const bool second = (flags & ZO_MB_DEFMASK) == MB_DEFBUTTON2;
    if (type == MB_YESNO) return second ? IDNO : IDYES;
    if (type == MB_OKCANCEL) return second ? IDCANCEL : IDOK;
    return IDOK;
}

int showMessageBox(WindowId parent, const CString& text, const CString& caption, unsigned flags) {
    // The owner guard is made before the session is looked at and lives to the end of the
    // function, so a scripted handler runs under the same conditions as a real box.
    ModalOwner owner(parent);
    if (!g_session) return backend().messageBox(owner.window(), text.str(), caption.str(), flags);
    zo::testing::MessageBoxCall call{text, caption, flags};
    // Recorded before the queue is checked, so an unexpected box also appears in messageBoxes().
    g_session->seenBoxes.push_back(call);
    if (g_session->boxes.empty()) {
        fail("unexpected message box: \"" + text.toUtf8() + "\"");
        return defaultAnswer(flags);
    }
    // The handler is moved out and its entry popped before the call, because it may itself cause
    // another box, which must then get the next handler.
    auto handler = std::move(g_session->boxes.front());
    g_session->boxes.pop_front();
    return handler(call);
}

void runModalScript(CDialog& dialog) {
    if (!g_session) return;
    if (g_session->modals.empty()) {
        fail("unexpected modal dialog " + std::to_string(dialog.templateId()));
        dialog.EndDialog(IDCANCEL);
        return;
    }
    ModalExpectation next = std::move(g_session->modals.front());
    g_session->modals.pop_front();
    // A wrong template id is reported, but the entry is used up and its handler still runs on the
    // dialog that came.
    if (next.templateId != 0 && next.templateId != dialog.templateId())
        fail("modal dialog " + std::to_string(dialog.templateId()) + " where " + std::to_string(next.templateId) +
             " was expected");
    next.handler(dialog);
    // Nobody else will press a button here, so a dialog the script leaves open has to be ended for
    // it.
    if (!dialog.isEnded()) {
        fail("the script left modal dialog " + std::to_string(dialog.templateId()) + " open");
        dialog.EndDialog(IDCANCEL);
    }
}

std::optional<unsigned> choosePopupCommand(CMenu& menu) {
    if (!g_session) return std::nullopt;
    if (g_session->menus.empty()) {
        fail("unexpected pop-up menu");
        // An engaged 0 and not nullopt: the caller can still tell that a session has answered,
        // though without a command.
        return 0U;
    }
    auto handler = std::move(g_session->menus.front());
    g_session->menus.pop_front();
    return handler(menu);
}

}  // namespace zo::platform::seams

namespace zo::testing {

using zo::platform::seams::SessionState;

Session::Session(FailureReporter report) {
    if (zo::platform::seams::g_session) report("a test session is already active");
    zo::platform::seams::g_session = new SessionState{std::move(report), {}, {}, {}, {}};
}

Session::~Session() {
    SessionState* s = zo::platform::seams::g_session;
    if (!s->boxes.empty()) s->report(std::to_string(s->boxes.size()) + " expected message box(es) not shown");
    if (!s->modals.empty()) s->report(std::to_string(s->modals.size()) + " expected modal dialog(s) not run");
    if (!s->menus.empty()) s->report(std::to_string(s->menus.size()) + " expected pop-up menu(s) not shown");
    zo::platform::seams::g_session = nullptr;
    delete s;
}

void Session::expectMessageBox(MessageBoxHandler handler) {
    zo::platform::seams::g_session->boxes.push_back(std::move(handler));
}

void Session::expectModal(UINT templateId, ModalHandler handler) {
    zo::platform::seams::g_session->modals.push_back({templateId, std::move(handler)});
}

void Session::expectPopupMenu(MenuHandler handler) {
    zo::platform::seams::g_session->menus.push_back(std::move(handler));
}

// The reference points into the session's state, so copy the calls if they are needed after the
// session ends.
const std::vector<MessageBoxCall>& Session::messageBoxes() const { return zo::platform::seams::g_session->seenBoxes; }

MessageBoxHandler answerBox(int answer, MessageBoxCall* seen) {
    // The handler keeps the bare pointer, so a non-null seen must still exist when the box is
    // shown.
    return [answer, seen](const MessageBoxCall& call) {
        if (seen) *seen = call;
        return answer;
    };
}

}  // namespace zo::testing
