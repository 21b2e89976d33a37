// zohost end to end: the program loads the plug-in module, reads a fixture site and
// writes previews and themes; the tests look for what the parts produce in them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

#include "zohost_runner.h"

namespace fs = std::filesystem;
using zohost_test::readFile;
using zohost_test::runZohost;

namespace {

const fs::path kFixtures = ZOHOST_FIXTURES;
const fs::path kSmallSite = kFixtures / "small-site";

std::string describe(const zohost_test::Run& run) { return "stdout:\n" + run.out + "\nstderr:\n" + run.err; }

// Fragments that must appear in text in this order.
void expectInOrder(const std::string& text, const std::vector<std::string>& fragments, const std::string& what) {
    std::size_t at = 0;
    for (const std::string& f : fragments) {
        const std::size_t found = text.find(f, at);
        ASSERT_NE(found, std::string::npos) << what << ": missing (or out of order) " << f << "\nin:\n" << text;
        at = found + f.size();
    }
}

class ZohostSmallSite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_out = zohost_test::scratchFolder("small-site");
        s_preview = runZohost({"preview", kSmallSite.string(), "--out", (s_out / "preview").string()});
        s_theme = runZohost({"theme", kSmallSite.string(), "--out", (s_out / "theme").string()});
    }
    static fs::path s_out;
    static zohost_test::Run s_preview, s_theme;
};
fs::path ZohostSmallSite::s_out;
zohost_test::Run ZohostSmallSite::s_preview, ZohostSmallSite::s_theme;

TEST_F(ZohostSmallSite, PreviewShowsEachPartByItsView) {
    ASSERT_EQ(s_preview.status, 0) << describe(s_preview);
    const std::string home = readFile(s_out / "preview/pages/index.html");
    // The post list lists the visible posts by date, ascending, linked to their pages;
    // the markup around the parts stays; no part element is left in the view, but
    // each view root has the part class and the part element's classes.
    expectInOrder(home,
                  {"<style>\n/* wp-post-list zo-part-1 */\n#zo-part-1 h3 { color: red; }", "</head>", "<p class=\"intro\">Intro &amp; welcome</p>",
                   "class=\"mur-viewtype-title mur-posttype-news zo-wp-post-list home-list\"",
                   "<a href=\"news/first.html\">First post</a>", "<a href=\"news/second.html\">Second post</a>",
                   "<a href=\"news/third.html\">Third post</a>", "class=\"widget-area zo-wp-widget-area\"", "ログイン",
                   "<p class=\"outro\">Outro</p>"},
                  "home preview");
    EXPECT_EQ(home.find("Hidden post"), std::string::npos) << home;
    EXPECT_EQ(home.find("data-zo-part"), std::string::npos) << home;
    EXPECT_EQ(home.find("<post-list"), std::string::npos) << home;

    // The entry page's content-area post list shows the concrete post with its body.
    const std::string entry = readFile(s_out / "preview/pages/news/first.html");
    expectInOrder(entry, {"class=\"mur-viewtype-full mur-posttype-news zo-wp-post-list\"", "First post", "first <em>body</em>", "Topic"},
                  "entry preview");

    const std::string index = readFile(s_out / "preview/index.html");
    expectInOrder(index, {"href=\"pages/index.html\"", "href=\"pages/news/first.html\""}, "index");
    EXPECT_TRUE(fs::exists(s_out / "preview/pages/images/first.svg")) << "the thumbnail is copied beside the pages";
}

