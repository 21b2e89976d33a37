// Sorted insertion of the real controls, as a table of cases that runs on both
// backends: list views with LVS_SORTASCENDING and combo boxes with CBS_SORT.
#include "dialog_fixture.h"

namespace {

using Texts = std::vector<std::u16string>;

struct SortCase {
    const char* name;
    Texts inserted;  // in insertion order
    Texts expected;  // the control's order afterwards
    // Where Wine's controls are known to differ from the documented behaviour that
    // the headless backend follows (see docs/platform.md); empty when they agree.
    Texts underWine = {};
};

const Texts& expectedOrder(const SortCase& c) {
#if defined(ZO_BACKEND_WIN32)
    if (!c.underWine.empty()) return c.underWine;
#endif
    return c.expected;
}

std::string show(const std::vector<CString>& items) {
    std::string out;
    for (const auto& s : items) out += "[" + s.toUtf8() + "]";
    return out;
}
std::string show(const Texts& items) {
    std::string out;
    for (const auto& s : items) out += "[" + CString(s).toUtf8() + "]";
    return out;
}

// A list view scans its rows and inserts before the first row that compares greater
// or equal, case-sensitively (lower case before upper case at the first difference).
const SortCase kListCases[] = {
    {"ascending input", {u"a", u"b", u"c"}, {u"a", u"b", u"c"}},
    {"descending input", {u"c", u"b", u"a"}, {u"a", u"b", u"c"}},
    {"case: lower before upper", {u"B", u"b", u"A", u"a"}, {u"a", u"A", u"b", u"B"}},
    {"case is secondary to letters", {u"b", u"A", u"a", u"B"}, {u"a", u"A", u"b", u"B"}},
    {"digits before letters", {u"post", u"10", u"2"}, {u"10", u"2", u"post"}},
    {"prefix first", {u"post_area", u"post"}, {u"post", u"post_area"}},
    {"underscore before letters", {u"movieb", u"movie_a"}, {u"movie_a", u"movieb"}},
    {"identifier with star", {u"post*", u"post", u"page"}, {u"page", u"post", u"post*"}},
    {"Japanese by code point", {u"地域", u"映画", u"ジャンル"}, {u"ジャンル", u"地域", u"映画"}},
    {"hyphen ignored first", {u"coop", u"co-op", u"cop"}, {u"coop", u"co-op", u"cop"}},
    {"punctuation before digits", {u"1a", u"_a", u"!a"}, {u"!a", u"_a", u"1a"}},
    {"kana alike, then katakana first", {u"か", u"カ", u"あ", u"き"}, {u"あ", u"カ", u"か", u"き"}},
    {"full-width letters", {u"ｂ", u"a", u"ａ"}, {u"a", u"ａ", u"ｂ"}},
};

// A combo box finds the place by binary search without case; an equal entry is
// found and the new one goes before it.
const SortCase kComboCases[] = {
    {"ascending input", {u"a", u"b", u"c"}, {u"a", u"b", u"c"}},
    {"descending input", {u"c", u"b", u"a"}, {u"a", u"b", u"c"}},
    {"without case", {u"b", u"A", u"C"}, {u"A", u"b", u"C"}},
    {"an equal entry found in the middle", {u"post", u"Post", u"POST"}, {u"Post", u"POST", u"post"},
     {u"POST", u"Post", u"post"}},
    {"digits before letters", {u"post", u"10", u"2"}, {u"10", u"2", u"post"}},
    {"underscore before letters", {u"movieb", u"movie_a"}, {u"movie_a", u"movieb"}},
    {"labels with parentheses", {u"movie_genre(ジャンル)", u"movie_area(地域)"}, {u"movie_area(地域)", u"movie_genre(ジャンル)"}},
};

class SortingTest : public ProbeTest {};

TEST_F(SortingTest, ListViewWithSortAscending) {
    for (const SortCase& c : kListCases) {
        ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
        auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_POSTTYPE_LIST));
        for (const auto& t : c.inserted) list->InsertItem(list->GetItemCount(), t.c_str());
        EXPECT_EQ(show(zo::testing::items(dlg, IDC_POSTTYPE_LIST)), show(expectedOrder(c))) << c.name;
        TearDown();
    }
}

