// The posts' contents as the site reader keeps them: checked while the manifest is
// read, made into a document only when a post's content element is asked for.
#include <gtest/gtest.h>

#include <string>

#include "host/ZoEngineer.h"
#include "site/site_error.h"
#include "site/site_reader.h"
#include "zohost_runner.h"

namespace fs = std::filesystem;

namespace {

// A list page and one post per content, in that order.
std::string manifestWithContents(std::initializer_list<const char*> contents) {
    std::string pages = R"({ "kind": "list", "post-type": "n", "html": "l.html" })";
    int i = 0;
    for (const char* content : contents) {
        pages += ", { \"kind\": \"post\", \"post-type\": \"n\", \"html\": \"p" + std::to_string(i++) + ".html\"";
        if (*content) pages += ", \"content\": \"" + std::string(content) + "\"";
        pages += " }";
    }
    return R"({ "post-types": [ { "id": "n" } ], "pages": [ )" + pages + " ] }";
}

class PostContentsTest : public ::testing::Test {
protected:
    void SetUp() override { CZoEngineer::createInstance()->resetToBuiltIns(); }
    void TearDown() override { CZoEngineer::destroyInstance(); }

    // With the engineer as it starts (a read adds the site's post types to it).
    static std::unique_ptr<zohost::HostSite> read(const std::string& name, const std::string& manifest) {
        CZoEngineer::getInstance()->resetToBuiltIns();
        const fs::path folder = zohost_test::scratchFolder("post-contents/" + name);
        zohost_test::writeFile(folder / "site.json", manifest);
        return zohost::readSite(folder);
    }
};

TEST_F(PostContentsTest, MakesAContentOnlyWhenAskedAndOnce) {
    const auto site = read("lazy", manifestWithContents({"<p>a &amp; <b>b</b></p>", "", "<p>c</p>"}));
    ASSERT_EQ(site->pages.size(), 4u);
    EXPECT_EQ(site->contents.documentCount(), 0u) << "a content was made while reading";

    struct Expected {
        std::size_t page;
        const char* markup;
    };
    const Expected expected[] = {
        {3, "<div class=\"entry-content\"><p>c</p></div>"},
        {2, "<div></div>"},  // no content: an empty element, as the host gives
        {1, "<div class=\"entry-content\"><p>a &amp; <b>b</b></p></div>"},
    };
    std::size_t made = 0;
    for (const Expected& e : expected) {
        const dom::Element* content = site->pages[e.page].page->getContentElement();
        ASSERT_NE(content, nullptr) << e.page;
        EXPECT_EQ(dom::serialize(content).toUtf8(), e.markup) << e.page;
        EXPECT_EQ(site->contents.documentCount(), ++made) << "page " << e.page;
        // Asked again: the same element, nothing new made.
        EXPECT_EQ(site->pages[e.page].page->getContentElement(), content) << e.page;
        EXPECT_EQ(site->contents.documentCount(), made) << e.page;
    }
    // A page that is no post has no content element.
    EXPECT_EQ(site->pages[0].page->getContentElement(), nullptr);
}

// Faults that only reading the content finds (not the well-formedness check alone)
// must fail the read all the same, naming the post's content.
TEST_F(PostContentsTest, RefusesABadContentWhileReading) {
    struct Case {
        const char* name;
        const char* content;
        const char* what;
    };
    const Case cases[] = {
        {"not well-formed", "<p>a<b>b</p>", "not well-formed XHTML"},
        {"unknown entity", "<p>a &nbsp; b</p>", "unknown entity &nbsp;"},
        {"bare ampersand in an attribute", "<p title='a & b'>a</p>", "starts no entity"},
        {"bad character reference", "<p>&#xD800;</p>", "bad character reference"},
        {"meta of another encoding", "<meta charset='Shift_JIS'/>", "declares the encoding Shift_JIS"},
        {"nested too deep", "", "nested deeper than 512"},
    };
    for (const Case& c : cases) {
        std::string content = c.content;
        if (content.empty())
            for (int i = 0; i < 600; ++i) content = "<i>" + content + "</i>";
        try {
            read(c.name, manifestWithContents({"<p>fine</p>", content.c_str()}));
            ADD_FAILURE() << c.name << ": read without a fault";
        } catch (const zohost::SiteError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("site.json (pages[2].content)"), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(c.what), std::string::npos) << c.name << ": " << what;
        }
    }
}

}  // namespace