TEST_F(ZohostSmallSite, ThemeHoldsEachPartsThemeCode) {
    ASSERT_EQ(s_theme.status, 0) << describe(s_theme);
    const std::string index = readFile(s_out / "theme/index.php");
    expectInOrder(index,
                  {"<p class=\"intro\">Intro &amp; welcome</p>", "mur-posttype-news",
                   "dynamic_sidebar( 'zo-wp-widget-area-' . md5( 'Side \\'quoted\\' \\\\ name' ) )",
                   "wp_loginout", "<p class=\"outro\">Outro</p>", "<?php wp_footer(); ?>"},
                  "index.php");
    EXPECT_NE(index.find("<?php wp_head(); ?>\n</head>"), std::string::npos) << index;
    // WordPress writes the title (title-tag support): the page's own would be a second.
    EXPECT_EQ(index.find("<title"), std::string::npos) << index;
    // Each root carries what it carries in the editor: the part class, the user's classes.
    expectInOrder(index,
                  {"class=\"mur-viewtype-title mur-posttype-news zo-wp-post-list home-list\"",
                   "class=\"widget-area zo-wp-widget-area\"", "class=\"wp-login zo-wp-login-button\""},
                  "index.php roots");

    const std::string functions = readFile(s_out / "theme/functions.php");
    expectInOrder(functions,
                  {"register_post_type( 'news'", "'label'       => 'News \\'n\\' views'", "register_taxonomy( 'topic', 'news'",
                   // A parent category becomes a term before its child.
                   "array( 'topic', 'O\\'Brien \\\\ top', '', 'it\\'s \\\\ top' )",
                   "array( 'topic', 'child', 'O\\'Brien \\\\ top', '' )", "register_sidebar",
                   "'name'          => 'Side \\'quoted\\' \\\\ name'",
                   "'id'            => 'zo-wp-widget-area-' . md5( 'Side \\'quoted\\' \\\\ name' )"},
                  "functions.php");
    EXPECT_EQ(functions.find("register_post_type( 'post'"), std::string::npos) << "built-in post types stay WordPress's";
    expectInOrder(readFile(s_out / "theme/style.css"),
                  {"/*", "Theme Name: Fixture Theme", "Version: 0.1", "*/", "#zo-part-1 h3 { color: red; }"}, "style.css");
    EXPECT_TRUE(fs::exists(s_out / "theme/news-first.php")) << "the entry page's template";
    EXPECT_FALSE(fs::exists(s_out / "theme/news-second.php")) << "a post without a page document has no template";
}

TEST_F(ZohostSmallSite, ThemePhpPassesLint) {
    ASSERT_EQ(s_theme.status, 0) << describe(s_theme);
    if (!zohost_test::hasPhp()) GTEST_SKIP() << "php is not installed";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(s_out / "theme")) {
        if (entry.path().extension() != ".php") continue;
        ++files;
        const std::string command = "php -l '" + entry.path().string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry.path() << ":\n" << readFile(entry.path());
    }
    EXPECT_GE(files, 3) << "index.php, functions.php and the entry template";
}

// The theme runs: functions.php registers what the templates use, and a template
// renders each part's code against WordPress stand-ins.
TEST_F(ZohostSmallSite, ThemeRunsAgainstWordPressStandIns) {
    ASSERT_EQ(s_theme.status, 0) << describe(s_theme);
    if (!zohost_test::hasPhp()) GTEST_SKIP() << "php is not installed";
    const fs::path here = fs::path(ZOWP_SOURCE_DIR) / "tests";
    const fs::path log = s_out / "render.json";
    const std::string command = "php '" + (here / "zohost/render_theme.php").string() + "' '" + (s_out / "theme").string() +
                                "' index.php '" + (here / "theme/wp_stubs.php").string() + "' '" +
                                (kFixtures / "wp-scenario.json").string() + "' >'" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(log);
    std::istringstream lines(readFile(log));
    std::string registeredLine, renderedLine;
    std::getline(lines, registeredLine);
    std::getline(lines, renderedLine);
    const auto registered = nlohmann::json::parse(registeredLine, nullptr, false);
    const auto rendered = nlohmann::json::parse(renderedLine, nullptr, false);
    ASSERT_FALSE(registered.is_discarded() || rendered.is_discarded()) << readFile(log);

    EXPECT_EQ(registered["sidebar_names"], nlohmann::json::array({"Side 'quoted' \\ name"}));
    ASSERT_EQ(registered["sidebars"].size(), 1u);
    EXPECT_EQ(rendered["sidebars"], registered["sidebars"]) << "the template asks for the id functions.php registers";
    EXPECT_EQ(registered["post_types"]["news"], "News 'n' views");
    EXPECT_EQ(registered["taxonomies"]["topic"], nlohmann::json::array({"news", "Topic", true}));
    // The child term is inserted under the term of its parent.
    // Names and descriptions reach WordPress as typed (slashed for its term functions).
    EXPECT_EQ(registered["terms"],
              nlohmann::json::parse(R"([["topic","O'Brien \\ top",0,"it's \\ top"],["topic","child",1,""]])"));
    ASSERT_EQ(rendered["queries"].size(), 1u) << renderedLine;
    EXPECT_EQ(rendered["queries"][0]["post_type"], "news");
    EXPECT_EQ(rendered["queries"][0]["order"], "ASC");
    expectInOrder(rendered["html"].get<std::string>(),
                  {"Intro &amp; welcome", "Rendered post", "widget-area", "Log in", "Outro"}, "rendered index.php");
}

