// Site folders made by someone who wants zohost to read or write outside them, run
// code in the theme, or get garbage through: each is refused (or defused) with the
// status and message it should give, and nothing is written outside the site and the
// output folder, nor left half-done in them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "zohost_runner.h"

namespace fs = std::filesystem;
using zohost_test::readFile;
using zohost_test::runZohost;
using zohost_test::writeFile;

namespace {

// Lays out small site folders, runs zohost on each and checks the exit status, the printed
// messages and the files left behind. Each row of kCases joins a builder to a command line and its
// expected results, and the one test at the end walks the table. The site and outside folders are
// recorded after the builder has run and compared after the program has, so a builder must finish
// its writing before it returns. This list page comes first in the sites made by newsSite, so a
// row's own pages count from pages[1].
const char* const kListPage = R"({ "kind": "list", "post-type": "news", "html": "news.html" })";
const char* const kPostList = R"(<html><body><div data-zo-part="wp-post-list"><post-list post-type="news" view-type="simple" title="t" %s/></div></body></html>)";

// Both arguments are pasted between the brackets as they are: an empty string gives an empty
// array, and a caller with several entries writes the commas itself.
std::string siteJson(const std::string& postTypes, const std::string& pages) {
    return "{ \"wordpress\": true, \"post-types\": [ " + postTypes + " ],\n \"pages\": [ " + pages + " ] }\n";
}
std::string newsSite(const std::string& pages) { return siteJson(R"({ "id": "news" })", std::string(kListPage) + ", " + pages); }
// The extra text lands inside the page's object after its last member, so it must begin with a
// comma, as in the theme-file row.
std::string onePage(const std::string& extra = "") {
    return newsSite(R"({ "html": "index.html", "file": "page.xhtml")" + extra + " }");
}
std::string postListPage(const std::string& attributes) {
    std::string page = kPostList;
    // Replaces the two characters of %s; an empty string just leaves the tag without further
    // attributes.
    page.replace(page.find("%s"), 2, attributes);
    return page;
}

// A link, or false when the system gives none (Windows without the right).
bool link(const fs::path& target, const fs::path& at) {
    // With an error code a refused link becomes the answer false, and the row is skipped instead
    // of the test ending in an exception.
    std::error_code ec;
    // Windows has separate links for folders and files, and the kind is read from the target, so
    // the target must exist before the link is made.
    if (fs::is_directory(target)) fs::create_directory_symlink(target, at, ec);
    else fs::create_symlink(target, at, ec);
    return !ec;
}

// Three neighbours in one scratch folder. The test creates site and outside but not out, so
// whether out exists afterwards tells if the program made it.
struct Folders {
    fs::path site, outside, out;
};

// One row of the table. The builder is a plain function pointer, so its lambda can capture nothing
// and gets its paths through Folders.
struct HostileCase {
    const char* name;
    // Lays out the site folder (and what lies outside it); false when this system
    // cannot make what the case needs.
    bool (*build)(const Folders&);
    // SITE and OUT are replaced only where they are a whole argument, not inside a longer one.
    std::vector<std::string> command;  // after "zohost"; SITE and OUT stand for the folders
    int status;
    // Each text must occur somewhere in standard output and standard error joined; their order is
    // not checked.
    std::vector<std::string> messages;  // in what the program printed
    // Searched for in all files of the output folder; empty turns the check off.
    const char* forbidden = "";         // text no file written may hold
    // Relative to the output folder; empty turns the check off.
    const char* written = "";           // a file the output must hold
    // The theme's index.php, run by php with the page's text as plain output (the
    // command functions disabled: were the text code, the run would fail).
    bool runAsPhp = false;
};

// The rows of kCases copy these lists when the program starts, in order of definition, so both
// must stay above the table.
const std::vector<std::string> kTheme = {"theme", "SITE", "--out", "OUT"};
const std::vector<std::string> kPreview = {"preview", "SITE", "--out", "OUT"};

// The fields after the messages are given by position, which is why rows that set runAsPhp pass an
// empty written first. A row's index names its scratch folder.
const HostileCase kCases[] = {
    {"thumbnail links out",
     [](const Folders& f) {
         writeFile(f.site / "site.json",
                   newsSite(R"({ "kind": "post", "post-type": "news", "html": "p.html", "thumbnail": "images/t.svg" })"));
         writeFile(f.outside / "secret.txt", "secret");
         // The folder must exist before a link can be made inside it.
         fs::create_directories(f.site / "images");
         return link(f.outside / "secret.txt", f.site / "images/t.svg");
     },
     kPreview, 1, {"images/t.svg: leads out of the site folder"}},
    {"site.json links out",
     [](const Folders& f) {
         writeFile(f.outside / "site.json", siteJson("", ""));
         return link(f.outside / "site.json", f.site / "site.json");
     },
     kTheme, 1, {"site.json: leads out of the site folder"}},
    {"page through a linked folder",
     [](const Folders& f) {
         // Here the link is the folder, while p.xhtml behind it is an ordinary file, so looking at
         // the last name of the path alone would not notice it.
         writeFile(f.site / "site.json", newsSite(R"({ "html": "index.html", "file": "pages/p.xhtml" })"));
         writeFile(f.outside / "pages/p.xhtml", "<html><body>outside</body></html>");
         return link(f.outside / "pages", f.site / "pages");
     },
     kTheme, 1, {"pages/p.xhtml: leads out of the site folder"}},
    {"page written back through a link",
     [](const Folders& f) {
         writeFile(f.site / "site.json", onePage());
         // The outside page holds a post list, and the row runs the properties command with an
         // action. A write through the link would change this file and show in the comparison of
         // the outside folder.
         writeFile(f.outside / "page.xhtml", postListPage(""));
         return link(f.outside / "page.xhtml", f.site / "page.xhtml");
     },
     {"properties", "SITE", "index.html", "1", "--do", "click:1"}, 1, {"page.xhtml: leads out of the site folder"}},
    {"post type identifier with quotes",
     [](const Folders& f) {
         // Pasted between single quotes in PHP, this value would become 'n'.system('id').'', a
         // call instead of a string.
         writeFile(f.site / "site.json", siteJson(R"({ "id": "n'.system('id').'" })", ""));
         return true;
     },
     kTheme, 1, {"post-types[0].id is no identifier: \"n'.system('id').'\""}},
    {"category key with quotes",
     [](const Folders& f) {
         // This one would close both the string and the call around it, then start a second call.
         writeFile(f.site / "site.json", siteJson(R"({ "id": "news", "category-key": "c');system('id" })", ""));
         return true;
     },
     kTheme, 1, {"post-types[0].category-key is no identifier"}},
    {"taxonomy identifier with quotes",
     [](const Folders& f) {
         // Written out by hand because siteJson has no place for taxonomies.
         writeFile(f.site / "site.json", R"({ "post-types": [ { "id": "news" } ],
             "taxonomies": [ { "id": "t'.x.'", "post-type": "news" } ] })");
         return true;
     },
     kTheme, 1, {"taxonomies[0].id is no identifier"}},
    {"<? split by CDATA in a script",
     [](const Folders& f) {
         writeFile(f.site / "site.json", onePage());
         // Neither piece holds the opening tag: the first is an escaped less-than sign, the second
         // starts at the question mark. Joined by the XML parser they read as one, so checking the
         // pieces separately would miss it.
         writeFile(f.site / "page.xhtml",
                   "<html><head><script>&lt;<![CDATA[?php system('id'); ?>]]></script></head><body/></html>");
         return true;
     },
     kTheme, 0, {"theme written"}, "<?php system", "", true},
    {"<? split by a comment in a style",
     [](const Folders& f) {
         writeFile(f.site / "site.json", onePage());
         // The same join with a comment between the pieces: once the comment is dropped, the
         // less-than sign meets the question mark.
         writeFile(f.site / "page.xhtml", "<html><head><style>&lt;<!-- x -->?php system('id'); ?></style></head><body/></html>");
         return true;
     },
     kTheme, 0, {"theme written"}, "<?php system", "", true},
    {"Shift_JIS page",
     [](const Folders& f) {
         writeFile(f.site / "site.json", onePage());
         writeFile(f.site / "page.xhtml", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<html><body>\x82\xa0</body></html>");
         return true;
     },
     kTheme, 1, {"page.xhtml:1: declares the encoding Shift_JIS", "save the page as UTF-8"}},
    {"ill-formed UTF-8",
     [](const Folders& f) {
         writeFile(f.site / "site.json", onePage());
         writeFile(f.site / "page.xhtml", "<html>\n<body>\n<p>\xC3\x28</p></body></html>");
         return true;
     },
     kTheme, 1, {"page.xhtml:3: is not UTF-8 (byte 0xC3", "save the page as UTF-8"}},
    {"html names that differ by case",
     [](const Folders& f) {
         // With the list page at index 0 these are pages 1 and 2, and the later one is reported. A
         // file system that ignores case would give both the same file.
         writeFile(f.site / "site.json", newsSite(R"({ "html": "e1.html" }, { "html": "E1.html" })"));
         return true;
     },
     kPreview, 1, {"pages[2].html differs from e1.html only by case: E1.html"}},
    {"theme file that differs from index.php by case",
     [](const Folders& f) {
         writeFile(f.site / "site.json", onePage(R"(, "theme-file": "Index.php")"));
         writeFile(f.site / "page.xhtml", "<html><body/></html>");
         return true;
     },
     kTheme, 1, {"both give the theme file index.php / Index.php"}},
    {"Japanese html name",
     [](const Folders& f) {
         // The slash and the space each become a hyphen and the character U+6625 becomes u6625, so
         // events/春 1.html gives events-u6625-1.php.
         writeFile(f.site / "site.json", newsSite(R"({ "html": "events/春 1.html", "file": "page.xhtml" })"));
         writeFile(f.site / "page.xhtml", "<html><body/></html>");
         return true;
     },
     kTheme, 0, {"template events-u6625-1.php"}, "", "events-u6625-1.php"},
    {"NUL in a name",
     [](const Folders& f) {
         // In a raw string the escape reaches the file as six characters, so the NUL appears only
         // once the JSON is parsed.
         writeFile(f.site / "site.json", newsSite(R"({ "html": "a\u0000.html" })"));
         return true;
     },
     kTheme, 1, {"pages[1].html must be a relative path inside the site, without control characters"}},
    {"FIFO as page document",
     [](const Folders& f) {
         writeFile(f.site / "site.json", onePage());
#if defined(_WIN32)
         // Windows has no mkfifo, so the row is skipped there.
         return false;
#else
         // Opening a pipe for reading waits for a writer, so the kind of file must be checked
         // before it is opened, or the run would hang.
         return mkfifo((f.site / "page.xhtml").c_str(), 0600) == 0;
#endif
     },
     kTheme, 1, {"page.xhtml: is a pipe (FIFO), not a file"}},
    {"folder as site.json",
     [](const Folders& f) { return fs::create_directories(f.site / "site.json"); },
     kTheme, 1, {"site.json: is a folder, not a file"}},
    {"duplicate key",
     [](const Folders& f) {
         writeFile(f.site / "site.json", "{\n  \"name\": \"a\",\n  \"name\": \"b\"\n}\n");
         return true;
     },
     kTheme, 1, {"site.json:3: the member \"name\" is given twice"}},
    {"duplicate key written with an escape, in a nested object",
     [](const Folders& f) {
         writeFile(f.site / "site.json", "{\n  \"theme\": {\"name\": \"a\",\n  \"n\\u0061me\": \"b\"}\n}\n");
         return true;
     },
     kTheme, 1, {"site.json:3: the member \"name\" is given twice"}},
    {"duplicate key after many others in one object",
     [](const Folders& f) {
         std::string members;
         for (int i = 0; i < 40; ++i) members += "\"k" + std::to_string(i) + "\": 1,\n";
         writeFile(f.site / "site.json", "{\"taxonomies\": [{}, {\n" + members + "\"k7\": 2}]}\n");
         return true;
     },
     kTheme, 1, {"site.json:42: the member \"k7\" is given twice"}},
    {"post list of an unknown post type",
     [](const Folders& f) {
         writeFile(f.site / "site.json", onePage());
         std::string page = postListPage("");
         // Six characters with the quotes; the first match is the post-type attribute. Status 3
         // reports the failed conversion, yet the output folder is still expected.
         page.replace(page.find("\"news\""), 6, "\"nope\"");
         writeFile(f.site / "page.xhtml", page);
         return true;
     },
     kTheme, 3, {"post-type \"nope\" names no post type", "page.xhtml line 1", "could not be converted"}},
    {"post list settings WordPress does not know",
     [](const Folders& f) {
         writeFile(f.site / "site.json", onePage());
         // All four settings are reported, but the expected status stays 0: they are warnings and
         // the theme is still made.
         writeFile(f.site / "page.xhtml", postListPage(R"(orderby="bogus" order="UP" posts-per-page="-3" colour="red")"));
         return true;
     },
     kTheme, 0,
     {"attribute \"orderby\" is \"bogus\"", "attribute \"order\" is \"UP\"", "attribute \"posts-per-page\" is \"-3\"",
      "attribute \"colour\" is not a setting"}},
};

// Every file below folder with its content.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // A folder that does not exist sets the error and gives an empty map, which the output folder
    // of a refused site relies on.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Looks at the link itself, not at its target, so a link replaced by a file counts as a
        // change.
        const fs::file_status status = it->symlink_status(ec);
        // Folders and pipes are noted as "(other)" without being opened, so a new empty folder is
        // noticed as well and a pipe cannot block the test.
        files[fs::relative(it->path(), folder).generic_string()] =
            fs::is_regular_file(status) ? readFile(it->path()) : fs::is_symlink(status) ? "(link)" : "(other)";
    }
    return files;
}

}  // namespace

