// The test seams themselves: scripted message boxes and modal dialogs, failures for
// the unexpected, and the key filter path.
#include "dialog_fixture.h"

namespace {

using zo::testing::MessageBoxCall;

// A session whose failures are collected instead of failing the test.
struct CollectingSession {
    // Must stay declared before session. Members are destroyed in reverse order, and a session
    // reports unmet expectations when it ends, so its callback still needs this vector then.
    std::vector<std::string> failures;
    // The callback captures this, so a CollectingSession has to stay where it was built; a copied
    // or moved one would report into the old object.
    zo::testing::Session session{[this](const std::string& what) { failures.push_back(what); }};
};

TEST(Seams, AScriptedMessageBoxSeesTextCaptionAndFlags) {
    CollectingSession s;
    MessageBoxCall seen;
    // Expectations are registered before the call that meets them. The box answers IDNO and
    // records what it was given in seen, which therefore has to outlive the call.
    s.session.expectMessageBox(zo::testing::answerBox(IDNO, &seen));
    AfxSetAppName(u"zowp");
    // Passing a string id makes the box load its text from the string table, while the caption
    // comes from the application name set just above.
    EXPECT_EQ(AfxMessageBox(25241, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(seen.text, u"選択されたカテゴリーを削除します。よろしいですか？");
    EXPECT_EQ(seen.caption, u"zowp");
    EXPECT_EQ(seen.flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_TRUE(s.failures.empty());
}

struct DefaultCase {
    UINT flags;
    int answer;
};

TEST(Seams, AnUnexpectedMessageBoxFailsAndAnswersItsDefault) {
    // The default follows the button set and the MB_DEFBUTTON flag: for MB_YESNO the first button
    // gives IDYES, and with MB_DEFBUTTON2 the second gives IDNO.
    const DefaultCase cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
    };
    for (const DefaultCase& c : cases) {
        // A new session for each case, so the count of one failure belongs to this box alone.
        CollectingSession s;
        EXPECT_EQ(AfxMessageBox(u"?", c.flags), c.answer) << "flags " << c.flags;
        ASSERT_EQ(s.failures.size(), 1u) << "flags " << c.flags;
        EXPECT_NE(s.failures[0].find("unexpected message box"), std::string::npos);
    }
}

TEST(Seams, ExpectationsLeftOverAreReported) {
    // Declared outside the block because the reports arrive when the session is destroyed at its
    // closing brace; the count is taken after that, one for the box and one for the dialog.
    std::vector<std::string> failures;
    {
        zo::testing::Session session([&](const std::string& what) { failures.push_back(what); });
        session.expectMessageBox(zo::testing::answerBox(IDOK));
        session.expectModal(IDD_ADD_CATEGORY, [](CDialog&) {});
    }
    EXPECT_EQ(failures.size(), 2u);
}

TEST(Seams, AModalScriptRunsAfterInitialisationAndEndsTheDialog) {
    CollectingSession s;
    bool ran = false;
    // The script runs inside DoModal, while this function is still waiting, which is why it may
    // capture local variables by reference. The click on IDOK ends the dialog and supplies the
    // result of DoModal.
    s.session.expectModal(IDD_ADD_POSTTYPE, [&](CDialog& dlg) {
        ran = true;
        EXPECT_TRUE(zo::testing::visible(dlg, IDC_POSTTYPE_IDENTIFIER));
        EXPECT_TRUE(zo::testing::typeText(dlg, IDC_POSTTYPE_IDENTIFIER, u"movie"));
        EXPECT_TRUE(zo::testing::click(dlg, IDOK));
    });
    CDialog dlg(IDD_ADD_POSTTYPE);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "the window is gone after DoModal";
    EXPECT_TRUE(s.failures.empty());
}

TEST(Seams, AModalDialogWithoutAScriptIsEndedAndReported) {
    CollectingSession s;
    CDialog dlg(IDD_ADD_POSTTYPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(s.failures.size(), 1u);
    // 25003 is the value of IDD_ADD_POSTTYPE, so renumbering the template means changing this text
    // too.
    EXPECT_NE(s.failures[0].find("unexpected modal dialog 25003"), std::string::npos);
}

TEST(Seams, AScriptForAnotherTemplateIsReported) {
    CollectingSession s;
    s.session.expectModal(IDD_ADD_CATEGORY, [](CDialog& dlg) { zo::testing::click(dlg, IDCANCEL); });
    CDialog dlg(IDD_ADD_POSTTYPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Counted while the session is still alive, so this is the report of the mismatch itself and
    // not one made when the session ends.
    EXPECT_EQ(s.failures.size(), 1u);
}

TEST(Seams, NestedModalDialogsTakeTheirScriptsInOrder) {
    CollectingSession s;
    std::vector<int> order;
    // Both scripts are queued before the outer DoModal. The outer script notes 1 and opens the
    // inner dialog, whose script notes 2 and cancels; control then returns and notes 3. The outer
    // script never closes its own dialog, so the session cancels it and reports that as the single
    // failure.
    s.session.expectModal(IDD_POSTTYPE_MANAGER, [&](CDialog&) {
        order.push_back(1);
        CDialog inner(IDD_ADD_POSTTYPE);
        EXPECT_EQ(inner.DoModal(), IDCANCEL);
        order.push_back(3);
    });
    s.session.expectModal(IDD_ADD_POSTTYPE, [&](CDialog& dlg) {
        order.push_back(2);
        EXPECT_TRUE(zo::testing::click(dlg, IDCANCEL));
    });
    CDialog outer(IDD_POSTTYPE_MANAGER);
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(s.failures.size(), 1u);
    EXPECT_NE(s.failures[0].find("left modal dialog 25002 open"), std::string::npos) << s.failures[0];
}

TEST(Seams, EscapeAndEnterReachTheDialogThroughItsKeyHandling) {
    CollectingSession s;
    s.session.expectModal(IDD_ADD_POSTTYPE, [](CDialog& dlg) {
        // Puts the focus on an edit control, so Enter has to reach IDOK through the dialog's key
        // handling and not through a focused button.
        dlg.GetDlgItem(IDC_POSTTYPE_LABEL)->SetFocus();
        EXPECT_TRUE(zo::testing::pressKey(VK_RETURN));
    });
    CDialog enter(IDD_ADD_POSTTYPE);
    EXPECT_EQ(enter.DoModal(), IDOK);
    // Queued only after the first dialog has used up its script; each DoModal takes one.
    s.session.expectModal(IDD_ADD_POSTTYPE, [](CDialog&) { EXPECT_TRUE(zo::testing::pressKey(VK_ESCAPE)); });
    CDialog escape(IDD_ADD_POSTTYPE);
    EXPECT_EQ(escape.DoModal(), IDCANCEL);
    EXPECT_TRUE(s.failures.empty());
}

TEST(Seams, APopupMenuChoiceComesFromTheScript) {
    CollectingSession s;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_FILTER_MENU));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    popup->EnableMenuItem(ID_FILTER_DELETE, MF_BYCOMMAND | MF_GRAYED);
    // The script receives the menu with its current states, so the item grayed just before is
    // visible as grayed, and the returned id stands for the user's choice.
    s.session.expectPopupMenu([](CMenu& shown) {
        EXPECT_EQ(shown.GetMenuState(ID_FILTER_DELETE) & MF_GRAYED, MF_GRAYED);
        return static_cast<UINT>(ID_FILTER_CHANGE);
    });
    EXPECT_EQ(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 10, 10, nullptr), static_cast<BOOL>(ID_FILTER_CHANGE));
    // The one expectation was used by the call above, so this second menu is unexpected: it gives
    // 0, as if nothing was chosen, and adds the one failure counted below.
    EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 0) << "unexpected menus answer nothing";
    EXPECT_EQ(s.failures.size(), 1u);
}

TEST(CStringFormat, DirectivesOfTheDialogs) {
    struct Case {
        const char16_t* format;
        CString expected;
        CString actual;
    };
    // The rows mix CString objects and plain literals for %s in both positions, because both must
    // format alike. They also cover a negative number, %% giving a single percent sign (-5 becomes
    // -5%), and an empty argument.
    const Case cases[] = {
        {u"%s(%s)", u"movie_area(地域)", CString::Formatted(u"%s(%s)", CString(u"movie_area"), u"地域")},
        {u"×%s(%s)", u"×tax(未定義)", CString::Formatted(u"×%s(%s)", u"tax", CString(u"未定義"))},
        {u"%d件", u"12件", CString::Formatted(u"%d件", 12)},
        {u"%d%%", u"-5%", CString::Formatted(u"%d%%", -5)},
        {u"%s", u"", CString::Formatted(u"%s", u"")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual.toUtf8(), c.expected.toUtf8()) << CString(c.format).toUtf8();
}

}  // namespace
