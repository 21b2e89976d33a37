// The compiled resources as the layer reads them: every dialog template with its
// caption and controls, the filter menu, and every string of the string table.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/res_reader.h"
#include "dialog_fixture.h"
#include "platform/afxext.h"
#include "platform/resource_blob.h"
#include "resource_module.h"

namespace {

using zo::testing::className;
using zo::testing::text;

// One row describes what a template must contain, not all that it contains: the tests look up each
// listed control and ignore extra ones, so a control left out of a row goes unchecked.
struct TemplateCase {
    UINT id;
    const char16_t* caption;
    // Compared for equality with the WS_CHILD bit, so false demands that the bit is absent.
    bool child;
    // Group boxes, radio buttons and check boxes are listed as Button because Win32 gives them
    // that one class; only their style bits tell them apart.
    std::vector<std::pair<int, const char16_t*>> controls;  // id and class
};

// Shared by the window test below and by the ResReader test at the end, so a new row is checked
// both as a created dialog and, where ZOWP_RES_FILE is defined, as a parsed template. A control id
// need only be unique within its own dialog: IDC_USER_DEFINED_ONLY stands in both manager dialogs.
const std::vector<TemplateCase> kTemplates = {
    {IDD_POSTLIST_PROPERTIES, u"投稿一覧のプロパティ", true,
     {{IDC_HEADER_BAND, u"Static"}, {IDC_HEADER_CAPTION, u"Static"}, {IDC_POSTTYPE_COMBO, u"ComboBox"},
      {IDC_MANAGE_POSTTYPES, u"Button"}, {IDC_TITLE_EDIT, u"Edit"}, {IDC_VIEWTYPE_COMBO, u"ComboBox"},
      {IDC_FILTER_LIST, u"SysListView32"}, {IDC_FILTER_BUTTON, u"Button"}, {IDC_MAXPOSTS_LABEL, u"Static"},
      {IDC_MAXPOSTS_EDIT, u"Edit"}, {IDC_MAXPOSTS_SPIN, u"msctls_updown32"}, {IDC_ORDER_GROUP, u"Button"},
      {IDC_ORDERKEY_LABEL, u"Static"}, {IDC_ORDERKEY_COMBO, u"ComboBox"}, {IDC_ORDER_ASC, u"Button"},
      {IDC_ORDER_DESC, u"Button"}, {IDC_PAGING_GROUP, u"Button"}, {IDC_PAGING_ON, u"Button"},
      {IDC_PAGING_OFF, u"Button"}}},
    {IDD_POSTTYPE_MANAGER, u"投稿タイプの管理", false,
     {{IDC_POSTTYPE_LIST, u"SysListView32"}, {IDC_POSTTYPE_ADD, u"Button"}, {IDC_POSTTYPE_EDIT, u"Button"},
      {IDC_MANAGE_TAXONOMIES, u"Button"}, {IDC_POSTTYPE_DELETE, u"Button"}, {IDC_USER_DEFINED_ONLY, u"Button"},
      {IDCANCEL, u"Button"}}},
    {IDD_ADD_POSTTYPE, u"投稿タイプの追加", false,
     {{IDC_POSTTYPE_IDENTIFIER, u"Edit"}, {IDC_POSTTYPE_LABEL, u"Edit"}, {IDOK, u"Button"}, {IDCANCEL, u"Button"}}},
    {IDD_ADD_FILTER_CATEGORY, u"表示する分類の追加", false,
     {{IDC_TAXONOMY_COMBO, u"ComboBox"}, {IDC_MANAGE_TAXONOMIES, u"Button"}, {IDC_TAXONOMY_FORMAT, u"Static"},
      {IDC_VALUE_COMBO, u"ComboBox"}, {IDC_VALUE_EDIT, u"Edit"}, {IDOK, u"Button"}, {IDCANCEL, u"Button"}}},
    {IDD_TAXONOMY_MANAGER, u"分類", false,
     {{IDC_TAXONOMY_LIST_LABEL, u"Static"}, {IDC_TAXONOMY_LIST, u"SysListView32"}, {IDC_USER_DEFINED_ONLY, u"Button"},
      {IDC_TAXONOMY_ADD, u"Button"}, {IDC_TAXONOMY_EDIT, u"Button"}, {IDC_TAXONOMY_DELETE, u"Button"},
      {IDCANCEL, u"Button"}}},
    {IDD_ADD_TAXONOMY, u"分類の追加", false,
     {{IDC_TAXONOMY_IDENTIFIER, u"Edit"}, {IDC_TAXONOMY_LABEL, u"Edit"}, {IDC_FORMAT_CATEGORY, u"Button"},
      {IDC_FORMAT_TAG, u"Button"}, {IDC_CATEGORY_LABEL, u"Static"}, {IDC_CATEGORY_LIST, u"SysListView32"},
      {IDC_CATEGORY_ADD, u"Button"}, {IDC_CATEGORY_EDIT, u"Button"}, {IDC_CATEGORY_DELETE, u"Button"},
      {IDOK, u"Button"}, {IDCANCEL, u"Button"}}},
    {IDD_WIDGETAREA_PROPERTIES, u"ウィジェットエリア のプロパティ", true,
     {{IDC_HEADER_BAND, u"Static"}, {IDC_HEADER_CAPTION, u"Static"}, {IDC_WIDGETAREA_NAME, u"Edit"}}},
    {IDD_LOGINBUTTON_PROPERTIES, u"ログインボタンのプロパティ", true,
     {{IDC_HEADER_BAND, u"Static"}, {IDC_HEADER_CAPTION, u"Static"}}},
    {IDD_ADD_CATEGORY, u"カテゴリーの追加", false,
     {{IDC_CATEGORY_NAME, u"Edit"}, {IDC_CATEGORY_PARENT, u"ComboBox"}, {IDC_CATEGORY_DESCRIPTION, u"Edit"},
      {IDOK, u"Button"}, {IDCANCEL, u"Button"}}},
};

class TemplateTest : public ProbeTest {};

// Opens each template as a real dialog and compares the window, not the raw resource, with its
// row. Failed EXPECT checks let the loop go on to the next template, while a missing window ends
// the test.
TEST_F(TemplateTest, EveryTemplateLoadsWithItsCaptionAndControls) {
    for (const TemplateCase& c : kTemplates) {
        // Names the template in any failure of this pass; the caption and style checks below carry
        // no message of their own.
        SCOPED_TRACE("template " + std::to_string(c.id));
        ProbeDialog& dlg = open(c.id);
        ASSERT_NE(dlg.m_hWnd, nullptr);
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption.toUtf8(), CString(c.caption).toUtf8());
        EXPECT_EQ((dlg.GetStyle() & WS_CHILD) != 0, c.child);
        for (const auto& [id, cls] : c.controls) {
            EXPECT_TRUE(zo::testing::exists(dlg, id)) << "control " << id;
            // Class names are compared without case, as Windows itself treats them, so the
            // spelling a backend reports may differ in case from the table.
            EXPECT_EQ(className(dlg, id).CompareNoCase(CString(cls)), 0)
                << "control " << id << " is a " << className(dlg, id).toUtf8();
            EXPECT_TRUE(zo::testing::visible(dlg, id)) << "control " << id;
        }
        // Ends this pass before the next open. Googletest calls TearDown once more after the test
        // body, so the fixture's TearDown must tolerate repeated calls.
        TearDown();
    }
}