TEST_F(ZohostSmallSite, PartsListsTemplatesIdsAndStyleTargets) {
    const auto run = runZohost({"parts", kSmallSite.string(), "home", "--json"});
    ASSERT_EQ(run.status, 0) << describe(run);
    expectInOrder(run.out,
                  {"\"id\": \"home\"", "\"template\": \"wp-post-list\"", "\"id\": \"zo-part-", "\"selector\": \"&.zo-wp-post-list",
                   "\"template\": \"wp-widget-area\"", "\"template\": \"wp-login-button\""},
                  "parts --json");

    // A page listed alone keeps the part ids it has in the preview and the theme.
    const std::string entry = readFile(s_out / "preview/pages/news/first.html");
    const std::size_t at = entry.find("id=\"zo-part-");
    ASSERT_NE(at, std::string::npos) << entry;
    const std::string id = entry.substr(at + 4, entry.find('"', at + 4) - (at + 4));
    const auto alone = runZohost({"parts", kSmallSite.string(), "news\\first.html"});
    ASSERT_EQ(alone.status, 0) << describe(alone);
    EXPECT_NE(alone.out.find("wp-post-list " + id + "\n"), std::string::npos) << id << "\n" << alone.out;
}

// A part's id is the same in every command and in both builds: the parts in page
// and document order, whatever child parts (the post lists' entries) came and went
// before them. Every id that `parts` lists is one that `properties` finds.
TEST(ZohostPartIds, EveryCommandKnowsEachPartByTheIdPartsLists) {
    const fs::path site = kFixtures / "part-ids";
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
        {"home", {"zo-part-1", "zo-part-2", "zo-part-3"}}, {"about", {"zo-part-4", "zo-part-5"}}};
    const auto listed = runZohost({"parts", site.string(), "--json"});
    ASSERT_EQ(listed.status, 0) << describe(listed);
    std::vector<std::pair<std::string, std::vector<std::string>>> ids;
    for (const auto& page : nlohmann::json::parse(listed.out)) {
        ids.push_back({page["id"], {}});
        for (const auto& part : page["parts"]) ids.back().second.push_back(part["id"]);
    }
    ASSERT_EQ(ids, expected) << listed.out;

    const fs::path out = zohost_test::scratchFolder("part-ids");
    ASSERT_EQ(runZohost({"preview", site.string(), "--out", (out / "preview").string()}).status, 0);
    ASSERT_EQ(runZohost({"theme", site.string(), "--out", (out / "theme").string()}).status, 0);
    for (const auto& [page, partIds] : expected) {
        const std::string html = page == "home" ? "index" : page;
        const std::string view = readFile(out / "preview/pages" / (html + ".html"));
        const std::string code = readFile(out / "theme" / (html + ".php"));
        for (const std::string& id : partIds) {
            EXPECT_NE(view.find("id=\"" + id + "\""), std::string::npos) << page << " preview: " << id;
            EXPECT_NE(code.find(id), std::string::npos) << page << " theme: " << id;
            const auto alone = runZohost({"parts", site.string(), page});
            EXPECT_NE(alone.out.find(" " + id + "\n"), std::string::npos) << page << " alone: " << id << "\n" << alone.out;
            const auto opened = runZohost({"properties", site.string(), page, id, "--do", "menu:0"});
            EXPECT_EQ(opened.status, 0) << page << " " << id << "\n" << describe(opened);
            EXPECT_NE(opened.out.find("nothing changed"), std::string::npos) << describe(opened);
        }
    }
}

