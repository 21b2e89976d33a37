// The compiled dialog templates control by control: size, font, kind of window,
// and every control's id, class, text, position and the style bits that make it
// the control it is (default or plain push button, sorted or unsorted list and
// combo box, radio groups). Read from the compiled file, which both builds make
// from the same script.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "common/res_reader.h"
#include "platform/afx.h"
#include "resource.h"

#if defined(ZOWP_RES_FILE)

namespace {

// What makes a control of one kind: its class and a test of its style bits.
struct Kind {
    // Used only in failure messages; the checks rest on the other two members.
    const char* name;
    const char16_t* className;
    // A plain function pointer, so the lambdas below must stay without captures.
    bool (*styleFits)(DWORD style);
};

// The type in the low bits is a number, not a set of flags, so it is masked out and compared
// whole. All five bits are needed: the etched frame 0x12 cut to four bits would read as 2, another
// static type.
constexpr DWORD kStaticType = 0x1F;  // SS_TYPEMASK
// Testing single bits would confuse the types: BS_AUTOCHECKBOX is 3 and BS_AUTORADIOBUTTON 9, and
// both contain the bit of BS_DEFPUSHBUTTON, 1.
constexpr DWORD kButtonType = 0x0F;  // BS_TYPEMASK
constexpr DWORD kComboType = 0x03;
constexpr DWORD kListType = 0x03;  // LVS_TYPEMASK
// The static frame styles besides SS_BLACKFRAME: grey, white and etched.
constexpr DWORD kOtherFrames[] = {0x08, 0x09, 0x12};

// has wants all of the bits and lacks wants none, so they are not opposites when several bits are
// given: with one of two bits set, both return false.
bool has(DWORD style, DWORD bits) { return (style & bits) == bits; }
bool lacks(DWORD style, DWORD bits) { return (style & bits) == 0; }

// SS_LEFT is 0, so has() would accept any static here; only comparing the masked type tells a
// label from the rest. The same holds for BS_PUSHBUTTON below.
const Kind kLabel{"label", u"Static", [](DWORD s) { return (s & kStaticType) == SS_LEFT; }};
const Kind kCentred{"centred static", u"Static", [](DWORD s) { return (s & kStaticType) == SS_CENTER; }};
// Any of the four frame styles fits, so the colour of the frame is not pinned down.
const Kind kFrame{"frame static", u"Static", [](DWORD s) {
                      const DWORD t = s & kStaticType;
                      return t == SS_BLACKFRAME || t == kOtherFrames[0] || t == kOtherFrames[1] || t == kOtherFrames[2];
                  }};
const Kind kPush{"push button", u"Button", [](DWORD s) { return (s & kButtonType) == BS_PUSHBUTTON; }};
const Kind kDefault{"default push button", u"Button", [](DWORD s) { return (s & kButtonType) == BS_DEFPUSHBUTTON; }};
const Kind kCheck{"automatic check box", u"Button", [](DWORD s) { return (s & kButtonType) == BS_AUTOCHECKBOX; }};
// WS_GROUP opens a group that runs up to the next control with that style. The first radio button
// must have it and the second must not, or the two would stop excluding each other.
const Kind kFirstRadio{"automatic radio button starting a group", u"Button",
                       [](DWORD s) { return (s & kButtonType) == BS_AUTORADIOBUTTON && has(s, WS_GROUP); }};
const Kind kRadio{"automatic radio button", u"Button",
                  [](DWORD s) { return (s & kButtonType) == BS_AUTORADIOBUTTON && lacks(s, WS_GROUP); }};
const Kind kGroup{"group box", u"Button", [](DWORD s) { return (s & kButtonType) == BS_GROUPBOX; }};
const Kind kEdit{"single-line edit", u"Edit",
                 [](DWORD s) { return has(s, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP) && lacks(s, ES_MULTILINE); }};
// ES_NUMBER refuses typed characters other than digits, and ES_RIGHT aligns the number to the
// right.
const Kind kNumberEdit{"digits-only edit", u"Edit",
                       [](DWORD s) { return has(s, ES_AUTOHSCROLL | ES_NUMBER | ES_RIGHT) && lacks(s, ES_MULTILINE); }};
// With ES_WANTRETURN, Enter starts a new line in the edit; without it the key would press the
// dialog's default button.
const Kind kMultiLineEdit{"multi-line edit", u"Edit",
                          [](DWORD s) { return has(s, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL); }};
// CBS_SORT decides where AddString puts an entry, so code that fills the list must use the index
// it returns and not count the entries itself.
const Kind kSortedDropList{"sorted drop-down list", u"ComboBox",
                           [](DWORD s) { return (s & kComboType) == CBS_DROPDOWNLIST && has(s, CBS_SORT | WS_VSCROLL); }};
// Without CBS_SORT the entries stay in the order they were added.
const Kind kDropList{"unsorted drop-down list", u"ComboBox", [](DWORD s) {
                         return (s & kComboType) == CBS_DROPDOWNLIST && has(s, WS_VSCROLL) && lacks(s, CBS_SORT);
                     }};
// UDS_AUTOBUDDY takes the control just before it in the template as buddy, so the up-down has to
// follow its edit directly, as IDC_MAXPOSTS_SPIN follows IDC_MAXPOSTS_EDIT. UDS_NOTHOUSANDS keeps
// separators out of the number that UDS_SETBUDDYINT writes into the digits-only edit.
const Kind kSpin{"up-down", u"msctls_updown32", [](DWORD s) {
                     return has(s, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_NOTHOUSANDS);
                 }};

// What the three list kinds share: report view, one selected row, and a selection that stays
// visible when the list loses the focus. The kinds differ only in sorting and header.
bool reportList(DWORD s) { return (s & kListType) == LVS_REPORT && has(s, LVS_SINGLESEL | LVS_SHOWSELALWAYS); }
const Kind kFilterList{"list without clickable header", u"SysListView32",
                       [](DWORD s) { return reportList(s) && has(s, LVS_NOSORTHEADER) && lacks(s, LVS_SORTASCENDING); }};
const Kind kSortedList{"sorted list without clickable header", u"SysListView32",
                       [](DWORD s) { return reportList(s) && has(s, LVS_NOSORTHEADER | LVS_SORTASCENDING); }};
// Asks nothing about the header, so a list with or without LVS_NOSORTHEADER fits.
const Kind kUnsortedList{"unsorted list", u"SysListView32",
                         [](DWORD s) { return reportList(s) && lacks(s, LVS_SORTASCENDING); }};

struct Control {
    int id;
    // Points at one of the constants above, which live as long as the program.
    const Kind* kind;
    const char16_t* text;
    // In dialog units, as the template stores them, not pixels; they scale with the dialog's font.
    short x, y, cx, cy;
};

struct Layout {
    UINT id;
    bool child;  // a property panel inside the host's window, else a modal dialog
    short cx, cy;
    const char16_t* font;
    int fontSize;
    const char16_t* caption;
    // Compared with the template by index, so a control added in the middle of the script needs
    // its row at the same place here, or every row after it is reported.
    std::vector<Control> controls;  // in tab order
};

// Fullwidth letters, which are other code units than the plain "MS" of the next font. The names
// are compared exactly, so do not normalise them.
constexpr const char16_t* kPanelFont = u"ＭＳ Ｐゴシック";
constexpr const char16_t* kDialogFont = u"MS Shell Dlg";

const std::vector<Layout>& layouts() {
    // Built once, at the first call, and shared by both tests. A row such as
    // IDD_WIDGETAREA_PROPERTIES reads: a child panel of 138 by 59 units, font size 9, its caption,
    // then four controls. IDC_STATIC occurs several times in a template, so a control is
    // identified by its place and not by its id. In IDD_ADD_FILTER_CATEGORY the value's combo box
    // and edit share the corner 43, 45 and the width 172; that overlap is expected.
    static const std::vector<Layout> all = {
        {IDD_POSTLIST_PROPERTIES, true, 138, 317, kPanelFont, 9, u"投稿一覧のプロパティ",
         {{IDC_HEADER_BAND, &kFrame, u"", 0, 0, 138, 19},
          {IDC_HEADER_CAPTION, &kCentred, u"投稿一覧", 0, 6, 138, 8},
          {IDC_STATIC, &kLabel, u"投稿タイプ(&P):", 5, 30, 44, 8},
          {IDC_POSTTYPE_COMBO, &kSortedDropList, u"", 50, 28, 82, 30},
          {IDC_MANAGE_POSTTYPES, &kPush, u"管理(&M)...", 90, 43, 42, 15},
          {IDC_STATIC, &kLabel, u"一覧タイトル(&T):", 5, 65, 47, 8},
          {IDC_TITLE_EDIT, &kEdit, u"", 8, 76, 124, 14},
          {IDC_STATIC, &kLabel, u"表示形式(&D):", 5, 94, 46, 8},
          {IDC_VIEWTYPE_COMBO, &kSortedDropList, u"", 8, 107, 124, 30},
          {IDC_STATIC, &kLabel, u"表示する投稿記事の分類(&C):", 5, 126, 90, 8},
          {IDC_FILTER_LIST, &kFilterList, u"", 8, 139, 124, 52},
          {IDC_FILTER_BUTTON, &kPush, u"分類(&A)", 90, 192, 42, 15},
          {IDC_MAXPOSTS_LABEL, &kLabel, u"表示する最大投稿数(&O):", 5, 216, 74, 8},
          {IDC_MAXPOSTS_EDIT, &kNumberEdit, u"", 95, 213, 37, 14},
          {IDC_MAXPOSTS_SPIN, &kSpin, u"", 122, 241, 10, 14},
          {IDC_ORDER_GROUP, &kGroup, u"記事の並べ替え", 5, 234, 127, 47},
          {IDC_ORDERKEY_LABEL, &kLabel, u"キー(&K):", 10, 249, 25, 8},
          {IDC_ORDERKEY_COMBO, &kSortedDropList, u"", 45, 246, 81, 30},
          {IDC_ORDER_ASC, &kFirstRadio, u"昇順(&U)", 54, 264, 33, 8},
          {IDC_ORDER_DESC, &kRadio, u"降順(&R)", 94, 264, 33, 8},
          {IDC_PAGING_GROUP, &kGroup, u"ページ送り", 5, 285, 127, 26},
          {IDC_PAGING_ON, &kFirstRadio, u"あり(&N)", 54, 297, 33, 8},
          {IDC_PAGING_OFF, &kRadio, u"なし(&F)", 94, 297, 33, 8}}},
        {IDD_POSTTYPE_MANAGER, false, 345, 183, kDialogFont, 8, u"投稿タイプの管理",
         {{IDC_STATIC, &kLabel, u"投稿タイプ(&P) :", 7, 9, 103, 8},
          {IDC_POSTTYPE_LIST, &kSortedList, u"", 7, 20, 258, 116},
          {IDC_POSTTYPE_ADD, &kPush, u"追加(&A)...", 273, 19, 65, 14},
          {IDC_POSTTYPE_EDIT, &kPush, u"変更(&E)...", 273, 37, 65, 14},
          {IDC_MANAGE_TAXONOMIES, &kPush, u"分類(&M)...", 273, 55, 65, 14},
          {IDC_POSTTYPE_DELETE, &kPush, u"削除(&D)", 273, 73, 65, 14},
          {IDC_USER_DEFINED_ONLY, &kCheck, u"ユーザー定義のみ表示する(&U)", 7, 142, 111, 10},
          {IDCANCEL, &kDefault, u"閉じる", 273, 162, 65, 14}}},
        {IDD_ADD_POSTTYPE, false, 256, 71, kDialogFont, 8, u"投稿タイプの追加",
         {{IDC_STATIC, &kLabel, u"識別子(&I) :", 11, 11, 38, 8},
          {IDC_POSTTYPE_IDENTIFIER, &kEdit, u"", 58, 9, 138, 14},
          {IDC_STATIC, &kLabel, u"(例) movie", 208, 13, 35, 8},
          {IDC_STATIC, &kLabel, u"ラベル(&L) :", 11, 25, 33, 8},
          {IDC_POSTTYPE_LABEL, &kEdit, u"", 58, 25, 138, 14},
          {IDC_STATIC, &kLabel, u"(例) 映画", 208, 29, 32, 8},
          {IDOK, &kDefault, u"OK", 144, 50, 50, 14},
          {IDCANCEL, &kPush, u"キャンセル", 199, 50, 50, 14}}},
        {IDD_ADD_FILTER_CATEGORY, false, 223, 90, kPanelFont, 9, u"表示する分類の追加",
         {{IDC_STATIC, &kLabel, u"分類名(&T) :", 8, 11, 39, 8},
          {IDC_TAXONOMY_COMBO, &kSortedDropList, u"", 44, 8, 124, 14},
          {IDC_MANAGE_TAXONOMIES, &kPush, u"管理(&M)...", 171, 8, 44, 14},
          {IDC_STATIC, &kLabel, u"タイプ :", 8, 29, 22, 8},
          {IDC_TAXONOMY_FORMAT, &kLabel, u"カテゴリー形式", 44, 29, 124, 8},
          {IDC_STATIC, &kLabel, u"値(&C) :", 8, 48, 20, 8},
          {IDC_VALUE_COMBO, &kDropList, u"", 43, 45, 172, 30},
          {IDC_VALUE_EDIT, &kEdit, u"", 43, 45, 172, 14},
          {IDOK, &kDefault, u"OK", 110, 69, 50, 14},
          {IDCANCEL, &kPush, u"キャンセル", 165, 69, 50, 14}}},
        {IDD_TAXONOMY_MANAGER, false, 385, 168, kDialogFont, 8, u"分類",
         {{IDC_TAXONOMY_LIST_LABEL, &kLabel, u"分類(&T) :", 12, 8, 147, 8},
          {IDC_TAXONOMY_LIST, &kSortedList, u"", 12, 19, 292, 108},
          {IDC_USER_DEFINED_ONLY, &kCheck, u"ユーザー定義のみ表示する(&U)", 12, 135, 111, 10},
          {IDC_TAXONOMY_ADD, &kPush, u"追加(&A)...", 309, 19, 69, 14},
          {IDC_TAXONOMY_EDIT, &kPush, u"変更(&E)...", 309, 39, 69, 14},
          {IDC_TAXONOMY_DELETE, &kPush, u"削除(&D)", 310, 58, 68, 14},
          {IDCANCEL, &kPush, u"閉じる", 309, 147, 69, 14}}},
        {IDD_ADD_TAXONOMY, false, 296, 203, kDialogFont, 8, u"分類の追加",
         {{IDC_STATIC, &kLabel, u"識別子(&I) :", 7, 12, 38, 8},
          {IDC_TAXONOMY_IDENTIFIER, &kEdit, u"", 59, 9, 172, 14},
          {IDC_STATIC, &kLabel, u"(例) area", 240, 10, 31, 8},
          {IDC_STATIC, &kLabel, u"ラベル(&L) :", 7, 29, 33, 8},
          {IDC_TAXONOMY_LABEL, &kEdit, u"", 59, 27, 172, 14},
          {IDC_STATIC, &kLabel, u"(例) 地域", 240, 29, 32, 8},
          {IDC_STATIC, &kLabel, u"タイプ(&T) :", 7, 46, 38, 8},
          {IDC_FORMAT_CATEGORY, &kFirstRadio, u"カテゴリー形式", 60, 46, 61, 10},
          {IDC_FORMAT_TAG, &kRadio, u"タグ形式", 61, 58, 43, 10},
          {IDC_CATEGORY_LABEL, &kLabel, u"カテゴリー(&C) :", 7, 74, 48, 8},
          {IDC_CATEGORY_LIST, &kUnsortedList, u"", 58, 72, 172, 90},
          {IDC_CATEGORY_ADD, &kPush, u"追加(&A)...", 236, 72, 52, 14},
          {IDC_CATEGORY_EDIT, &kPush, u"変更(&H)...", 236, 88, 52, 14},
          {IDC_CATEGORY_DELETE, &kPush, u"削除(&D)", 236, 104, 52, 14},
          {IDC_STATIC, &kLabel, u"※識別子には自動的に「(投稿タイプ識別子)_」が付加されます。", 7, 166, 204, 8},
          {IDOK, &kDefault, u"OK", 183, 180, 50, 14},
          {IDCANCEL, &kPush, u"キャンセル", 237, 180, 50, 14}}},
        {IDD_WIDGETAREA_PROPERTIES, true, 138, 59, kPanelFont, 9, u"ウィジェットエリア のプロパティ",
         {{IDC_HEADER_BAND, &kFrame, u"", 0, 0, 138, 19},
          {IDC_HEADER_CAPTION, &kCentred, u"ウィジェットエリア ", 0, 6, 138, 8},
          {IDC_STATIC, &kLabel, u"ウィジェットエリア名(&W):", 5, 26, 71, 8},
          {IDC_WIDGETAREA_NAME, &kEdit, u"", 8, 37, 124, 14}}},
        {IDD_LOGINBUTTON_PROPERTIES, true, 138, 29, kPanelFont, 9, u"ログインボタンのプロパティ",
         {{IDC_HEADER_BAND, &kFrame, u"", 0, 0, 138, 19},
          {IDC_HEADER_CAPTION, &kCentred, u"ログインボタン", 0, 6, 138, 8}}},
        {IDD_ADD_CATEGORY, false, 231, 135, kDialogFont, 8, u"カテゴリーの追加",
         {{IDC_STATIC, &kLabel, u"名前(&N) :", 11, 11, 38, 8},
          {IDC_CATEGORY_NAME, &kEdit, u"", 70, 9, 150, 14},
          {IDC_STATIC, &kLabel, u"親カテゴリー(&P) :", 11, 31, 52, 8},
          {IDC_CATEGORY_PARENT, &kDropList, u"", 70, 28, 150, 30},
          {IDC_STATIC, &kLabel, u"説明(&D) :", 11, 50, 32, 8},
          {IDC_CATEGORY_DESCRIPTION, &kMultiLineEdit, u"", 70, 50, 150, 56},
          {IDOK, &kDefault, u"OK", 115, 113, 50, 14},
          {IDCANCEL, &kPush, u"キャンセル", 170, 113, 50, 14}}},
    };
    return all;
}

// Both sides of a text comparison pass through here, so that a failure prints readable text. Table
// entries, plain char16_t pointers, convert to the parameter implicitly.
std::string utf8(const std::u16string& text) { return CString(text).toUtf8(); }

class ResourceLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Binary mode matters on Windows, where text mode would turn CR LF into LF and shift every
        // offset after it.
        std::ifstream in(ZOWP_RES_FILE, std::ios::binary);
        m_raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that cannot be opened leaves m_raw empty, and parse gets no bytes. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(m_file.parse(std::as_bytes(std::span(m_raw.data(), m_raw.size()))));
    }
    // Declared before m_file and so destroyed after it: the bytes handed to parse outlive the
    // parsed file. Do not change m_raw after SetUp.
    std::vector<char> m_raw;
    zo::platform::ResFile m_file;
};

