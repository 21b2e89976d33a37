// The reader's checks across pages: no two pages share an id or an HTML file (an id
// may not be another page's file either), and no two output names differ only by case.
#include <gtest/gtest.h>

#include <string>

#include "host/ZoEngineer.h"
#include "site/site_error.h"
#include "site/site_reader.h"
#include "zohost_runner.h"

namespace fs = std::filesystem;

namespace {

// Writes a small manifest for each table entry, reads it, and checks that the reading succeeds or
// stops with the expected message. The whole table runs once for each of the two reading modes, so
// both must give the same verdicts. A list page stands first in every manifest, which makes an
// entry's own pages pages[1] and pages[2]; the expected messages count on this.
struct NamesCase {
    const char* name;
    const char* pages;  // after the list page l.html of post type n
    const char* fault;  // "" when the site reads
};

// In the backslash entry the JSON text d\\a.html decodes to d\a.html and is reported as d/a.html,
// so it clashes with the first page's file. The last entry marks the limit of the rule: two posts
// may share a thumbnail.
const NamesCase kCases[] = {
    {"distinct ids and files", R"({ "id": "a", "html": "a.html" }, { "id": "b", "html": "b.html" })", ""},
    {"one file twice", R"({ "html": "a.html" }, { "html": "a.html" })", "pages[2].html names a page twice: a.html"},
    {"one id twice", R"({ "id": "x", "html": "a.html" }, { "id": "x", "html": "b.html" })",
     "pages[2].html names a page twice: x"},
    {"an id that is another page's file", R"({ "id": "x", "html": "a.html" }, { "id": "a.html", "html": "b.html" })",
     "pages[2].html names a page twice: a.html"},
    {"a file that is another page's id", R"({ "id": "b.html", "html": "a.html" }, { "html": "b.html" })",
     "pages[2].html names a page twice: b.html"},
    {"a file written with a backslash", R"({ "html": "d/a.html" }, { "html": "d\\a.html" })",
     "pages[2].html names a page twice: d/a.html"},
    {"files that differ by case", R"({ "html": "e1.html" }, { "html": "E1.html" })",
     "pages[2].html differs from e1.html only by case: E1.html"},
    {"a thumbnail that differs from a file by case",
     R"({ "html": "e1.html" }, { "kind": "post", "post-type": "n", "html": "p.html", "thumbnail": "E1.HTML" })",
     "pages[2].thumbnail differs from e1.html only by case: E1.HTML"},
    {"one thumbnail for two posts",
     R"({ "kind": "post", "post-type": "n", "html": "p.html", "thumbnail": "i.png" },
        { "kind": "post", "post-type": "n", "html": "q.html", "thumbnail": "i.png" })",
     ""},
};

TEST(SiteReaderNames, RefusesPagesThatShareANameAndNamesTheSecond) {
    // In turn, and on threads.
    for (const zohost::SiteReading reading : {zohost::SiteReading{1, 1}, zohost::SiteReading{3, 1}})
    for (const NamesCase& c : kCases) {
        // A reading registers the manifest's post type in the engineer, so each entry starts with
        // a new instance and nothing left by the entry before can affect it.
        CZoEngineer::destroyInstance();
        CZoEngineer::createInstance();
        const fs::path folder = zohost_test::scratchFolder(std::string("reader-names/") + c.name);
        zohost_test::writeFile(folder / "site.json",
                               R"({ "post-types": [ { "id": "n" } ], "pages": [ { "kind": "list", "post-type": "n", "html": "l.html" }, )" +
                                   std::string(c.pages) + " ] }");
        try {
            const auto site = zohost::readSite(folder, reading);
            EXPECT_EQ(*c.fault, '\0') << c.name << ": read without a fault";
        } catch (const zohost::SiteError& e) {
            EXPECT_NE(*c.fault, '\0') << c.name << ": " << e.what();
            // An entry without an expected message has already failed on the line above, and a
            // search for "" would match whatever the message says.
            if (*c.fault) {
                EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << c.name << ": " << e.what();
            }
        }
    }
    CZoEngineer::destroyInstance();
}

}  // namespace
