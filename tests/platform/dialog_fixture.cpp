// The suite's fixtures.
#include "dialog_fixture.h"

#include <sstream>

// Item and states are printed only when a list view filled them in; a command note keeps item -1
// and changed 0 and shows as id and code alone. The cast prints notification codes as signed
// numbers, so LVN_ITEMCHANGED reads -101 and not 4294967195.
std::string describe(const std::vector<Note>& notes) {
    std::ostringstream out;
    for (const Note& n : notes) {
        out << "{" << n.id << ", " << static_cast<int>(n.code);
        if (n.item >= 0 || n.changed) out << ", item " << n.item << ", " << n.oldState << "->" << n.newState << " changed " << n.changed;
        out << "} ";
    }
    return out.str();
}

// The outer parentheses keep the comma between the template arguments from splitting the map
// macro's own argument.
#define PROBE_COMMAND(id, code) ON_CONTROL(code, id, (&ProbeDialog::onCommand<id, code>))
#define PROBE_NOTIFY(id, code) ON_NOTIFY(code, id, (&ProbeDialog::onNotify<id, code>))

BEGIN_MESSAGE_MAP(ProbeDialog, CDialog)
    PROBE_COMMAND(IDC_CATEGORY_NAME, EN_UPDATE)
    PROBE_COMMAND(IDC_CATEGORY_NAME, EN_CHANGE)
    PROBE_COMMAND(IDC_CATEGORY_DESCRIPTION, EN_UPDATE)
    PROBE_COMMAND(IDC_CATEGORY_DESCRIPTION, EN_CHANGE)
    PROBE_COMMAND(IDC_CATEGORY_PARENT, CBN_SELCHANGE)
    PROBE_COMMAND(IDC_TAXONOMY_COMBO, CBN_SELCHANGE)
    PROBE_COMMAND(IDC_MAXPOSTS_EDIT, EN_UPDATE)
    PROBE_COMMAND(IDC_MAXPOSTS_EDIT, EN_CHANGE)
    PROBE_COMMAND(IDC_FORMAT_CATEGORY, BN_CLICKED)
    PROBE_COMMAND(IDC_FORMAT_TAG, BN_CLICKED)
    PROBE_COMMAND(IDC_USER_DEFINED_ONLY, BN_CLICKED)
    PROBE_COMMAND(IDC_POSTTYPE_ADD, BN_CLICKED)
    PROBE_COMMAND(IDC_ORDER_ASC, BN_CLICKED)
    PROBE_COMMAND(IDC_ORDER_DESC, BN_CLICKED)
    PROBE_COMMAND(IDC_PAGING_ON, BN_CLICKED)
    PROBE_COMMAND(IDC_PAGING_OFF, BN_CLICKED)
    PROBE_NOTIFY(IDC_POSTTYPE_LIST, LVN_ITEMCHANGED)
    PROBE_NOTIFY(IDC_POSTTYPE_LIST, NM_DBLCLK)
    PROBE_NOTIFY(IDC_CATEGORY_LIST, LVN_ITEMCHANGED)
    PROBE_NOTIFY(IDC_CATEGORY_LIST, NM_DBLCLK)
END_MESSAGE_MAP()

ProbeDialog& ProbeTest::open(UINT templateId) {
    frame = std::make_unique<CWnd>();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a reference.
    EXPECT_TRUE(frame->CreateTopLevel(u"probe frame", 800, 700));
    probe = std::make_unique<ProbeDialog>(templateId);
    EXPECT_TRUE(probe->Create(templateId, frame.get())) << "template " << templateId;
    probe->ShowWindow(SW_SHOW);
    return *probe;
}

// The probe has the frame as parent, so it goes first. Left to the destructors the order would be
// the reverse, as frame is declared after probe.
void ProbeTest::TearDown() {
    probe.reset();
    frame.reset();
}