TEST_F(ResourceLayoutTest, EveryTemplateHasItsSizeFontAndKind) {
    for (const Layout& l : layouts()) {
        SCOPED_TRACE("template " + std::to_string(l.id));
        // Resource type 5 is RT_DIALOG, and the template's id is the resource's name.
        const auto t = zo::platform::parseDialogTemplate(m_file.find(5, l.id));
        // Fatal, because t is dereferenced below; the templates after this one are then not
        // checked in this run.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->cx, l.cx);
        EXPECT_EQ(t->cy, l.cy);
        EXPECT_EQ(utf8(t->fontName), utf8(l.font));
        EXPECT_EQ(t->fontSize, l.fontSize);
        EXPECT_EQ(utf8(t->caption), utf8(l.caption));
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, and has() asks for both, so a border
        // alone does not pass. DS_SETFONT says that the template carries the font checked above.
        EXPECT_TRUE(has(t->style, DS_SETFONT | WS_CAPTION | WS_SYSMENU)) << std::hex << t->style;
        if (l.child) {
            // DS_CONTROL lets the panel work as part of the window around it, so that Tab moves
            // through its controls too.
            EXPECT_TRUE(has(t->style, WS_CHILD | DS_CONTROL)) << "a panel: " << std::hex << t->style;
            EXPECT_TRUE(lacks(t->style, WS_POPUP)) << std::hex << t->style;
        } else {
            // WS_POPUP and WS_CHILD exclude each other, so each branch requires one and rejects
            // the other.
            EXPECT_TRUE(has(t->style, WS_POPUP)) << "a modal dialog: " << std::hex << t->style;
            EXPECT_TRUE(lacks(t->style, WS_CHILD)) << std::hex << t->style;
        }
    }
}

