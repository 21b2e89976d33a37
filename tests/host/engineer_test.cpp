// The engineer's registry: built-ins, look-ups and the duplicate rules of the add,
// edit and delete operations the management dialogs call.
#include <gtest/gtest.h>

#include "host/ZoEngineer.h"

namespace {

// Runs the registry of post types and taxonomies through lookups and through the add, edit and
// delete calls, whose boolean result says whether the change was accepted. Each test starts from
// the built-in entries alone, because the fixture creates the instance before it and destroys it
// after it. Within a test the calls build on each other, so their order matters: a taxonomy needs
// its post type first, and deleting the post type takes the taxonomy away.
class EngineerTest : public ::testing::Test {
protected:
    // resetToBuiltIns puts the known entries in place, which the exact counts in the tests rely
    // on.
    void SetUp() override { engineer = CZoEngineer::createInstance(); engineer->resetToBuiltIns(); }
    void TearDown() override { CZoEngineer::destroyInstance(); }
    CZoEngineer* engineer = nullptr;
};

TEST_F(EngineerTest, BuiltInsOfAWordPressSite) {
    CZoPostType* post = engineer->getPostType(u"post");
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->isBlog());
    EXPECT_TRUE(post->isBuiltIn());
    EXPECT_EQ(post->getCategoryKey().toUtf8(), "category");
    ASSERT_NE(engineer->getPostType(u"page"), nullptr);
    EXPECT_FALSE(engineer->getPostType(u"page")->isBlog());
    ASSERT_NE(engineer->getTaxonomy(u"category"), nullptr);
    EXPECT_TRUE(engineer->getTaxonomy(u"category")->isCategoryFormat());
    EXPECT_FALSE(engineer->getTaxonomy(u"post_tag")->isCategoryFormat());
    std::vector<CZoTaxonomy*> taxonomies;
    EXPECT_EQ(engineer->getAllTaxonomies(taxonomies, u"post"), 2);
    // The vector is reused from the call above, yet the answer is 0: the result counts the
    // taxonomies of the post type asked for.
    EXPECT_EQ(engineer->getAllTaxonomies(taxonomies, u"page"), 0);
}

TEST_F(EngineerTest, PostTypeDuplicatesAndDeletion) {
    EXPECT_TRUE(engineer->addUserPostType(u"news", u"ニュース", u""));
    EXPECT_FALSE(engineer->addUserPostType(u"news", u"again", u"")) << "identifier taken";
    EXPECT_FALSE(engineer->addUserPostType(u"post", u"x", u"")) << "a built-in identifier is taken";
    EXPECT_FALSE(engineer->addUserPostType(u"", u"x", u""));
    // Identifiers are compared with case, so News is a new entry beside news.
    EXPECT_TRUE(engineer->addUserPostType(u"News", u"case differs", u""));
    std::vector<CZoPostType*> all;
    // The four are the built-ins post and page followed by news and News. The refused calls above
    // must not have left an entry behind, or the count and the index 2 would be off.
    ASSERT_EQ(engineer->getAllPostTypes(all), 4);
    EXPECT_EQ(all[2]->getIdentifier().toUtf8(), "news") << "registration order";

    EXPECT_TRUE(engineer->editPostType(u"news", u"お知らせ"));
    EXPECT_EQ(engineer->getPostType(u"news")->getLabel(), CString(u"お知らせ"));
    EXPECT_FALSE(engineer->editPostType(u"none", u"x"));

    // Registered so that the deletion below has something to take along; the lookup afterwards
    // must find nothing.
    EXPECT_TRUE(engineer->addUserTaxonomy(u"news", u"news_area", u"地域", {}, false));
    EXPECT_FALSE(engineer->deleteUserPostType(u"post", false)) << "built-ins stay";
    EXPECT_TRUE(engineer->deleteUserPostType(u"news", false));
    EXPECT_FALSE(engineer->deleteUserPostType(u"news", false));
    EXPECT_EQ(engineer->getTaxonomy(u"news_area"), nullptr) << "its taxonomies go with it";
}

TEST_F(EngineerTest, TaxonomyDuplicatesEditsAndDeletion) {
    ASSERT_TRUE(engineer->addUserPostType(u"news", u"ニュース", u""));
    // Two categories where X names W as its parent, so the test can see that the hierarchy is
    // stored along with the names.
    CategoryMap categories{{u"W", {u"W", u"", u""}}, {u"X", {u"X", u"W", u"under W"}}};
    EXPECT_TRUE(engineer->addUserTaxonomy(u"news", u"news_genre", u"ジャンル", categories, true));
    EXPECT_FALSE(engineer->addUserTaxonomy(u"news", u"news_genre", u"again", {}, true));
    // A taxonomy identifier must be unique across all post types, so one that belongs to post
    // cannot be used again for news.
    EXPECT_FALSE(engineer->addUserTaxonomy(u"news", u"category", u"taken by a built-in", {}, true));
    EXPECT_FALSE(engineer->addUserTaxonomy(u"nosuch", u"nosuch_x", u"unknown post type", {}, true));

    CZoTaxonomy* genre = engineer->getTaxonomy(u"news_genre");
    std::vector<CString> names;
    EXPECT_EQ(genre->getCategoryNames(names), 2);
    EXPECT_EQ(genre->getCategory(u"X")->parent.toUtf8(), "W");
    EXPECT_EQ(genre->getCategory(u"Y"), nullptr);

    EXPECT_FALSE(engineer->editTaxonomy(u"post", u"news_genre", u"x", {}, true)) << "another post type's";
    // The object is edited in place: genre, fetched before this call, shows the new format
    // afterwards. The same categories are passed again, but the false format flag makes the
    // taxonomy drop them, and the name count falls from 2 to 0.
    EXPECT_TRUE(engineer->editTaxonomy(u"news", u"news_genre", u"種類", categories, false));
    EXPECT_FALSE(genre->isCategoryFormat());
    EXPECT_EQ(genre->getCategoryNames(names), 0) << "a tag-format taxonomy keeps no categories";

    EXPECT_FALSE(engineer->deleteUserTaxonomy(u"post", u"category")) << "built-in";
    // The post type given must be the one that owns the taxonomy. This refusal has to leave it
    // registered, since the next call deletes it with the right owner.
    EXPECT_FALSE(engineer->deleteUserTaxonomy(u"post", u"news_genre")) << "foreign";
    EXPECT_TRUE(engineer->deleteUserTaxonomy(u"news", u"news_genre"));
}

}  // namespace