struct TextCase {
    UINT templateId;
    int id;
    const char16_t* text;
};

// Texts are compared exactly, including the & that marks the access key and any trailing space,
// such as the one after the widget area caption.
TEST_F(TemplateTest, ControlsCarryTheirTexts) {
    const TextCase cases[] = {
        {IDD_POSTLIST_PROPERTIES, IDC_HEADER_CAPTION, u"投稿一覧"},
        {IDD_POSTLIST_PROPERTIES, IDC_MANAGE_POSTTYPES, u"管理(&M)..."},
        {IDD_POSTLIST_PROPERTIES, IDC_ORDER_GROUP, u"記事の並べ替え"},
        {IDD_POSTLIST_PROPERTIES, IDC_PAGING_OFF, u"なし(&F)"},
        {IDD_POSTTYPE_MANAGER, IDC_USER_DEFINED_ONLY, u"ユーザー定義のみ表示する(&U)"},
        {IDD_POSTTYPE_MANAGER, IDCANCEL, u"閉じる"},
        {IDD_ADD_FILTER_CATEGORY, IDC_TAXONOMY_FORMAT, u"カテゴリー形式"},
        {IDD_TAXONOMY_MANAGER, IDC_TAXONOMY_LIST_LABEL, u"分類(&T) :"},
        {IDD_ADD_TAXONOMY, IDC_CATEGORY_EDIT, u"変更(&H)..."},
        {IDD_WIDGETAREA_PROPERTIES, IDC_HEADER_CAPTION, u"ウィジェットエリア "},
        {IDD_LOGINBUTTON_PROPERTIES, IDC_HEADER_CAPTION, u"ログインボタン"},
        {IDD_ADD_CATEGORY, IDCANCEL, u"キャンセル"},
    };
    for (const TextCase& c : cases) {
        ProbeDialog& dlg = open(c.templateId);
        EXPECT_EQ(text(dlg, c.id).toUtf8(), CString(c.text).toUtf8()) << "template " << c.templateId << " control " << c.id;
        TearDown();
    }
}

