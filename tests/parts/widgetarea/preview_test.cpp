// The widget area's preview: the six sample widgets, their attribute order and
// text nodes, and how attach replaces the view.
#include <gtest/gtest.h>

#include "host/ZoDomUtil.h"
#include "parts/widgetarea/WidgetAreaFixture.h"

namespace {

// The sample tree as markup; the two outside links and the site name are the
// preview's own sample data.
const char16_t* const SAMPLE_WIDGETS =
    u"<aside id=\"search-2\" class=\"widget widget_search\">"
    u"<form method=\"get\" id=\"searchform\" class=\"searchform\" role=\"search\">"
    u"<label for=\"s\" class=\"screen-reader-text\">検索</label>"
    u"<input type=\"search\" class=\"field\" name=\"s\" id=\"s\" value=\"\" placeholder=\"検索 &amp;hellip;\">"
    u"<input type=\"submit\" class=\"submit\" id=\"searchsubmit\" value=\"検索\">"
    u"</form></aside>"
    u"<aside id=\"recent-posts-2\" class=\"widget widget_recent_entries\">"
    u"<h1 class=\"widget-title\">最近の投稿</h1>"
    u"<ul><li><a href=\"#\" title=\"Hello world!\">Hello world!</a></li></ul></aside>"
    u"<aside id=\"recent-comments-2\" class=\"widget widget_recent_comments\">"
    u"<h1 class=\"widget-title\">最近のコメント</h1>"
    u"<ul id=\"recentcomments\"><li class=\"recentcomments\"><a href=\"#\">Hello world!</a> に "
    u"<a href=\"https://wordpress.org/\" rel=\"external nofollow\" class=\"url\">Mr WordPress</a> より</li></ul>"
    u"</aside>"
    u"<aside id=\"archives-2\" class=\"widget widget_archive\">"
    u"<h1 class=\"widget-title\">アーカイブ</h1>"
    u"<ul><li><a href=\"\" title=\"2014年1月\">2014年1月</a></li></ul></aside>"
    u"<aside id=\"categories-2\" class=\"widget widget_categories\">"
    u"<h1 class=\"widget-title\">カテゴリー</h1>"
    u"<ul><li class=\"cat-item cat-item-1\"><a href=\"\" title=\"未分類 に含まれる投稿をすべて表示\">未分類</a></li></ul>"
    u"</aside>"
    u"<aside id=\"meta-2\" class=\"widget widget_meta\">"
    u"<h1 class=\"widget-title\">メタ情報</h1>"
    u"<ul>"
    u"<li><a href=\"\">サイト管理</a></li>"
    u"<li><a href=\"#\">ログアウト</a></li>"
    u"<li><a href=\"#\" title=\"このサイトを RSS2.0 で購読\">投稿の <abbr title=\"Really Simple Syndication\">RSS</abbr></a></li>"
    u"<li><a href=\"#\" title=\"すべての投稿への最新コメントを RSS で購読\">コメントの "
    u"<abbr title=\"Really Simple Syndication\">RSS</abbr></a></li>"
    u"<li><a href=\"https://ja.wordpress.org/\" "
    u"title=\"Powered by WordPress, state-of-the-art semantic personal publishing platform.\">WordPress.org</a></li>"
    u"</ul></aside>";

// The child nodes of node: element tag names, texts in brackets.
std::string childList(const dom::Node* node) {
    // Joins the direct children with " | " and doesn't go deeper. Two neighbouring texts come out
    // as "[a] | [b]" and one joined text as "[ab]", a difference that serialized markup would
    // hide.
    std::string out;
    for (const dom::Node* c = node->getFirstChild(); c; c = c->getNextSibling()) {
        if (!out.empty()) out += " | ";
        if (const dom::Element* e = c->asElement()) out += e->getTagName().toUtf8();
        if (const dom::Text* t = c->asText()) out += "[" + t->getData().toUtf8() + "]";
    }
    return out;
}

// Returns the first match in document order, or null. The root's own id is not compared.
dom::Element* byId(dom::Element* root, const CString& id) {
    // Depth-first, without recursion limits mattering at this size.
    for (dom::Element* e = CZoDomUtil::getFirstChild(root); e; e = CZoDomUtil::getNextSibling(e)) {
        // An element is compared before its descendants. Looking for "s" passes the search aside,
        // its form and the label, which has no such id, and stops at the text input.
        if (e->getAttribute(u"id") == id) return e;
        if (dom::Element* found = byId(e, id)) return found;
    }
    return nullptr;
}

TEST(WidgetAreaPreview, SampleTreeAsMarkup) {
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    dom::Element* view = w.part->getViewElement();
    ASSERT_NE(view, nullptr);
    // The id is the one part of the markup that isn't fixed, so it is asked from the site and put
    // into the expected text.
    const CString id = w.site.getPartId(w.part);
    const CString expected =
        u"<div id=\"" + id + u"\" class=\"widget-area\" role=\"complementary\">" + SAMPLE_WIDGETS + u"</div>";
    // Comparing whole strings also pins the order of the attributes, so building the same tree
    // with attributes added in another order fails here.
    EXPECT_EQ(dom::serialize(view).toUtf8(), expected.toUtf8());
    EXPECT_EQ(view->getParentNode(), nullptr) << "placing the view is the host's";
}

TEST(WidgetAreaPreview, TextNodesStandApart) {
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    dom::Element* view = w.part->getViewElement();

    dom::Element* comments = byId(view, u"recentcomments");
    ASSERT_NE(comments, nullptr);
    // The first list item of the comments: the words between and after the two links are text
    // nodes of the item itself, with their leading and trailing spaces kept.
    EXPECT_EQ(childList(CZoDomUtil::getFirstChild(comments)), "a | [ に ] | a | [ より]");

    dom::Element* meta = byId(view, u"meta-2");
    ASSERT_NE(meta, nullptr);
    dom::Element* item = CZoDomUtil::getFirstChild(CZoDomUtil::getFirstChild(meta, u"ul"));
    // The children expected inside each item's link, in list order. In the two feed entries the
    // text ends before the abbr element, which is a node of its own.
    const char* const linkChildren[] = {"[サイト管理]", "[ログアウト]", "[投稿の ] | abbr", "[コメントの ] | abbr",
                                        "[WordPress.org]"};
    for (int i = 0; i < 5; ++i, item = CZoDomUtil::getNextSibling(item)) {
        // Must hold before the item's children are read; a list that is too short stops here with
        // the number of the item.
        ASSERT_NE(item, nullptr) << "meta item " << i;
        EXPECT_EQ(childList(item), "a") << "meta item " << i;
        EXPECT_EQ(childList(CZoDomUtil::getFirstChild(item)), linkChildren[i]) << "meta item " << i;
    }
    // The loop has stepped past the fifth item, so anything other than null would be a sixth one.
    EXPECT_EQ(item, nullptr) << "the meta list has five items";
}

TEST(WidgetAreaPreview, LiteralAndEmptyAttributesKept) {
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    dom::Element* search = byId(w.part->getViewElement(), u"s");
    ASSERT_NE(search, nullptr);
    CString value;
    // The return value tells that the attribute exists, which an empty string alone could not
    // show.
    ASSERT_TRUE(CZoDomUtil::getAttrValue(search, u"value", value));
    EXPECT_TRUE(value.IsEmpty());
    // The attribute holds the literal characters &hellip; and not an ellipsis. Serializing escapes
    // the ampersand, which is why the sample markup above has &amp;hellip; in this place.
    EXPECT_EQ(search->getAttribute(u"placeholder").toUtf8(), "検索 &hellip;");
}

TEST(WidgetAreaPreview, StyleOfTheFirstChildIsRead) {
    WidgetArea w;
    // Put in before attach and into an otherwise empty element, so that it is the first child when
    // the part is attached.
    dom::Element* style = CZoDomUtil::addElement(w.element, u"style");
    CZoDomUtil::addText(style, u"color: red");
    ASSERT_TRUE(w.attach());
    EXPECT_EQ(w.part->getStyleText().toUtf8(), "color: red");
}

TEST(WidgetAreaPreview, AttachAgainBuildsAFreshTreeWithTheNewId) {
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    dom::Element* first = w.part->getViewElement();
    // Taken as text before the second attach replaces the view; afterwards the old pointer is just
    // compared, never followed.
    const CString firstMarkup = dom::serialize(first);
    const CString firstId = w.part->getPartId();
    EXPECT_EQ(firstId, w.site.getPartId(w.part));

    w.site.forgetPart(w.part);  // the site hands out a new id
    // Without the forgotten id this attach would have no new id to show, and the checks on the id
    // below would mean nothing.
    ASSERT_TRUE(w.attach());
    dom::Element* second = w.part->getViewElement();
    EXPECT_NE(second, first);
    const CString secondId = w.part->getPartId();
    EXPECT_NE(secondId, firstId);
    EXPECT_EQ(second->getAttribute(u"id"), secondId);
    CString expected = firstMarkup;
    // Replaces the id together with its attribute name and quotes, so that a chance match of the
    // bare id elsewhere stays untouched. Apart from this attribute the two trees must serialize
    // alike.
    expected.Replace(u"id=\"" + firstId + u"\"", u"id=\"" + secondId + u"\"");
    EXPECT_EQ(dom::serialize(second).toUtf8(), expected.toUtf8());
}

TEST(WidgetAreaPreview, NameDoesNotShow) {
    WidgetArea w;
    ASSERT_TRUE(w.attach());
    const CString before = dom::serialize(w.part->getViewElement());
    w.part->setWidgetAreaName(u"サイドバー");
    // Builds the view again after the name has changed; otherwise the comparison could be passed
    // by a tree that was made before the change.
    w.part->recreateView(nullptr);
    EXPECT_EQ(dom::serialize(w.part->getViewElement()).toUtf8(), before.toUtf8());
}

}  // namespace
