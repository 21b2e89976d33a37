// The manifest write-back of `zohost manage`: the engineer changed as the management
// dialogs change it, written into a copy of a fixture site and read again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>

#include "host/ZoEngineer.h"
#include "site/site_reader.h"
#include "output/site_writer.h"
#include "zohost_runner.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

const fs::path kManageSite = fs::path(ZOHOST_FIXTURES) / "manage-site";

// Every post type and taxonomy of the engineer with what the manifest keeps of it.
std::string describeEngineer() {
    const CZoEngineer& engineer = *CZoEngineer::getInstance();
    std::ostringstream out;
    std::vector<CZoPostType*> postTypes;
    engineer.getAllPostTypes(postTypes);
    for (const CZoPostType* t : postTypes)
        out << "post type " << t->getIdentifier().toUtf8() << " label=" << t->getLabel().toUtf8()
            << " key=" << t->getCategoryKey().toUtf8() << (t->isBuiltIn() ? " built-in" : "") << "\n";
    std::vector<CZoTaxonomy*> taxonomies;
    engineer.getAllTaxonomies(taxonomies, CString());
    for (const CZoTaxonomy* t : taxonomies) {
        out << "taxonomy " << t->getIdentifier().toUtf8() << " of " << t->getPostType().toUtf8()
            << " label=" << t->getLabel().toUtf8() << (t->isCategoryFormat() ? " category" : " tag")
            << (t->isBuiltIn() ? " built-in" : "") << "\n";
        for (const auto& [name, c] : t->getCategories())
            out << "  " << name.toUtf8() << " parent=" << c.parent.toUtf8() << " description=" << c.description.toUtf8()
                << "\n";
    }
    return out.str();
}

// The manifest without the two members the write-back owns.
ordered_json withoutManagedMembers(const std::string& manifest) {
    ordered_json json = ordered_json::parse(manifest);
    json.erase("post-types");
    json.erase("taxonomies");
    return json;
}

class SiteWriterTest : public ::testing::Test {
protected:
    void SetUp() override { CZoEngineer::createInstance()->resetToBuiltIns(); }
    void TearDown() override { CZoEngineer::destroyInstance(); }

    // A fresh engineer with the site read again from folder.
    static std::unique_ptr<zohost::HostSite> reread(const fs::path& folder) {
        CZoEngineer::destroyInstance();
        CZoEngineer::createInstance();
        return zohost::readSite(folder);
    }
    static CZoEngineer& engineer() { return *CZoEngineer::getInstance(); }
};

TEST_F(SiteWriterTest, ChangesOfTheDialogsSurviveWritingAndReadingAgain) {
    const fs::path folder = zohost_test::scratchFolder("writer-round-trip");
    fs::copy(kManageSite, folder, fs::copy_options::recursive);
    const auto site = zohost::readSite(folder);
    const std::string before = zohost_test::readFile(folder / "site.json");

    // What the dialogs do: a new post type with a taxonomy of two levels, a category
    // removed from an existing taxonomy and one added, a user post type with its tag
    // taxonomy deleted, and the labels of built-ins the manifest did not list (one of
    // them of the tag format, which the reader must be told).
    ASSERT_TRUE(engineer().addUserPostType(u"movie", u"映画", u""));
    CategoryMap genres;
    genres[u"SF"] = {u"SF", u"", u"空想科学"};
    genres[u"Space"] = {u"Space", u"SF", u"宇宙\n\"もの\""};
    ASSERT_TRUE(engineer().addUserTaxonomy(u"movie", u"movie_genre", u"ジャンル", genres, true));
    CategoryMap kinds = engineer().getTaxonomy(u"news_cat")->getCategories();
    kinds.erase(u"お店");
    kinds[u"新商品"] = {u"新商品", u"新着", u""};
    ASSERT_TRUE(engineer().editTaxonomy(u"news", u"news_cat", u"種別", kinds, true));
    ASSERT_TRUE(engineer().deleteUserPostType(u"event", false));
    ASSERT_TRUE(engineer().editPostType(u"page", u"ページ"));
    ASSERT_TRUE(engineer().editTaxonomy(u"post", u"post_tag", u"キーワード", CategoryMap(), false));
    const std::string expected = describeEngineer();

    EXPECT_TRUE(zohost::staleReferences(*site, engineer()).empty());
    const std::string after = zohost::rewriteManifest(before, engineer());
    std::string error;
    ASSERT_TRUE(zohost::replaceManifest(folder, after, error)) << error;
    EXPECT_FALSE(fs::exists(folder / "site.json.zohost-new")) << "the staged manifest is renamed into place";

    reread(folder);
    EXPECT_EQ(describeEngineer(), expected) << "written:\n" << after;
    EXPECT_EQ(withoutManagedMembers(after), withoutManagedMembers(before)) << after;
    // Byte for byte: the members before the post types and from the pages on.
    const std::size_t head = before.find("\"post-types\"");
    const std::size_t tail = before.find("\"pages\"");
    EXPECT_EQ(after.substr(0, head), before.substr(0, head));
    EXPECT_EQ(after.substr(after.size() - (before.size() - tail)), before.substr(tail)) << after;
    // The members of listed entries stay, as the post type's count does.
    EXPECT_EQ(ordered_json::parse(after)["post-types"][1].value("count", -1), 7) << after;
}