TEST(ZohostHostileSite, IsRefusedOrDefusedAndNothingIsWrittenOutside) {
    for (const HostileCase& c : kCases) {
        // The distance from the start of the table is the row's index, which gives each row its
        // own folder.
        const fs::path scratch = zohost_test::scratchFolder(std::string("hostile-") + std::to_string(&c - kCases));
        const Folders f{scratch / "site", scratch / "outside", scratch / "out"};
        fs::create_directories(f.site);
        fs::create_directories(f.outside);
        if (!c.build(f)) {
            // Only printed: a row that cannot be built does not fail the test.
            std::printf("  (%s: not possible on this system)\n", c.name);
            continue;
        }
        // Recorded after the build, so the row's own files and links are part of what must stay
        // the same.
        const auto outsideBefore = contents(f.outside);
        const auto siteBefore = contents(f.site);
        std::vector<std::string> args = c.command;
        for (std::string& a : args) a = a == "SITE" ? f.site.string() : a == "OUT" ? f.out.string() : a;
        const auto run = runZohost(args);
        const std::string printed = run.out + run.err;
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << printed;
        for (const std::string& m : c.messages)
            EXPECT_NE(printed.find(m), std::string::npos) << c.name << ": expected " << m << "\n" << printed;
        EXPECT_EQ(contents(f.outside), outsideBefore) << c.name << ": written outside";
        EXPECT_EQ(contents(f.site), siteBefore) << c.name << ": the site changed";
        // Nothing but the three folders: no staging or aside file left behind.
        for (const auto& entry : fs::directory_iterator(scratch))
            EXPECT_TRUE(entry.path() == f.site || entry.path() == f.outside || entry.path() == f.out)
                << c.name << ": left " << entry.path();
        // Status 1 must leave no output folder at all, while 0 and 3 must leave one.
        EXPECT_EQ(fs::exists(f.out), c.status != 1) << c.name << ": output folder";
        if (*c.written) {
            EXPECT_TRUE(fs::is_regular_file(f.out / c.written)) << c.name << ": no " << c.written;
        }
        if (c.runAsPhp && zohost_test::hasPhp()) {
            // Lies in the output folder, but is written only after the check for stray entries
            // above.
            const fs::path shown = scratch / "out/php-output.txt";
            // The two empty functions stand in for WordPress, which is not loaded here. The single
            // quotes keep the shell from expanding $argv, which names index.php.
            const std::string command =
                "php -n -d disable_functions=system,exec,shell_exec,passthru,popen,proc_open -r "
                "'function wp_head() {} function wp_footer() {} include $argv[1];' '" +
                (f.out / "index.php").string() + "' >'" + shown.string() + "' 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << c.name << ": php\n" << readFile(shown);
            // Searched without the less-than sign, so the text is found whether the page shows
            // that sign plain or escaped.
            EXPECT_NE(readFile(shown).find("?php system('id'); ?>"), std::string::npos) << c.name << "\n" << readFile(shown);
            // Removed so that the loop below reads only what zohost wrote.
            fs::remove(shown);
        }
        // Goes through the whole output, so the forbidden text is also found outside index.php.
        for (const auto& [name, text] : contents(f.out))
            EXPECT_TRUE(!*c.forbidden || text.find(c.forbidden) == std::string::npos) << c.name << ": " << name;
    }
}