struct StyleCase {
    UINT templateId;
    int id;
    // Every one of these bits must be set.
    DWORD bits;
    // Every one of these bits must be clear; 0 means there is nothing to forbid, since s & 0 is 0
    // for any style.
    DWORD absent;
};

// The styles the dialogs' behaviour depends on.
TEST_F(TemplateTest, ControlsHaveTheStylesTheDialogsRelyOn) {
    // The forbidden bits matter as much as the required ones. WS_GROUP on the ascending button but
    // not on the descending one keeps both radio buttons in one group, so that choosing one clears
    // the other. Lists and combo boxes without a sort style keep the order in which the program
    // fills them.
    const StyleCase cases[] = {
        {IDD_POSTLIST_PROPERTIES, IDC_POSTTYPE_COMBO, CBS_SORT | CBS_DROPDOWNLIST, 0},
        {IDD_POSTLIST_PROPERTIES, IDC_FILTER_LIST, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, LVS_SORTASCENDING},
        {IDD_POSTLIST_PROPERTIES, IDC_MAXPOSTS_EDIT, ES_NUMBER | ES_RIGHT, 0},
        {IDD_POSTLIST_PROPERTIES, IDC_MAXPOSTS_SPIN, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT, 0},
        {IDD_POSTLIST_PROPERTIES, IDC_ORDER_ASC, BS_AUTORADIOBUTTON | WS_GROUP, 0},
        {IDD_POSTLIST_PROPERTIES, IDC_ORDER_DESC, BS_AUTORADIOBUTTON, WS_GROUP},
        {IDD_POSTTYPE_MANAGER, IDC_POSTTYPE_LIST, LVS_SORTASCENDING | LVS_SINGLESEL, 0},
        {IDD_POSTTYPE_MANAGER, IDCANCEL, BS_DEFPUSHBUTTON, 0},
        {IDD_ADD_FILTER_CATEGORY, IDC_TAXONOMY_COMBO, CBS_SORT, 0},
        {IDD_ADD_FILTER_CATEGORY, IDC_VALUE_COMBO, CBS_DROPDOWNLIST, CBS_SORT},
        {IDD_TAXONOMY_MANAGER, IDC_TAXONOMY_LIST, LVS_SORTASCENDING, 0},
        {IDD_ADD_TAXONOMY, IDC_CATEGORY_LIST, LVS_REPORT | LVS_SINGLESEL, LVS_SORTASCENDING},
        {IDD_ADD_CATEGORY, IDC_CATEGORY_PARENT, CBS_DROPDOWNLIST, CBS_SORT},
        {IDD_ADD_CATEGORY, IDC_CATEGORY_DESCRIPTION, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 0},
        {IDD_ADD_CATEGORY, IDC_CATEGORY_NAME, ES_AUTOHSCROLL, ES_MULTILINE},
    };
    for (const StyleCase& c : cases) {
        ProbeDialog& dlg = open(c.templateId);
        const DWORD s = zo::testing::style(dlg, c.id);
        // Comparing with the whole mask matters because some styles span several bits.
        // CBS_DROPDOWNLIST is 3, so a plain CBS_DROPDOWN, which is 2, gives 2 & 3 = 2 and fails,
        // whereas a test for non-zero would accept it.
        EXPECT_EQ(s & c.bits, c.bits) << "template " << c.templateId << " control " << c.id;
        EXPECT_EQ(s & c.absent, 0u) << "template " << c.templateId << " control " << c.id;
        TearDown();
    }
}