// Every image a preview page shows is a copy inside the preview, referred to from
// where the page is: the product's sample thumbnail of a WordPress site's sample
// entries, and posts' thumbnails on pages in subfolders. The folder can be moved
// (or opened on another machine).
TEST(ZohostPreviewImages, EveryImageIsACopyInThePreviewFoundFromItsPage) {
    const struct {
        const char* site;
        std::vector<const char*> pages;
    } cases[] = {
        {"wp-thumbnails", {"index.html"}},
        {"nested-thumbnails", {"index.html", "sub/deep/page.html"}},
    };
    for (const auto& c : cases) {
        const fs::path out = zohost_test::scratchFolder(std::string("images-") + c.site);
        const auto run = runZohost({"preview", (kFixtures / c.site).string(), "--out", (out / "a").string()});
        ASSERT_EQ(run.status, 0) << c.site << "\n" << describe(run);
        fs::rename(out / "a", out / "moved");
        for (const char* name : c.pages) {
            const fs::path page = out / "moved/pages" / name;
            const std::string html = readFile(page);
            int images = 0;
            for (std::size_t at = html.find("<img "); at != std::string::npos; at = html.find("<img ", at + 1)) {
                const std::size_t src = html.find("src=\"", at) + 5;
                const std::string file = html.substr(src, html.find('"', src) - src);
                ++images;
                EXPECT_TRUE(fs::path(file).is_relative() && file.find('\\') == std::string::npos &&
                            file.find(':') == std::string::npos)
                    << c.site << " " << name << ": " << file;
                EXPECT_TRUE(fs::is_regular_file(page.parent_path() / file)) << c.site << " " << name << ": " << file;
            }
            EXPECT_GT(images, 0) << c.site << " " << name << "\n" << html;
        }
    }
}

// The theme registers each widget area by the name its part asks for, with the id
// made of it: an empty name element is the empty name, no name element the part's
// default name.
TEST(ZohostWidgetAreaNames, ThemeRegistersTheNamesThePartsAskFor) {
    const fs::path out = zohost_test::scratchFolder("widget-names");
    const auto run = runZohost({"theme", (kFixtures / "widget-names").string(), "--out", (out / "theme").string()});
    ASSERT_EQ(run.status, 0) << describe(run);
    const std::vector<std::string> names{"", "ウィジェットエリア", "Side"};
    std::vector<std::string> registered, asked;
    for (const std::string& n : names) {
        registered.push_back("'name'          => '" + n + "'");
        registered.push_back("'id'            => 'zo-wp-widget-area-' . md5( '" + n + "' )");
        asked.push_back("dynamic_sidebar( 'zo-wp-widget-area-' . md5( '" + n + "' ) )");
    }
    const std::string functions = readFile(out / "theme/functions.php");
    expectInOrder(functions, registered, "functions.php");
    EXPECT_EQ(functions.find("register_sidebar", functions.find(registered.back())), std::string::npos)
        << "one register_sidebar per name:\n" << functions;
    asked.push_back(asked.front());
    expectInOrder(readFile(out / "theme/index.php"), asked, "index.php");
}

TEST(ZohostBrokenPage, ErrorViewStandsInAndTheRestOfThePageIsWritten) {
    const fs::path site = kFixtures / "broken-page";
    const fs::path out = zohost_test::scratchFolder("broken-page");
    const auto run = runZohost({"preview", site.string(), "--out", out.string()});
    EXPECT_EQ(run.status, 3) << describe(run);
    const std::string where = "broken.xhtml line " + std::to_string(zohost_test::lineOf(site / "broken.xhtml", "<post-list"));
    expectInOrder(run.out, {"page broken", "error: [No post-type attribute]", where,
                            "part \"wp-post-list\"", "shows the error view",
                            "part \"no-such-part\"", "no part template"},
                  "report");
    const std::string page = readFile(out / "pages/broken.html");
    expectInOrder(page, {"before the parts", "zo-error-view", "zohost-missing-part", "after the parts"}, "broken page");
    EXPECT_NE(readFile(out / "index.html").find("[No post-type attribute]"), std::string::npos);
}

// A site folder that cannot be read: one message with the file, the line where the
// parser gives one, and what is wrong; nothing is written.
struct MalformedCase {
    const char* name;
    const char* manifest;            // site.json
    const char* page;                // page.xhtml ("" for none)
    const char* file;                // the file the message names
    int line;                        // its line, 0 when the message gives none
    const char* what;
};

