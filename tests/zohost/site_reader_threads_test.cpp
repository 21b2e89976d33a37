// A large manifest's pages read on several threads give the site and the messages of
// the pages read in turn: the same pages in the same order, and for a faulty site the
// message of its first faulty page, wherever the threads met the fault.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/ZoEngineer.h"
#include "host/ZoPostType.h"
#include "site/site_error.h"
#include "site/site_reader.h"
#include "zohost_runner.h"

namespace fs = std::filesystem;

namespace {

// With the three fixed pages that manifest() puts first, a site has 1503 pages, and post i is
// pages[i + 3]. The messages expected below count that way: post 1400 is pages[1403].
constexpr int kPosts = 1500;  // several blocks of pages for each thread

// The two readings differ in their first number alone. Each test reads the same folder with both
// and takes the result in turn as the measure for the one on threads.
const zohost::SiteReading kInTurn{1, 1};
const zohost::SiteReading kOnThreads{4, 1};

// A list page, two pages with documents, then the posts; fault (a page) stands in
// for post `at`.
std::string manifest(int at = -1, const std::string& fault = "") {
    // In the raw literal both backslashes reach the JSON text, where they are one escaped
    // backslash: the file name read is sub\b.html.
    std::string pages = R"({ "kind": "list", "post-type": "n", "html": "l.html", "title": "一覧" },
        { "id": "a", "html": "a.html", "file": "a.xhtml" }, { "html": "sub\\b.html", "file": "a.xhtml", "hidden": true })";
    for (int i = 0; i < kPosts; ++i) {
        const std::string n = std::to_string(i);
        // The remainders keep each date valid: years 2010 to 2024, months 01 to 09, days 10 to 19.
        // Post 0 gets 2010-01-10 and post 1499 gets 2024-06-19.
        std::string post = R"({ "kind": "post", "post-type": "n", "html": "p/)" + n + R"(.html", "title": "記事 )" + n +
                           R"(", "date": "20)" + std::to_string(10 + i % 15) + "-0" + std::to_string(1 + i % 9) +
                           R"(-1)" + std::to_string(i % 10) + R"(", "taxonomies": { "t": ")" + (i % 3 ? "x, y" : "z") + "\" }";
        // The optional members come at different intervals, so neighbouring posts differ in shape
        // and a page put in the wrong place is noticed. Posts 0, 350, 700, 1050 and 1400 have all
        // three.
        if (i % 7 == 0) post += R"(, "thumbnail": "img/)" + n + R"(.png")";
        if (i % 50 == 0) post += R"(, "hidden": true)";
        if (i % 2 == 0) post += R"(, "content": "<p>本文 )" + n + R"( &amp; <b>b</b></p>")";
        post += " }";
        // The fault replaces a post instead of being added, so the posts after it keep their
        // index. The default of -1 matches no post and gives the sound site.
        pages += ",\n" + (i == at ? fault : post);
    }
    return R"({ "post-types": [ { "id": "n" } ], "taxonomies": [ { "id": "t", "post-type": "n", "format": "tag" } ],
        "pages": [ )" + pages + " ] }";
}

// The site stays null when the read fails, so the tests assert an empty fault before they look
// into it.
struct Read {
    std::unique_ptr<zohost::HostSite> site;
    std::string fault;  // the message, "" when read
};

// Each call writes to the same folder name, so a folder has to be read both ways before the next
// one is made. The file a.xhtml is the document of pages[1] and pages[2].
fs::path siteFolder(const std::string& text) {
    const fs::path folder = zohost_test::scratchFolder("reader-threads");
    zohost_test::writeFile(folder / "site.json", text);
    zohost_test::writeFile(folder / "a.xhtml", "<html><body><p>a</p></body></html>");
    return folder;
}

// The engineer is one shared instance that a read adds post types to. Making it anew keeps the
// first reading's types out of the second, and leaves the engineer of the latest read in place for
// the caller to check and destroy. Only a SiteError becomes a fault; another exception fails the
// test.
Read readAs(const fs::path& folder, const zohost::SiteReading& reading) {
    CZoEngineer::destroyInstance();
    CZoEngineer::createInstance();
    Read read;
    try {
        read.site = zohost::readSite(folder, reading);
    } catch (const zohost::SiteError& e) {
        read.fault = e.what();
    }
    return read;
}

