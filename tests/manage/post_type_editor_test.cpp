// The post type editor: the order of its checks, add and edit mode.
#include "ManageFixture.h"
#include "manage/ZoAddPostTypeDlg.h"

namespace {

using zo::testing::click;
using zo::testing::enabled;
using zo::testing::focusId;
using zo::testing::text;
using zo::testing::typeText;

// One input for the editor and its expected outcome. For a refusal, message is the string of the
// box and focus the field that the user is sent back to.
struct EntryCase {
    const char* name;
    const char16_t* identifier;
    const char16_t* label;
    unsigned message;  // 0: accepted
    int focus;
};

// Rows with two faults fix the order of the checks. "Movie" with an empty label must report the
// identifier rule, and "page" with an empty label the reserved name, so both checks come before
// the one for the label. The last three rows are accepted: a name that only begins with "page",
// one of exactly 20 characters, and a label of blanks, which does not count as empty.
const EntryCase kAddCases[] = {
    {"empty identifier and label", u"", u"", IDS_POSTTYPE_IDENTIFIER_RULE, IDC_POSTTYPE_IDENTIFIER},
    {"21 characters", u"abcdefghij0123456789k", u"映画", IDS_POSTTYPE_IDENTIFIER_RULE, IDC_POSTTYPE_IDENTIFIER},
    {"upper case before an empty label", u"Movie", u"", IDS_POSTTYPE_IDENTIFIER_RULE, IDC_POSTTYPE_IDENTIFIER},
    {"trailing blank", u"movie ", u"映画", IDS_POSTTYPE_IDENTIFIER_RULE, IDC_POSTTYPE_IDENTIFIER},
    {"page before an empty label", u"page", u"", IDS_POSTTYPE_IDENTIFIER_RESERVED, IDC_POSTTYPE_IDENTIFIER},
    {"attachment", u"attachment", u"添付", IDS_POSTTYPE_IDENTIFIER_RESERVED, IDC_POSTTYPE_IDENTIFIER},
    {"wp_navigation", u"wp_navigation", u"ナビ", IDS_POSTTYPE_IDENTIFIER_RESERVED, IDC_POSTTYPE_IDENTIFIER},
    {"empty label", u"movie", u"", IDS_POSTTYPE_LABEL_EMPTY, IDC_POSTTYPE_LABEL},
    {"taken by the blog", u"post", u"投稿", IDS_POSTTYPE_IDENTIFIER_DUPLICATE, IDC_POSTTYPE_IDENTIFIER},
    {"taken by a user type", u"book", u"本", IDS_POSTTYPE_IDENTIFIER_DUPLICATE, IDC_POSTTYPE_IDENTIFIER},
    {"begins with page", u"pages", u"ページ", 0, 0},
    {"20 characters", u"abcdefghij0123456789", u"長い", 0, 0},
    {"label of blanks", u"movie", u"  ", 0, 0},
};

class PostTypeEditorTest : public ManageTest {};

TEST_F(PostTypeEditorTest, AddModeChecksInOrderAndAddsWhatPasses) {
    for (const EntryCase& c : kAddCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the built-in types plus "book", so a type accepted in one case
        // cannot turn up as a duplicate in a later one.
        engineer->resetToBuiltIns();
        addPostType(u"book", u"本");
        // Counted after "book" is added, so only what the editor itself adds can change the
        // number.
        const int before = postTypeCount();
        // Both the box and the dialog script must be set before DoModal, which returns only when
        // the dialog has ended.
        if (c.message) expectBox(c.message, kRefusalBox, IDOK);
        // Stays -1 if the script never reaches the refusal, and then matches none of the expected
        // fields.
        int focusAfterRefusal = -1;
        session.expectModal(IDD_ADD_POSTTYPE, [&](CDialog& dlg) {
            EXPECT_EQ(captionOf(dlg).toUtf8(), CString(u"投稿タイプの追加").toUtf8());
            EXPECT_TRUE(enabled(dlg, IDC_POSTTYPE_IDENTIFIER));
            typeText(dlg, IDC_POSTTYPE_IDENTIFIER, c.identifier);
            typeText(dlg, IDC_POSTTYPE_LABEL, c.label);
            click(dlg, IDOK);
            // A refusal leaves the editor open, so the script has to cancel it. The focus is read
            // first, while the dialog still has it.
            if (c.message) {
                focusAfterRefusal = focusId();
                click(dlg, IDCANCEL);
            }
        });
        // An empty identifier selects add mode. With parentheses in place of the braces, this line
        // would declare a function.
        CZoAddPostTypeDlg editor{CString()};
        const INT_PTR result = editor.DoModal();
        if (c.message) {
            // The result comes from the script's own cancel after the refusal.
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(focusAfterRefusal, c.focus);
            EXPECT_EQ(postTypeCount(), before) << "nothing added";
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(editor.getIdentifier().toUtf8(), CString(c.identifier).toUtf8());
            const CZoPostType* added = engineer->getPostType(c.identifier);
            // Ends the test here if the type is missing, because the lines below use the pointer.
            ASSERT_NE(added, nullptr);
            // The label must arrive exactly as typed; for the last case that means two blanks.
            EXPECT_EQ(added->getLabel().toUtf8(), CString(c.label).toUtf8());
            EXPECT_FALSE(added->isBuiltIn());
        }
    }
}

TEST_F(PostTypeEditorTest, EditModeShowsThePostTypeAndChangesItsLabel) {
    addPostType(u"movie", u"映画");
    session.expectModal(IDD_ADD_POSTTYPE, [](CDialog& dlg) {
        EXPECT_EQ(captionOf(dlg).toUtf8(), loadString(IDS_POSTTYPE_CAPTION_CHANGE).toUtf8());
        EXPECT_EQ(text(dlg, IDC_POSTTYPE_IDENTIFIER).toUtf8(), "movie");
        // The identifier is fixed once the type exists, so the label is the only thing that can be
        // changed here.
        EXPECT_FALSE(enabled(dlg, IDC_POSTTYPE_IDENTIFIER));
        EXPECT_EQ(text(dlg, IDC_POSTTYPE_LABEL).toUtf8(), CString(u"映画").toUtf8());
        typeText(dlg, IDC_POSTTYPE_LABEL, u"動画");
        click(dlg, IDOK);
    });
    CZoAddPostTypeDlg editor(u"movie");
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(editor.getIdentifier().toUtf8(), "movie");
    // The type is looked up again under its old identifier, which shows that the existing entry
    // was changed.
    EXPECT_EQ(engineer->getPostType(u"movie")->getLabel().toUtf8(), CString(u"動画").toUtf8());
}

TEST_F(PostTypeEditorTest, EditModeStillRunsTheChecks) {
    // The identifier checked is the one passed in: the built-in "page" is reserved,
    // so its label cannot be changed here. Its identifier field is disabled and
    // cannot take the focus (focus 0: not looked at).
    const EntryCase cases[] = {
        {"empty label", u"movie", u"", IDS_POSTTYPE_LABEL_EMPTY, IDC_POSTTYPE_LABEL},
        {"reserved page before an empty label", u"page", u"", IDS_POSTTYPE_IDENTIFIER_RESERVED, 0},
        {"reserved page", u"page", u"ページ", IDS_POSTTYPE_IDENTIFIER_RESERVED, 0},
    };
    // Once is enough for all cases, since each of them is refused and leaves the engineer as it
    // was.
    addPostType(u"movie", u"映画");
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The label is copied before the editor runs, so the last check compares against the
        // earlier text.
        const CString before = engineer->getPostType(c.identifier)->getLabel();
        expectBox(c.message, kRefusalBox, IDOK);
        int focusAfterRefusal = -1;
        session.expectModal(IDD_ADD_POSTTYPE, [&](CDialog& dlg) {
            EXPECT_EQ(text(dlg, IDC_POSTTYPE_IDENTIFIER).toUtf8(), CString(c.identifier).toUtf8());
            typeText(dlg, IDC_POSTTYPE_LABEL, c.label);
            click(dlg, IDOK);
            // Read before the cancel below closes the dialog and takes the focus away.
            focusAfterRefusal = focusId();
            click(dlg, IDCANCEL);
        });
        CZoAddPostTypeDlg editor(c.identifier);
        EXPECT_EQ(editor.DoModal(), IDCANCEL);
        if (c.focus) {
            EXPECT_EQ(focusAfterRefusal, c.focus);
        }
        EXPECT_EQ(engineer->getPostType(c.identifier)->getLabel().toUtf8(), before.toUtf8()) << "label kept";
    }
}

TEST_F(PostTypeEditorTest, EditorOfAVanishedPostTypeCancelsItself) {
    // No script: the dialog must end before anyone could act on it.
    CZoAddPostTypeDlg editor(u"ghost");
    // The type is looked up when the dialog starts, and a missing one ends it with IDCANCEL.
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    // The editor ends silently, with no message box to explain it.
    EXPECT_TRUE(session.messageBoxes().empty());
}

TEST_F(PostTypeEditorTest, CancelAddsNothing) {
    session.expectModal(IDD_ADD_POSTTYPE, [](CDialog& dlg) {
        // Both entries would pass every check, so the cancel is the only reason why nothing is
        // added.
        typeText(dlg, IDC_POSTTYPE_IDENTIFIER, u"movie");
        typeText(dlg, IDC_POSTTYPE_LABEL, u"映画");
        click(dlg, IDCANCEL);
    });
    CZoAddPostTypeDlg editor{CString()};
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(engineer->getPostType(u"movie"), nullptr);
}

}  // namespace
