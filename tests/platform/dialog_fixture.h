// Fixtures of the suite: a test session whose failures are test failures, and a
// probe dialog that records the notifications its controls send.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/afx.h"
#include "platform/testing.h"
#include "resource.h"

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.toUtf8() << '"'; }

// One recorded notification: control id, code and, for list views, item and states.
struct Note {
    int id;
    UINT code;
    int item = -1;
    UINT oldState = 0;
    UINT newState = 0;
    UINT changed = 0;
    friend bool operator==(const Note&, const Note&) = default;
};
std::string describe(const std::vector<Note>& notes);

class SessionTest : public ::testing::Test {
protected:
    zo::testing::Session session{[](const std::string& what) { ADD_FAILURE() << what; }};
};

// A dialog of one of the library's templates, created modeless and shown, whose
// message map records what its controls report.
class ProbeDialog : public CDialog {
public:
    explicit ProbeDialog(UINT templateId) : CDialog(templateId) {}
    std::vector<Note> notes;

    template <int Id, UINT Code>
    void onCommand() { notes.push_back({Id, Code}); }
    template <int Id, UINT Code>
    void onNotify(NMHDR* header, LRESULT* result) {
        const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
        notes.push_back({Id, Code, nm->iItem, nm->uOldState, nm->uNewState, nm->uChanged});
        *result = 0;
    }
    void OnOK() override { notes.push_back({IDOK, BN_CLICKED}); }
    void OnCancel() override { notes.push_back({IDCANCEL, BN_CLICKED}); }

    DECLARE_MESSAGE_MAP()
};

// Creates a probe of a template for the test's lifetime.
class ProbeTest : public SessionTest {
protected:
    ProbeDialog& open(UINT templateId);
    void TearDown() override;
    std::unique_ptr<ProbeDialog> probe;
    std::unique_ptr<CWnd> frame;
};