// What a page holds, as one text to compare.
std::string describe(const zohost::SitePage& p) {
    const CZoPage& page = *p.page;
    std::string text = std::to_string(static_cast<int>(p.kind)) + "|" + p.id + "|" + p.file + "|" + p.themeFile + "|" +
                       page.getHtmlFileName().toUtf8() + "|" + page.getTitle().toUtf8() + "|" +
                       page.getPostType().toUtf8() + "|" + (page.isHidden() ? "hidden" : "") + "|" +
                       (page.getDocument() ? dom::serialize(page.getDocument()).toUtf8() : "");
    // Date, thumbnail, taxonomies and content are read through the post class, so the text of a
    // list page or a document page ends before them.
    if (const auto* post = dynamic_cast<const CZoPost*>(&page)) {
        text += "|" + std::to_string(post->getDate()) + "|" + post->getThumbnail().toUtf8();
        for (const auto& [taxonomy, values] : post->taxonomies()) text += "|" + taxonomy.toUtf8() + "=" + values.toUtf8();
        const dom::Element* content = page.getContentElement();
        // A missing element gets a word of its own, so it can't pass for one that serializes to
        // nothing.
        text += "|" + (content ? dom::serialize(content).toUtf8() : "(none)");
    }
    return text;
}

TEST(SiteReaderThreads, ReadsTheSitePagesInTurnRead) {
    const fs::path folder = siteFolder(manifest());
    const Read inTurn = readAs(folder, kInTurn);
    ASSERT_EQ(inTurn.fault, "");
    std::vector<std::string> expected;
    // The pages are turned into text here, before the second read replaces the engineer.
    for (const zohost::SitePage& p : inTurn.site->pages) expected.push_back(describe(p));
    const int listed = inTurn.site->site.getPostList(u"n")->getCount();

    const Read onThreads = readAs(folder, kOnThreads);
    ASSERT_EQ(onThreads.fault, "");
    const auto& pages = onThreads.site->pages;
    ASSERT_EQ(pages.size(), expected.size());
    // Without this check a reader that quietly fell back to reading in turn would pass all the
    // comparisons below.
    EXPECT_FALSE(onThreads.site->threadContents.empty()) << "the pages were not read on threads";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(describe(pages[i]), expected[i]) << "page " << i;
        // Equal text is not enough: the entry in pages and the site's own page at that index must
        // be the same object.
        EXPECT_EQ(onThreads.site->site.getPages()[i].get(), pages[i].page) << "page " << i;
    }
    const CZoPageList* list = onThreads.site->site.getPostList(u"n");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getCount(), listed);
    // Entry 0 is the list page, and pages[1] and pages[2] are no posts, so post 0, which is
    // pages[3], comes next. That post is marked hidden, and it still has its place in the list.
    EXPECT_EQ(list->getPageAt(1), pages[3].page) << "the first post follows the list page";
    EXPECT_EQ(CZoEngineer::getInstance()->getPostType(u"n")->getCount(), kPosts);
    CZoEngineer::destroyInstance();
}

TEST(SiteReaderThreads, NamesTheFirstFaultyPageAsTheReaderInTurnDoes) {
    // The clashes pair a late page with a much earlier one: post 1300 takes the file of post 3,
    // and post 1200 has as its id the file of post 1100. Seeing them takes knowledge of pages far
    // apart in the list. Post 1450 has two faults of its own, and its html is reported ahead of
    // its date.
    const struct {
        const char* name;
        int at;  // the faulty post
        std::string fault;
        const char* expected;
    } cases[] = {
        {"a bad date late", 1400, R"({ "kind": "post", "post-type": "n", "html": "x.html", "date": "2026-02-30" })",
         "pages[1403].date is not a date"},
        {"an ill-formed content", 900, R"({ "kind": "post", "post-type": "n", "html": "x.html", "content": "<p>a<b>b</p>" })",
         "pages[903].content"},
        {"an unknown member", 700, R"({ "kind": "post", "post-type": "n", "html": "x.html", "colour": "red" })",
         "pages[703] has an unknown member \"colour\""},
        {"an html file twice, far apart", 1300, R"({ "kind": "post", "post-type": "n", "html": "p/3.html" })",
         "pages[1303].html names a page twice: p/3.html"},
        {"an id that is another page's file", 1200, R"({ "id": "p/1100.html", "kind": "post", "post-type": "n", "html": "q.html" })",
         "pages[1203].html names a page twice: p/1100.html"},
        {"files that differ by case", 1100, R"({ "kind": "post", "post-type": "n", "html": "P/7.HTML" })",
         "pages[1103].html differs from p/7.html only by case: P/7.HTML"},
        {"a thumbnail that is a page's file by case", 600,
         R"({ "kind": "post", "post-type": "n", "html": "x.html", "thumbnail": "A.html" })",
         "pages[603].thumbnail differs from a.html only by case: A.html"},
        {"two faults: the first stands", 1450, R"({ "kind": "post", "post-type": "n", "html": "p/20.html", "date": "x" })",
         "pages[1453].html names a page twice: p/20.html"},
    };
    for (const auto& c : cases) {
        const fs::path folder = siteFolder(manifest(c.at, c.fault));
        const Read inTurn = readAs(folder, kInTurn);
        const Read onThreads = readAs(folder, kOnThreads);
        // The reading in turn is held to the expected words, the one on threads to the whole
        // message, so any difference in the rest of the wording fails too.
        EXPECT_NE(inTurn.fault.find(c.expected), std::string::npos) << c.name << ": " << inTurn.fault;
        EXPECT_EQ(onThreads.fault, inTurn.fault) << c.name;
    }
    // A clash across two posts both later than a third fault: the earliest stands.
    std::string text = manifest(1000, R"({ "kind": "post", "post-type": "n", "html": "x.html", "date": "nope" })");
    // The 13 characters are the file name with its two quotes. Post 1200 now names the file of
    // post 100, a clash that shows only at pages[1203], after the bad date at pages[1003].
    text.replace(text.find("\"p/1200.html\""), 13, "\"p/100.html\"");
    const fs::path folder = siteFolder(text);
    const Read inTurn = readAs(folder, kInTurn);
    EXPECT_NE(inTurn.fault.find("pages[1003].date"), std::string::npos) << inTurn.fault;
    EXPECT_EQ(readAs(folder, kOnThreads).fault, inTurn.fault);
    CZoEngineer::destroyInstance();
}

