// The sample widgets of the widget area's preview. Each element is appended to its
// parent first, then gets its attributes in the order listed, then its children;
// every text is a text node of its own.
#include "parts/widgetarea/WidgetAreaSampleTree.h"

#include <initializer_list>
#include <utility>

#include "host/ZoDomUtil.h"

namespace {

using Attributes = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

// Sample link targets outside the site.
const char16_t* const WORDPRESS_SITE = u"https://wordpress.org/";
const char16_t* const WORDPRESS_JA_SITE = u"https://ja.wordpress.org/";
const char16_t* const WORDPRESS_SITE_NAME = u"WordPress.org";

// Returns the new element so that calls can nest: add(add(aside, u"ul"), u"li") puts a ul into
// aside, then an li into that ul, and hands back the li. The innermost call runs first, so a chain
// reads from the outside of the tree inwards.
dom::Element* add(dom::Node* parent, const char16_t* tag, Attributes attributes = {}) {
    dom::Element* e = CZoDomUtil::addElement(parent, tag, u"", u"");
    for (const auto& [name, value] : attributes) CZoDomUtil::setAttr(e, name, value, false);
    return e;
}

void text(dom::Node* parent, const char16_t* data) { CZoDomUtil::addText(parent, data); }

// A null title leaves the h1 out altogether instead of adding an empty one. The heading goes in
// before the aside is returned, so whatever the caller adds to it comes after the title.
dom::Element* widget(dom::Element* root, const char16_t* id, const char16_t* className, const char16_t* title) {
    dom::Element* aside = add(root, u"aside", {{u"id", id}, {u"class", className}});
    if (title) text(add(aside, u"h1", {{u"class", u"widget-title"}}), title);
    return aside;
}

// The one widget without a heading or a list: of the part's own style targets, only the one for
// the aside itself can match it.
void searchWidget(dom::Element* root) {
    dom::Element* aside = widget(root, u"search-2", u"widget widget_search", nullptr);
    dom::Element* form =
        add(aside, u"form", {{u"method", u"get"}, {u"id", u"searchform"}, {u"class", u"searchform"}, {u"role", u"search"}});
    // The label's "for" names the id of the search input below; the two must stay equal for the
    // label to belong to that field.
    text(add(form, u"label", {{u"for", u"s"}, {u"class", u"screen-reader-text"}}), u"検索");
    // The placeholder keeps "&hellip;" as these eight characters.
    add(form, u"input",
        {{u"type", u"search"}, {u"class", u"field"}, {u"name", u"s"}, {u"id", u"s"}, {u"value", u""},
         {u"placeholder", u"検索 &hellip;"}});
    add(form, u"input", {{u"type", u"submit"}, {u"class", u"submit"}, {u"id", u"searchsubmit"}, {u"value", u"検索"}});
}

void recentPostsWidget(dom::Element* root) {
    dom::Element* aside = widget(root, u"recent-posts-2", u"widget widget_recent_entries", u"最近の投稿");
    dom::Element* li = add(add(aside, u"ul"), u"li");
    text(add(li, u"a", {{u"href", u"#"}, {u"title", u"Hello world!"}}), u"Hello world!");
}

void recentCommentsWidget(dom::Element* root) {
    dom::Element* aside = widget(root, u"recent-comments-2", u"widget widget_recent_comments", u"最近のコメント");
    dom::Element* ul = add(aside, u"ul", {{u"id", u"recentcomments"}});
    dom::Element* li = add(ul, u"li", {{u"class", u"recentcomments"}});
    // Children keep the order of these calls, so the item reads "Hello world! に Mr WordPress より":
    // link, text, link, text. The spaces inside the two plain texts are what separates them from
    // the links.
    text(add(li, u"a", {{u"href", u"#"}}), u"Hello world!");
    text(li, u" に ");
    text(add(li, u"a", {{u"href", WORDPRESS_SITE}, {u"rel", u"external nofollow"}, {u"class", u"url"}}),
         u"Mr WordPress");
    text(li, u" より");
}

void archivesWidget(dom::Element* root) {
    dom::Element* aside = widget(root, u"archives-2", u"widget widget_archive", u"アーカイブ");
    dom::Element* li = add(add(aside, u"ul"), u"li");
    text(add(li, u"a", {{u"href", u""}, {u"title", u"2014年1月"}}), u"2014年1月");
}

void categoriesWidget(dom::Element* root) {
    dom::Element* aside = widget(root, u"categories-2", u"widget widget_categories", u"カテゴリー");
    dom::Element* li = add(add(aside, u"ul"), u"li", {{u"class", u"cat-item cat-item-1"}});
    text(add(li, u"a", {{u"href", u""}, {u"title", u"未分類 に含まれる投稿をすべて表示"}}), u"未分類");
}

// Builds li, a, then the lead text and an abbr side by side inside the link. With the lead "投稿の "
// the link reads "投稿の RSS"; the lead has to bring its own trailing space, and title goes on the
// link, not on the abbr.
void feedLink(dom::Element* ul, const char16_t* title, const char16_t* lead) {
    dom::Element* a = add(add(ul, u"li"), u"a", {{u"href", u"#"}, {u"title", title}});
    text(a, lead);
    text(add(a, u"abbr", {{u"title", u"Really Simple Syndication"}}), u"RSS");
}

// The list gets five items in the order of the calls: site admin, log out, the two feeds and the
// WordPress link. Both feed items share feedLink because only their title and lead differ.
void metaWidget(dom::Element* root) {
    dom::Element* aside = widget(root, u"meta-2", u"widget widget_meta", u"メタ情報");
    dom::Element* ul = add(aside, u"ul");
    text(add(add(ul, u"li"), u"a", {{u"href", u""}}), u"サイト管理");
    text(add(add(ul, u"li"), u"a", {{u"href", u"#"}}), u"ログアウト");
    feedLink(ul, u"このサイトを RSS2.0 で購読", u"投稿の ");
    feedLink(ul, u"すべての投稿への最新コメントを RSS で購読", u"コメントの ");
    text(add(add(ul, u"li"), u"a",
             {{u"href", WORDPRESS_JA_SITE},
              {u"title", u"Powered by WordPress, state-of-the-art semantic personal publishing platform."}}),
         WORDPRESS_SITE_NAME);
}

}  // namespace

dom::Element* WidgetAreaSampleTree::build(dom::Document* document, const CString& partId) {
    // The part id becomes the root's id. The null check comes before any widget is added, since
    // each of them needs the root as its parent.
    dom::Element* root = CZoDomUtil::createElement(document, u"div", partId, u"");
    if (!root) return nullptr;
    CZoDomUtil::setAttr(root, u"class", u"widget-area", false);
    CZoDomUtil::setAttr(root, u"role", u"complementary", false);
    // The order of these calls is the order of the widgets in the preview. Each aside must stay a
    // direct child of root, because the part's style targets start with "&> aside.widget".
    searchWidget(root);
    recentPostsWidget(root);
    recentCommentsWidget(root);
    archivesWidget(root);
    categoriesWidget(root);
    metaWidget(root);
    return root;
}