TEST_F(ResourceLayoutTest, EveryControlInTabOrderWithItsPlaceTextAndStyle) {
    for (const Layout& l : layouts()) {
        const auto t = zo::platform::parseDialogTemplate(m_file.find(5, l.id));
        ASSERT_TRUE(t.has_value()) << "template " << l.id;
        // The loop indexes both lists by the table's length, so a shorter template has to stop the
        // test here.
        ASSERT_EQ(t->items.size(), l.controls.size()) << "template " << l.id << ": number of controls";
        for (std::size_t i = 0; i < l.controls.size(); ++i) {
            const Control& want = l.controls[i];
            const zo::platform::DialogItem& got = t->items[i];
            // Names the control in every message: by its text if the id is the shared IDC_STATIC,
            // else by its id. The index counts from 0, so the post list's first label,
            // "投稿タイプ(&P):", is control 2, after the band and the caption.
            const std::string where = "template " + std::to_string(l.id) + " control " + std::to_string(i) + " (" +
                                      (want.id == IDC_STATIC ? utf8(want.text) : std::to_string(want.id)) + ")";
            EXPECT_EQ(static_cast<int>(got.id), want.id) << where;
            // Windows compares window class names without regard to case, so "BUTTON" and "Button"
            // are the same class.
            EXPECT_EQ(CString(got.className).CompareNoCase(CString(want.kind->className)), 0)
                << where << ": a " << utf8(got.className);
            EXPECT_EQ(utf8(got.text), utf8(want.text)) << where;
            EXPECT_EQ(got.x, want.x) << where;
            EXPECT_EQ(got.y, want.y) << where;
            EXPECT_EQ(got.cx, want.cx) << where;
            EXPECT_EQ(got.cy, want.cy) << where;
            // Receives the whole style, since several kinds also test general bits such as
            // WS_GROUP or WS_VSCROLL beside the type.
            EXPECT_TRUE(want.kind->styleFits(got.style)) << where << ": not a " << want.kind->name << " (style "
                                                         << std::hex << got.style << ")";
            // Holds for every row, also for the two controls that share one place, so neither may
            // be hidden in the script.
            EXPECT_TRUE(has(got.style, WS_CHILD | WS_VISIBLE)) << where;
        }
    }
}

}  // namespace

#endif  // ZOWP_RES_FILE