// The threads parse each page's text apart from the rest of the manifest: texts
// that a scan for the pages' bounds could take wrongly read as in turn.
TEST(SiteReaderThreads, ReadsPagesWhoseTextsHoldBracketsQuotesAndEscapesAsInTurn) {
    // The raw literals hand their backslashes on to JSON. In the case ending in an escaped
    // backslash, the closing quote follows a backslash and still ends the string, so a scan that
    // looks only one character back would run on past it. The last case is an ordinary literal
    // because it needs real line breaks and a real tab.
    const struct {
        const char* name;
        std::string post;
    } cases[] = {
        {"brackets and braces in strings",
         R"({ "kind": "post", "post-type": "n", "html": "x].html", "title": "] }, { [ ]" })"},
        {"escaped quotes and backslashes",
         R"({ "kind": "post", "post-type": "n", "html": "x.html", "title": "a \" }, \\\" ] \\", "content": "<p>\\</p>" })"},
        {"a string ending in an escaped backslash",
         R"({ "kind": "post", "post-type": "n", "html": "x.html", "title": "\\\\" })"},
        {"escapes of brackets and of a pair",
         R"({ "kind": "post", "post-type": "n", "html": "x.html", "title": "\u005D\u007D\"\ud83d\ude00\/" })"},
        {"nested lists and objects",
         R"({ "kind": "post", "post-type": "n", "html": "x.html", "taxonomies": { "t": [ "a]", "[b", "}" ] } })"},
        {"no white space, and line breaks in it",
         "{\"kind\":\"post\",\"post-type\":\"n\",\r\n\"html\":\"x.html\"\t,\"title\":\"t\"}"},
    };
    for (const auto& c : cases) {
        // The first post, one in the middle and the last, which has the end of the list right
        // behind it instead of a comma.
        for (const int at : {0, 777, kPosts - 1}) {
            const fs::path folder = siteFolder(manifest(at, c.post));
            const Read inTurn = readAs(folder, kInTurn);
            const Read onThreads = readAs(folder, kOnThreads);
            ASSERT_EQ(inTurn.fault, "") << c.name;
            ASSERT_EQ(onThreads.fault, "") << c.name;
            ASSERT_EQ(onThreads.site->pages.size(), inTurn.site->pages.size()) << c.name;
            // All pages are compared, not just the changed one, because a bound taken wrongly
            // would also spoil its neighbours.
            for (std::size_t i = 0; i < inTurn.site->pages.size(); ++i)
                ASSERT_EQ(describe(onThreads.site->pages[i]), describe(inTurn.site->pages[i])) << c.name << ", page " << i;
        }
    }
    CZoEngineer::destroyInstance();
}