const char* const kGoodPage = "<html><body><p>ok</p></body></html>";
const char* const kOnePage = R"({ "pages": [ { "html": "index.html", "file": "page.xhtml" } ] })";

const MalformedCase kMalformed[] = {
    {"json syntax", "{\n  \"wordpress\": true,\n  \"pages\": [ }\n", kGoodPage, "site.json", 3, "not valid JSON"},
    {"xhtml mismatch", kOnePage, "<html>\n<body>\n<p>open\n</body>\n</html>", "page.xhtml", 4, "invalid closing tag name"},
    {"missing page file", kOnePage, "", "page.xhtml", 0, "does not exist"},
    {"unknown member", R"({ "wordpres": true })", kGoodPage, "site.json", 0, "unknown member \"wordpres\""},
    {"unknown post type", R"({ "pages": [ { "kind": "list", "post-type": "nope", "html": "a.html" } ] })", kGoodPage,
     "site.json", 0, "pages[0].post-type names no post type: nope"},
    {"bad date", R"({ "post-types": [ { "id": "n" } ], "pages": [ { "kind": "list", "post-type": "n", "html": "l.html" },
       { "kind": "post", "post-type": "n", "html": "p.html", "date": "2026-02-30" } ] })",
     kGoodPage, "site.json", 0, "pages[1].date is not a date"},
    {"post without list page", R"({ "post-types": [ { "id": "n" } ],
       "pages": [ { "kind": "post", "post-type": "n", "html": "p.html" } ] })",
     kGoodPage, "site.json", 0, "has no list page"},
    {"path out of the site", R"({ "pages": [ { "html": "../x.html" } ] })", kGoodPage, "site.json", 0,
     "must be a relative path inside the site"},
    {"bad content fragment", R"({ "post-types": [ { "id": "n" } ], "pages": [ { "kind": "list", "post-type": "n", "html": "l.html" },
       { "kind": "post", "post-type": "n", "html": "p.html", "content": "<p>a<b>b</p>" } ] })",
     kGoodPage, "site.json (pages[1].content)", 1, "not well-formed XHTML"},
};

TEST(ZohostMalformedSite, NamesFileLineAndFaultAndWritesNothing) {
    for (const MalformedCase& c : kMalformed) {
        const fs::path site = zohost_test::scratchFolder(std::string("malformed/") + c.name);
        zohost_test::writeFile(site / "site.json", c.manifest);
        if (*c.page) zohost_test::writeFile(site / "page.xhtml", c.page);
        const fs::path out = site.parent_path() / (std::string(c.name) + "-theme");
        const auto run = runZohost({"theme", site.string(), "--out", out.string()});
        EXPECT_EQ(run.status, 1) << c.name << "\n" << describe(run);
        std::string expected = (site / c.file).string();
        if (c.line > 0) expected += ":" + std::to_string(c.line);
        expected += ": ";
        EXPECT_NE(run.err.find(expected), std::string::npos) << c.name << ": expected " << expected << "\n" << describe(run);
        EXPECT_NE(run.err.find(c.what), std::string::npos) << c.name << ": expected " << c.what << "\n" << describe(run);
        EXPECT_FALSE(fs::exists(out)) << c.name << ": a theme folder was written";
    }
}

// Arguments reach the host as UTF-8 (the Windows build reads its wide command line).
TEST(ZohostOutput, WritesIntoAFolderWithAJapaneseName) {
    const fs::path out = zohost_test::scratchFolder("japanese") / fs::path(u8"出力");
    const std::u8string name = out.u8string();
    const auto run = runZohost({"theme", kSmallSite.string(), "--out", std::string(name.begin(), name.end())});
    EXPECT_EQ(run.status, 0) << describe(run);
    EXPECT_TRUE(fs::exists(out / "style.css")) << describe(run);
}

TEST(ZohostOutput, RefusesToReplaceAFolderItDidNotWrite) {
    const fs::path out = zohost_test::scratchFolder("foreign");
    zohost_test::writeFile(out / "keep.txt", "mine");
    const auto run = runZohost({"theme", kSmallSite.string(), "--out", out.string()});
    EXPECT_EQ(run.status, 1) << describe(run);
    EXPECT_EQ(readFile(out / "keep.txt"), "mine");
    EXPECT_FALSE(fs::exists(out / "style.css"));
}

}  // namespace