struct StringCase {
    UINT id;
    const char16_t* text;
};

// The ids are not contiguous; the gaps are checked by the unused-id test below, so a string added
// in a gap has to be removed from that list. Equal texts under different ids, such as 25206 and
// 25209, are separate entries and can change independently.
const StringCase kStrings[] = {
    {25201, u"すべて"},
    {25202, u"タイトル + 要約 + 日付"},
    {25203, u"タイトル + アイキャッチ画像 + 要約"},
    {25204, u"タイトル + 要約"},
    {25205, u"日付 + タイトル"},
    {25206, u"タイトル"},
    {25209, u"タイトル"},
    {25210, u"日付"},
    {25213, u"指定なし"},
    {25214, u"コメント数"},
    {25215, u"分類名"},
    {25216, u"分類の値"},
    {25217, u"表示する分類の変更"},
    {25218, u"表示する分類の追加"},
    {25219, u"\",\"(カンマ) を含む分類の値は使用できません。"},
    {25220, u"\";\"(セミコロン) を含む分類の値は使用できません。"},
    {25221, u"指定された投稿タイプでは使用できない分類が設定されています。\n表示する投稿記事の分類を確認してください。"},
    {25222, u"識別子"},
    {25223, u"ラベル"},
    {25224, u"種別"},
    {25225, u"識別子"},
    {25226, u"ラベル"},
    {25227, u"タイプ"},
    {25228, u"選択された分類を削除します。よろしいですか？"},
    {25229, u"選択された投稿タイプを削除します。よろしいですか？"},
    {25230, u"投稿タイプラベルを入力してください。"},
    {25231, u"投稿タイプ識別子は、半角英小文字と半角数字とアンダースコアで入力し、長さは20文字以内としてください。"},
    {25232, u"指定した投稿タイプ識別子は、使用できません。"},
    {25233, u"指定した投稿タイプ識別子が、既存の投稿タイプと重複しています。"},
    {25234, u"投稿タイプの変更"},
    {25235, u"分類の変更"},
    {25236, u"分類識別子は、半角英小文字と半角数字とアンダースコアで入力し、長さは20文字以内としてください。"},
    {25237, u"分類のラベルを入力してください。"},
    {25238, u"指定した分類識別子が、既存の分類と重複しています。"},
    {25239, u"カテゴリー名を入力してください。"},
    {25240, u"指定したカテゴリー名が、既存のカテゴリー名と重複しています。"},
    {25241, u"選択されたカテゴリーを削除します。よろしいですか？"},
};

TEST(StringTable, EveryStringIdGivesItsText) {
    for (const StringCase& c : kStrings) {
        // A new string for each id, because a failed LoadString leaves its target as it was and a
        // reused one would still show the previous text.
        CString s;
        EXPECT_TRUE(s.LoadString(c.id)) << "string " << c.id;
        EXPECT_EQ(s.toUtf8(), CString(c.text).toUtf8()) << "string " << c.id;
    }
}

TEST(StringTable, UnusedIdsLoadNothingAndLeaveTheString) {
    // One id before the first string, the four gaps, and one id after the last. Compiled strings
    // are stored in blocks of 16, and each of these ids shares a block with used ones: 25200 to
    // 25215 form one block, 25232 to 25247 another. The block is therefore found, and its empty
    // slot must still count as no string.
    for (UINT id : {25200u, 25207u, 25208u, 25211u, 25212u, 25242u}) {
        // Starting with a text tells a string left alone from one that was cleared.
        CString s(u"unchanged");
        EXPECT_FALSE(s.LoadString(id)) << "string " << id;
        EXPECT_EQ(s, u"unchanged") << "string " << id;
    }
}

TEST(FilterMenu, FirstSubMenuHoldsTheThreeCommands) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_FILTER_MENU));
    // The commands hang one level down: the loaded menu is only the container, and its first
    // submenu is what the program can show as a popup.
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // Stops here on a wrong count, since the loop below relies on exactly three positions.
    ASSERT_EQ(popup->GetMenuItemCount(), 3);
    const std::pair<UINT, const char16_t*> items[] = {
        {ID_FILTER_ADD, u"追加(&A)..."}, {ID_FILTER_CHANGE, u"変更(&C)..."}, {ID_FILTER_DELETE, u"削除(&D)"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->GetMenuItemID(i), items[i].first) << "item " << i;
        EXPECT_EQ(popup->GetMenuString(i).toUtf8(), CString(items[i].second).toUtf8()) << "item " << i;
    }
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
}