// A page's text that JSON refuses, late in the manifest, or a fault of the rest: the
// message of the manifest parsed whole, which stands before any field's fault.
TEST(SiteReaderThreads, GivesTheWholeManifestsMessageForTextJsonRefuses) {
    const std::string post = R"({ "kind": "post", "post-type": "n", "html": "x.html", "title": "T" })";
    // The text replaced must occur in the manifest, or replace() throws on the position find()
    // returns. The title "T" stands in post 1400 alone, so the first match is the right one.
    const auto at = [&](const std::string& from, const std::string& to) {
        std::string text = manifest(1400, post);
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // This replacement changes nothing and just yields the manifest. The NUL is then inserted by
    // count, between the T and its closing quote, since in a plain literal it would end the
    // string.
    std::string nul = at("\"T\"", "\"T\"");
    nul.insert(nul.find("\"T\"") + 2, 1, '\0');
    const struct {
        const char* name;
        // A std::string, because the case with a NUL would be cut short as a C string.
        std::string text;
        const char* expected;
    } cases[] = {
        {"a syntax error", at("\"title\": \"T\"", "\"title\": "), "not valid JSON"},
        {"ill-formed UTF-8", at("\"T\"", "\"\xC3\x28\""), "ill-formed UTF-8"},
        {"a member given twice", at("\"title\": \"T\"", "\"title\": \"T\", \"title\": \"U\""),
         "the member \"title\" is given twice"},
        {"a taxonomy given twice, once escaped",
         at("\"title\": \"T\"", "\"title\": \"T\", \"taxonomies\": { \"t\": \"a\", \"\\u0074\": \"b\" }"),
         "the member \"t\" is given twice"},
        {"a member given twice deep in a list",
         at("\"title\": \"T\"", "\"title\": \"T\", \"x\": [[1, { \"a\": 1, \"b\": [], \"a\": 2 }]]"),
         "the member \"a\" is given twice"},
        {"an escaped low surrogate alone", at("\"T\"", "\"\\udc00\""), "must follow U+D800..U+DBFF"},
        {"a NUL", nul, "control character U+0000 (NUL) must be escaped"},
        {"a line break in a string", at("\"T\"", "\"T\nU\""), "not valid JSON"},
        {"a number too large", at("\"title\": \"T\"", "\"title\": 1e999"), "number overflow"},
        {"and a fault of a field before the pages", at("\"title\": \"T\"", "\"title\": ").replace(0, 1, "{ \"name\": 5,"),
         "not valid JSON"},
        {"a fault after the pages", manifest().replace(manifest().rfind('}'), 1, ", \"current\": }"), "not valid JSON"},
        {"the pages given twice", manifest().replace(manifest().rfind('}'), 1, ", \"pages\": [] }"),
         "the member \"pages\" is given twice"},
    };
    for (const auto& c : cases) {
        const fs::path folder = siteFolder(c.text);
        const Read inTurn = readAs(folder, kInTurn);
        EXPECT_NE(inTurn.fault.find(c.expected), std::string::npos) << c.name << ": " << inTurn.fault;
        EXPECT_EQ(readAs(folder, kOnThreads).fault, inTurn.fault) << c.name;
    }
    CZoEngineer::destroyInstance();
}

// Manifests whose pages the scan does not find as a list of objects are read whole,
// with the same site or message.
TEST(SiteReaderThreads, ReadsManifestsWhosePagesTheScanDoesNotFindAsInTurn) {
    const std::string text = manifest();
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    // The list runs from the first bracket after the member's name to the last bracket in the
    // text. What stands before the name loses its final comma, as it becomes the end of the object
    // when the pages move to the front.
    const std::size_t list = text.find('[', text.find("\"pages\""));
    const std::string before = text.substr(1, text.find("\"pages\"") - 1);
    const std::string pagesFirst = "{ \"pages\": " + text.substr(list, text.rfind(']') + 1 - list) + ", " +
                                   before.substr(0, before.rfind(',')) + " }";
    const struct {
        const char* name;
        std::string text;
        const char* expected;  // "" for a site read
    } cases[] = {
        {"the member's name escaped", replaced("\"pages\"", "\"pag\\u0065s\""), ""},
        {"pages first", pagesFirst, ""},
        {"an element that is no object", replaced("{ \"kind\": \"list\"", "7, { \"kind\": \"list\""),
         "pages[0] must be an object"},
        {"pages that are no list", replaced("\"pages\": [", "\"pages\": { \"a\": ["), "not valid JSON"},
    };
    for (const auto& c : cases) {
        const fs::path folder = siteFolder(c.text);
        const Read inTurn = readAs(folder, kInTurn);
        const Read onThreads = readAs(folder, kOnThreads);
        if (*c.expected) {
            EXPECT_NE(inTurn.fault.find(c.expected), std::string::npos) << c.name << ": " << inTurn.fault;
        } else {
            ASSERT_EQ(inTurn.fault, "") << c.name;
            ASSERT_EQ(onThreads.fault, "") << c.name;
            ASSERT_EQ(onThreads.site->pages.size(), inTurn.site->pages.size()) << c.name;
            EXPECT_EQ(describe(onThreads.site->pages.back()), describe(inTurn.site->pages.back())) << c.name;
        }
        // For the sites that read, both messages are empty; for the others this is the comparison
        // of the two readings.
        EXPECT_EQ(onThreads.fault, inTurn.fault) << c.name;
    }
    CZoEngineer::destroyInstance();
}

}  // namespace