struct TextCase {
    const char* name;
    const char* manifest;
    std::function<void(CZoEngineer&)> change;
    // Texts of the manifest that must be in the result unchanged.
    std::vector<std::string> kept;
};

const std::vector<TextCase>& textCases() {
    static const std::vector<TextCase> cases = {
        {"nothing changed, odd layout", "{\"post-types\":[ {\"id\":\"a\" ,\"label\":\"A\"}],\n\"taxonomies\" : [],\"x\":1}",
         [](CZoEngineer&) {}, {"{\"post-types\":[ {\"id\":\"a\" ,\"label\":\"A\"}],\n\"taxonomies\" : [],\"x\":1}"}},
        {"members absent: inserted before the pages, at their indentation",
         "{\n    \"name\": \"n\",\n    \"pages\": [ {\"html\": \"a.html\"} ]\n}",
         [](CZoEngineer& e) { e.addUserPostType(u"a", u"A", u""); },
         {"{\n    \"name\": \"n\",\n    \"post-types\": [\n        {\n", "\n    ],\n    \"pages\": [ {\"html\": \"a.html\"} ]\n}"}},
        {"one line, no pages: appended after the last member", "{\"name\": \"n\", \"wordpress\": true}",
         [](CZoEngineer& e) { e.addUserPostType(u"a", u"A", u""); },
         {"{\"name\": \"n\", \"wordpress\": true, \"post-types\": [ { \"id\": \"a\", \"label\": \"A\" } ]}"}},
        {"a member on one line stays on one line",
         "{\n  \"post-types\": [ { \"id\": \"a\", \"label\": \"A\" } ],\n  \"pages\": []\n}",
         [](CZoEngineer& e) { e.addUserPostType(u"b", u"\"B\"", u""); },
         {"{\n  \"post-types\": [ { \"id\": \"a\", \"label\": \"A\" }, { \"id\": \"b\", \"label\": \"\\\"B\\\"\" } ],\n  \"pages\": []\n}"}},
        {"an empty object", "{}", [](CZoEngineer& e) { e.addUserPostType(u"a", u"A", u""); }, {"{\n  \"post-types\": "}},
        {"byte-order mark and line ends kept", "\xEF\xBB\xBF{\r\n  \"taxonomies\": [],\r\n  \"pages\": []\r\n}\r\n",
         [](CZoEngineer& e) { e.getTaxonomy(u"post_tag")->setLabel(u"札"); },
         {"\xEF\xBB\xBF{\r\n  \"taxonomies\": [\r\n    {\r\n", "\r\n  ],\r\n  \"pages\": []\r\n}\r\n"}},
        {"the last of the user's entries deleted", "{\"post-types\": [{\"id\": \"a\"}], \"pages\": []}",
         [](CZoEngineer& e) { e.deleteUserPostType(u"a", false); }, {"{\"post-types\": [], \"pages\": []}"}},
    };
    return cases;
}

TEST_F(SiteWriterTest, RewritesOnlyTheManagedMembers) {
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.name);
        engineer().resetToBuiltIns();
        // The engineer as the reader left it: the manifest's user post types.
        const ordered_json listed = ordered_json::parse(std::string(c.manifest).substr(
            std::string(c.manifest).rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0))["post-types"];
        if (listed.is_array())
            for (const auto& entry : listed)
                engineer().addUserPostType(CString::fromUtf8(entry["id"].get<std::string>()),
                                           CString::fromUtf8(entry.value("label", entry["id"].get<std::string>())), u"");
        c.change(engineer());
        const std::string after = zohost::rewriteManifest(c.manifest, engineer());
        for (const std::string& kept : c.kept) EXPECT_NE(after.find(kept), std::string::npos) << kept << "\nin:\n" << after;
        const std::string body = after.rfind("\xEF\xBB\xBF", 0) == 0 ? after.substr(3) : after;
        EXPECT_TRUE(ordered_json::accept(body)) << after;
    }
}

TEST_F(SiteWriterTest, NamesThePagesThatUseADeletedPostType) {
    const auto site = zohost::readSite(kManageSite);
    ASSERT_TRUE(engineer().deleteUserPostType(u"news", false));
    const std::vector<std::string> stale = zohost::staleReferences(*site, engineer());
    const std::vector<std::string> expected = {
        "page news.html is of the deleted post type news",
        "page news/01.html is of the deleted post type news",
        "post news/01.html has values of the deleted taxonomy news_cat",
    };
    EXPECT_EQ(stale, expected);
}

TEST_F(SiteWriterTest, ReplacesTheManifestInPlace) {
    const fs::path folder = zohost_test::scratchFolder("writer-replace");
    zohost_test::writeFile(folder / "site.json", "{\"old\": true}");
    std::string error;
    ASSERT_TRUE(zohost::replaceManifest(folder, "{\"new\": true}", error)) << error;
    EXPECT_EQ(zohost_test::readFile(folder / "site.json"), "{\"new\": true}");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "nothing left beside it";
}

}  // namespace