TEST(FilterMenu, EnableMenuItemGraysAndAnswersThePreviousState) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_FILTER_MENU));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // EnableMenuItem answers the state before the call, so graying an enabled item gives
    // MF_ENABLED, and enabling it again further down gives MF_GRAYED.
    EXPECT_EQ(popup->EnableMenuItem(ID_FILTER_CHANGE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(popup->GetMenuState(ID_FILTER_CHANGE) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(popup->GetMenuState(ID_FILTER_ADD) & MF_GRAYED, 0u);
    EXPECT_EQ(popup->EnableMenuItem(ID_FILTER_CHANGE, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    // A command id that the menu does not hold gives -1, seen here as an unsigned value, which
    // cannot be confused with a previous state.
    EXPECT_EQ(popup->EnableMenuItem(12345, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFFU);
}

TEST(ResourceChain, MissingTemplateMakesNoDialog) {
    CDialog dlg(24999);
    // -1 means that no dialog could be created, which keeps this case apart from IDCANCEL, the
    // answer of a dialog that was shown and dismissed.
    EXPECT_EQ(dlg.DoModal(), -1);
    CMenu menu;
    EXPECT_FALSE(menu.LoadMenu(24999));
}

// A refused module must stay uninitialised. In the headless backend the resources are handed over
// as a block of bytes, so there a non-null block without valid content has to be refused as well.
TEST(ResourceChain, AModuleWithoutResourcesCannotJoin) {
    AFX_EXTENSION_MODULE module = {false, nullptr, nullptr};
    EXPECT_FALSE(AfxInitExtensionModule(module, nullptr));
    EXPECT_FALSE(module.bInitialized);
#if defined(ZO_BACKEND_HEADLESS)
    static const unsigned char garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ZoResourceBlob blob{garbage, sizeof garbage};
    EXPECT_FALSE(AfxInitExtensionModule(module, &blob));
#endif
}

TEST(ResourceChain, JoiningAndLeavingChangesTheChain) {
    // Measured rather than assumed, because the chain already holds the program's own link, and
    // only the differences matter.
    const int before = zoResourceChainLength();
    AFX_EXTENSION_MODULE module = {false, nullptr, nullptr};
    ASSERT_TRUE(AfxInitExtensionModule(module, zowpResourceModule()));
    // The pointer is not kept: construction alone adds the link for the module, and
    // AfxTermExtensionModule takes it out again, as the two counts show. Initialisation has to
    // succeed first, hence the ASSERT above.
    new CDynLinkLibrary(module);
    EXPECT_EQ(zoResourceChainLength(), before + 1);
    AfxTermExtensionModule(module);
    EXPECT_EQ(zoResourceChainLength(), before);
    CString s;
    EXPECT_TRUE(s.LoadString(25201));  // the program's own link is still there
}

#if defined(ZOWP_RES_FILE)
// The reader against the compiled file itself: every dialog template parses, and a
// truncated file is refused.
TEST(ResReader, ReadsTheCompiledFileAndRefusesATruncatedOne) {
    std::ifstream in(ZOWP_RES_FILE, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The vector must outlive bytes, which is only a view of it.
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bytes = std::as_bytes(std::span(raw.data(), raw.size()));
    zo::platform::ResFile file;
    ASSERT_TRUE(file.parse(bytes));
    for (const TemplateCase& c : kTemplates) {
        // 5 is the Win32 resource type RT_DIALOG.
        const auto t = zo::platform::parseDialogTemplate(file.find(5, c.id));
        ASSERT_TRUE(t.has_value()) << "template " << c.id;
        // At least as many, not equal, because rows omit controls that the tests do not look up.
        EXPECT_EQ(t->items.size() >= c.controls.size(), true) << "template " << c.id;
    }
    zo::platform::ResFile truncated;
    // A view of the same data without its last three bytes. The full data parsed above, so only
    // the missing tail can cause the refusal, and a separate ResFile keeps the first result out of
    // it.
    EXPECT_FALSE(truncated.parse(bytes.first(bytes.size() - 3)));
}
#endif

}  // namespace