TEST_F(SortingTest, ListViewWithoutSortKeepsTheIndex) {
    ProbeDialog& dlg = open(IDD_ADD_TAXONOMY);
    auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_CATEGORY_LIST));
    EXPECT_EQ(list->InsertItem(0, u"c"), 0);
    EXPECT_EQ(list->InsertItem(0, u"a"), 0);
    EXPECT_EQ(list->InsertItem(1, u"b"), 1);
    EXPECT_EQ(list->InsertItem(99, u"z"), 3);
    EXPECT_EQ(show(zo::testing::items(dlg, IDC_CATEGORY_LIST)), show(Texts{u"a", u"b", u"c", u"z"}));
}

TEST_F(SortingTest, SortedListAnswersTheSortedIndex) {
    ProbeDialog& dlg = open(IDD_POSTTYPE_MANAGER);
    auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_POSTTYPE_LIST));
    EXPECT_EQ(list->InsertItem(0, u"m"), 0);
    EXPECT_EQ(list->InsertItem(0, u"z"), 1);
    EXPECT_EQ(list->InsertItem(5, u"a"), 0);
    EXPECT_EQ(list->InsertItem(0, u"m"), 1);  // before its equal
}

TEST_F(SortingTest, SwitchingSortOnLaterResortsNothing) {
    ProbeDialog& dlg = open(IDD_ADD_TAXONOMY);
    auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_CATEGORY_LIST));
    list->InsertItem(0, u"c");
    list->InsertItem(1, u"a");
    list->ModifyStyle(0, LVS_SORTASCENDING);
    EXPECT_EQ(show(zo::testing::items(dlg, IDC_CATEGORY_LIST)), show(Texts{u"c", u"a"}));
    list->InsertItem(0, u"b");  // scanned: "c" is the first row not less than "b"
    EXPECT_EQ(show(zo::testing::items(dlg, IDC_CATEGORY_LIST)), show(Texts{u"b", u"c", u"a"}));
}

TEST_F(SortingTest, ComboBoxWithSortAddsBySearch) {
    for (const SortCase& c : kComboCases) {
        ProbeDialog& dlg = open(IDD_ADD_FILTER_CATEGORY);
        auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_TAXONOMY_COMBO));
        for (const auto& t : c.inserted) combo->AddString(t.c_str());
        EXPECT_EQ(show(zo::testing::items(dlg, IDC_TAXONOMY_COMBO)), show(expectedOrder(c))) << c.name;
        TearDown();
    }
}

TEST_F(SortingTest, ComboBoxInsertStringNeverSorts) {
    ProbeDialog& dlg = open(IDD_ADD_FILTER_CATEGORY);
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_TAXONOMY_COMBO));
    EXPECT_EQ(combo->InsertString(0, u"c"), 0);
    EXPECT_EQ(combo->InsertString(-1, u"a"), 1);
    EXPECT_EQ(combo->InsertString(1, u"b"), 1);
    EXPECT_EQ(show(zo::testing::items(dlg, IDC_TAXONOMY_COMBO)), show(Texts{u"c", u"b", u"a"}));
    EXPECT_EQ(combo->InsertString(9, u"x"), CB_ERR);
}

TEST_F(SortingTest, UnsortedComboAddsAtTheEnd) {
    ProbeDialog& dlg = open(IDD_ADD_CATEGORY);
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CATEGORY_PARENT));
    for (const char16_t* t : {u"なし", u"Z", u"A", u"m"}) combo->AddString(t);
    EXPECT_EQ(show(zo::testing::items(dlg, IDC_CATEGORY_PARENT)), show(Texts{u"なし", u"Z", u"A", u"m"}));
}

}  // namespace
