// The reference host's properties command on a copy of a small site (fixtures/
// panel-site: a list of news filtered by 東京, a list with a filter of a taxonomy
// news does not have, a widget area): the panels driven as a user would, the page
// file afterwards holding the settings the panel stored and still readable.
#ifdef ZOWP_HAS_ZOHOST

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "zohost/zohost_runner.h"

namespace fs = std::filesystem;
using zohost_test::readFile;
using zohost_test::runZohost;

namespace {

std::string describe(const zohost_test::Run& run) { return "stdout:\n" + run.out + "\nstderr:\n" + run.err; }

class ZohostProperties : public ::testing::Test {
protected:
    void SetUp() override {
        site = zohost_test::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::copy(fs::path(ZOWP_PANEL_SITE), site, fs::copy_options::recursive);
        original = readFile(site / "index.xhtml");
    }
    zohost_test::Run properties(const std::string& part, const std::vector<std::string>& actions) {
        std::vector<std::string> args = {"properties", site.string(), "home", part};
        for (const std::string& a : actions) {
            args.push_back("--do");
            args.push_back(a);
        }
        return runZohost(args);
    }
    fs::path site;
    std::string original;
};

TEST_F(ZohostProperties, ThePageHoldsTheSettingsThePanelStored) {
    // Title, view type "タイトル", comment counts descending, 7000 posts, paging on,
    // and the filter row deleted through the menu.
    const auto run = properties("zo-part-1", {"type:26103:新しい一覧", "pick:26104:5", "pick:26111:3", "click:26113",
                                              "type:26109:7000", "click:26114", "menu:26003", "click:26106"});
    ASSERT_EQ(run.status, 0) << describe(run);
    EXPECT_NE(run.out.find("wrote index.xhtml"), std::string::npos) << describe(run);
    const std::string page = readFile(site / "index.xhtml");
    EXPECT_NE(page.find("<post-list post-type=\"news\" view-type=\"title\" title=\"新しい一覧\" posts-per-page=\"7000\" "
                        "orderby=\"comment_count\" order=\"DESC\" pagenation=\"1\"></post-list>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("title=\"他の分類\" category-name=\"日記;category\""), std::string::npos)
        << "the other list keeps its settings";
    EXPECT_NE(page.find("<meta charset=\"utf-8\"/>"), std::string::npos) << "still XHTML";

    // The host reads the page it wrote.
    const auto parts = runZohost({"parts", site.string(), "home"});
    ASSERT_EQ(parts.status, 0) << describe(parts);
    EXPECT_NE(parts.out.find("wp-post-list zo-part-1\n"), std::string::npos) << describe(parts);
}

TEST_F(ZohostProperties, ARefusedWriteLeavesThePageAsItWas) {
    const auto run = properties("2", {"type:26103:x"});
    ASSERT_EQ(run.status, 0) << describe(run);
    EXPECT_NE(run.out.find("message: 指定された投稿タイプでは使用できない分類が設定されています。"), std::string::npos)
        << describe(run);
    EXPECT_NE(run.out.find("nothing changed"), std::string::npos) << describe(run);
    EXPECT_EQ(readFile(site / "index.xhtml"), original);
}

TEST_F(ZohostProperties, UnknownPartsAndImpossibleActions) {
    const auto noPart = properties("zo-part-9", {"type:26103:x"});
    EXPECT_EQ(noPart.status, 1) << describe(noPart);
    EXPECT_NE(noPart.err.find("no part zo-part-9"), std::string::npos) << describe(noPart);

    const auto noControl = properties("1", {"type:26103:x", "type:26999:x"});
    EXPECT_EQ(noControl.status, 1) << describe(noControl);
    EXPECT_NE(noControl.err.find("cannot be done"), std::string::npos) << describe(noControl);
    EXPECT_EQ(readFile(site / "index.xhtml"), original) << "nothing is written after a failed action";
}

TEST_F(ZohostProperties, TheWidgetAreaNameThroughTheSameCommand) {
    const auto run = properties("3", {"type:26143:フッター"});
    ASSERT_EQ(run.status, 0) << describe(run);
    EXPECT_NE(readFile(site / "index.xhtml").find("<name>フッター</name>"), std::string::npos);
}

}  // namespace

#endif  // ZOWP_HAS_ZOHOST
