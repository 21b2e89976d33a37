// zohost manage end to end: the program loads the plug-in, runs its managers through
// the function table on a copy of a fixture site, a scripted user (--do) adds and
// deletes in the dialogs, and the site's manifest is read again afterwards. In the
// 32-bit build the dialogs are real windows, and pictures of them are written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/ZoEngineer.h"
#include "platform/wintypes.h"
#include "resources/resource.h"
#include "site/site_reader.h"
#include "zohost_runner.h"

namespace fs = std::filesystem;
using zohost_test::readFile;
using zohost_test::runZohost;

namespace {

// Only siteCopy reads this path; the runs get copies, so the fixture keeps its first state for
// every test.
const fs::path kManageSite = fs::path(ZOHOST_FIXTURES) / "manage-site";

std::string describe(const zohost_test::Run& run) { return "stdout:\n" + run.out + "\nstderr:\n" + run.err; }

// A script may name a control by its number as well as by its name in the resource header; this
// gives the decimal form.
std::string id(int control) { return std::to_string(control); }
// shot("category-editor") becomes "shot:", the screenshot folder, then
// "/zohost-manage-category-editor.png".
std::string shot(const std::string& name) { return "shot:" + std::string(ZOWP_SCREENSHOT_DIR) + "/zohost-manage-" + name + ".png"; }

// scratchFolder has already made the folder, empty, so the copy puts the fixture's contents
// straight into it and site.json lies at its top.
fs::path siteCopy(const std::string& name) {
    const fs::path folder = zohost_test::scratchFolder(name);
    fs::copy(kManageSite, folder, fs::copy_options::recursive);
    return folder;
}

// Puts "--do" before each action and keeps their order, since the script is played in that order:
// {"post-types", S} with {"end"} gives manage post-types S --do end.
zohost_test::Run manage(const std::vector<std::string>& what, const std::vector<std::string>& actions) {
    std::vector<std::string> args{"manage"};
    args.insert(args.end(), what.begin(), what.end());
    for (const std::string& a : actions) {
        args.push_back("--do");
        args.push_back(a);
    }
    return runZohost(args);
}

// The managers list the post types by identifier: event, movie (once added), news, page, post.
TEST(ZohostManage, ChangesMadeInTheManagersAreWrittenIntoTheSite) {
    const fs::path site = siteCopy("manage-end-to-end");
    // Kept from before the first run, to compare the pages with at the end of the test.
    const std::string before = readFile(site / "site.json");

    // The actions between "dialog:" and "end" are for the editor that the click before them opens,
    // and that editor has to be closed (here by IDOK) before "end". The shot after "end" therefore
    // shows the manager again.
    const auto added = manage({"post-types", site.string()},
                              // ids by the resource header's names, as a person would write them
                              {"click:IDC_POSTTYPE_ADD", "dialog:IDD_ADD_POSTTYPE",
                               "type:IDC_POSTTYPE_IDENTIFIER:movie", "type:IDC_POSTTYPE_LABEL:映画",
                               shot("post-type-editor"), "click:" + id(IDOK), "end", shot("post-type-manager")});
    // An assertion that stops the test, because the next run needs the movie post type this one
    // wrote.
    ASSERT_EQ(added.status, 0) << describe(added);
    EXPECT_NE(added.out.find("wrote "), std::string::npos) << describe(added);

    // A new process, so it knows movie only from the site.json the first run wrote. Two categories
    // are added, the second below the first: entry 1 of the parent list is SF, as the expected map
    // further down shows.
    const auto taxonomy = manage(
        {"taxonomies", "movie", site.string()},
        {"click:" + id(IDC_TAXONOMY_ADD), "dialog:" + id(IDD_ADD_TAXONOMY),
         "type:" + id(IDC_TAXONOMY_IDENTIFIER) + ":genre", "type:" + id(IDC_TAXONOMY_LABEL) + ":ジャンル",
         "click:" + id(IDC_CATEGORY_ADD), "dialog:" + id(IDD_ADD_CATEGORY), "type:" + id(IDC_CATEGORY_NAME) + ":SF",
         "type:" + id(IDC_CATEGORY_DESCRIPTION) + ":空想科学", "click:" + id(IDOK), "end",
         "click:" + id(IDC_CATEGORY_ADD), "dialog:" + id(IDD_ADD_CATEGORY), "type:" + id(IDC_CATEGORY_NAME) + ":Space",
         "pick:" + id(IDC_CATEGORY_PARENT) + ":1", shot("category-editor"), "click:" + id(IDOK), "end",
         shot("taxonomy-editor"), "click:" + id(IDOK), "end", shot("taxonomy-manager")});
    ASSERT_EQ(taxonomy.status, 0) << describe(taxonomy);

    // Row 0 is event, the first identifier in order. The answer "box:yes" comes before the click,
    // as the question comes up while the click is being handled.
    const auto deleted = manage({"post-types", site.string()}, {"select:" + id(IDC_POSTTYPE_LIST) + ":0", "box:yes",
                                                                "click:" + id(IDC_POSTTYPE_DELETE)});
    ASSERT_EQ(deleted.status, 0) << describe(deleted);
    EXPECT_NE(deleted.out.find("message: "), std::string::npos) << "the deletion was asked: " << describe(deleted);

    // The site as the host reads it next time.
    CZoEngineer::createInstance()->resetToBuiltIns();
    // The runs were processes of their own, and the engineer in this one has just been reset, so
    // what is found below comes from the file alone.
    const auto reread = zohost::readSite(site);
    CZoEngineer& engineer = *CZoEngineer::getInstance();
    const CZoPostType* movie = engineer.getPostType(u"movie");
    ASSERT_NE(movie, nullptr) << readFile(site / "site.json");
    EXPECT_EQ(movie->getLabel().toUtf8(), "映画");
    // The taxonomy was typed as genre under the post type movie and is found as movie_genre;
    // event_area below is built the same way.
    const CZoTaxonomy* genre = engineer.getTaxonomy(u"movie_genre");
    ASSERT_NE(genre, nullptr) << readFile(site / "site.json");
    EXPECT_EQ(genre->getLabel().toUtf8(), "ジャンル");
    // Each value holds the name, the parent and the description: SF has no parent, Space has SF as
    // parent and no description.
    const CategoryMap expected{{u"SF", {u"SF", u"", u"空想科学"}}, {u"Space", {u"Space", u"SF", u""}}};
    EXPECT_EQ(genre->getCategories(), expected) << readFile(site / "site.json");
    EXPECT_EQ(engineer.getPostType(u"event"), nullptr) << "deleted, with its taxonomy";
    EXPECT_EQ(engineer.getTaxonomy(u"event_area"), nullptr);
    EXPECT_EQ(reread->pages.size(), 3u);
    // The engineer, movie and genre come from this instance, so their last use has to stand above
    // this line.
    CZoEngineer::destroyInstance();

    const std::string after = readFile(site / "site.json");
    const std::size_t pages = before.find("\"pages\"");
    // The front of the manifest changes length, so the ends are compared: with 1000 bytes before
    // and "pages" at 600, the last 400 bytes of the new text must equal the old ones from 600 on.
    EXPECT_EQ(after.substr(after.size() - (before.size() - pages)), before.substr(pages)) << "the pages stay as written";
}

// One run of the program that must leave site.json as it was, with the exit status and a piece of
// the message it must give.
struct LeftAlone {
    const char* name;
    std::vector<std::string> what;  // site appended
    std::vector<std::string> actions;
    int status;
    const char* says;  // in stdout or stderr
};

TEST(ZohostManage, LeavesTheSiteAloneWhenNothingOrSomethingImpossibleIsDone) {
    // Status 0 stands for a run that had nothing to write, 1 for one that failed, 2 for a script
    // that is itself wrong. Rows count from 0 in a fresh copy, which has no movie: 0 is event and
    // 1 is news, a type that a page uses.
    const std::vector<LeftAlone> cases = {
        {"closed without a change", {"post-types"}, {"click:" + id(IDCANCEL)}, 0, "nothing changed"},
        {"a post type the pages use deleted", {"post-types"},
         {"select:" + id(IDC_POSTTYPE_LIST) + ":1", "box:yes", "click:" + id(IDC_POSTTYPE_DELETE)}, 1,
         "page news.html is of the deleted post type news"},
        {"an action the user cannot do", {"post-types"}, {"select:" + id(IDC_POSTTYPE_LIST) + ":9"}, 1,
         "cannot be done"},
        {"an editor the script leaves open", {"taxonomies", "news"},
         {"click:" + id(IDC_TAXONOMY_ADD), "dialog:" + id(IDD_ADD_TAXONOMY), "type:" + id(IDC_TAXONOMY_IDENTIFIER) + ":x",
          "end"},
         1, "left modal dialog"},
        {"a post type the site lacks", {"taxonomies", "movie"}, {"click:" + id(IDCANCEL)}, 1, "no post type movie"},
        {"end without a dialog", {"post-types"}, {"end"}, 2, "without a dialog"},
#if !defined(_WIN32)
        {"no user in this build", {"post-types"}, {}, 1, "needs the Windows build"},
#endif
    };
    // All cases share this copy, which works only because none may change it; a case that did
    // would also upset those after it.
    const fs::path site = siteCopy("manage-left-alone");
    const std::string before = readFile(site / "site.json");
    for (const LeftAlone& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const and its site is not known when the table is written, so the path is
        // added to a copy, as the last argument.
        std::vector<std::string> what = c.what;
        what.push_back(site.string());
        const auto run = manage(what, c.actions);
        EXPECT_EQ(run.status, c.status) << describe(run);
        // The two streams are searched as one, since "nothing changed" is no error while the other
        // messages are.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << describe(run);
        EXPECT_EQ(readFile(site / "site.json"), before);
        // No new manifest may be left beside the old one either, even when the run fails.
        EXPECT_FALSE(fs::exists(site / "site.json.zohost-new"));
    }
}

}  // namespace
