// The list preview of a post list and its entry builders.
#include "parts/postlist/PostListPreview.h"

#include <algorithm>
#include <utility>

#include "host/KavCommon.h"
#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"
#include "parts/postlist/PostDateText.h"
#include "parts/postlist/PostListNavigationLabels.h"
#include "parts/postlist/PostListSharedPages.h"
#include "parts/postlist/PostListWorkingList.h"
#include "parts/postlist/ZoPartPostList.h"

namespace {

// Builds the element tree that shows a post list in the editor. The build step creates the part's
// root element, then appends a linked heading, the entries and finally either page navigation or a
// "more" link. A WordPress site gets placeholder entries, passed on as null pages, while another
// site gets its own posts, picked through the working list and the display filter. The view type
// decides both the container around the entries and the pieces inside each one. The tags and
// classes written here are what the selectors in getStyleHelpers match, so the two must change
// together.
constexpr int kSampleEntryCount = 5;
// The most sample entries a WordPress-form preview shows: the count comes from the
// page file, and a typed or hand-edited "posts-per-page" of two thousand million
// must not fill the document (and the memory) with identical samples.
constexpr int kMaxSampleEntryCount = 100;

// The texts are taken by value and moved into the tree: an entry's title, link and
// date are made for it and copied nowhere else.
dom::Element* addLink(dom::Node* parent, CString href, CString text) {
    dom::Element* a = CZoDomUtil::addElement(parent, u"a");
    CZoDomUtil::setAttr(a, u"href", std::move(href), false);
    CZoDomUtil::addText(a, std::move(text));
    return a;
}

dom::Element* addTextElement(dom::Node* parent, const CString& tag, CString text, const CString& className = u"") {
    dom::Element* e = CZoDomUtil::addElement(parent, tag, u"", className);
    CZoDomUtil::addText(e, std::move(text));
    return e;
}

// A null page gives an empty link, so callers need no check of their own.
CString linkOf(const CZoPage* page) {
    CString link = page ? page->getHtmlFileName() : CString();
    conv_std_path(link);
    return link;
}

}  // namespace

// The flag is read once and holds for the life of this object. A part without a site takes the
// non-WordPress path, where the page list is then null.
PostListPreview::PostListPreview(CZoPartPostList& part)
    : m_part(part), m_wordPress(part.getSite() && part.getSite()->isWordPress()) {}

bool PostListPreview::build(dom::Document* document, CErrorInfo* errorInfo) {
    // The part id becomes the element id, and the classes carry the stored keyword and the post
    // type: "full" and "post" give "mur-viewtype-full mur-posttype-post".
    dom::Element* view = CZoDomUtil::createElement(
        document, u"div", m_part.m_partId,
        u"mur-viewtype-" + m_part.m_viewTypeKeyword + u" mur-posttype-" + m_part.m_postType);
    // The part receives the pointer before the check, so after a failed creation it holds null and
    // not an earlier view.
    m_part.setViewElement(view);
    if (!view) return false;

    PostListWorkingList working;
    // Stays null on a WordPress site, where addMoreLink does not read it, and when there is no
    // site, where addMoreLink then adds nothing.
    const CZoPageList* pageList = nullptr;
    if (!m_wordPress) {
        pageList = m_part.getSite() ? m_part.getSite()->getPostList(m_part.m_postType) : nullptr;
        working = buildWorkingList(pageList);
    }

    dom::Element* heading = CZoDomUtil::addElement(view, u"h3");
    addLink(heading, working.headingLink, m_part.m_title);

    addEntries(view, working, errorInfo);

    // Both conditions count: a non-WordPress list gets the "more" link even if its pagination flag
    // is set.
    if (m_wordPress && m_part.m_pagination)
        addNavigation(view);
    else
        addMoreLink(view, pageList);
    return true;
}

void PostListPreview::addEntries(dom::Element* view, const PostListWorkingList& working, CErrorInfo* errorInfo) {
    std::vector<CZoPage*> entries;
    if (m_wordPress) {
        // Values below 1 fall back to 5 samples, 7 gives 7, and 250 is cut to 100.
        const int count = m_part.m_postsPerPage < 1 ? kSampleEntryCount : std::min(m_part.m_postsPerPage, kMaxSampleEntryCount);
        // Each sample is a null page; the entry builders take their text from the part's settings
        // instead.
        entries.assign(static_cast<std::size_t>(count), nullptr);
    } else {
        // Returning here keeps an empty dl or ul out of the view. The caller still goes on to the
        // "more" link.
        if (working.empty) {
            addTextElement(view, u"p", u"投稿記事がありません。", u"postlist-nopost");
            return;
        }
        std::vector<FilterRow> filters;
        CZoEngineer* engineer = CZoEngineer::getInstance();
        // Without an engineer the filter text is parsed with a null post type.
        parseFilterText(m_part.m_displayFilter, filters,
                        engineer ? engineer->getPostType(m_part.m_postType) : nullptr);
        entries = sharedShownPages(m_part.getSite(), working, filters, m_part.m_orderKey, m_part.m_order,
                                   m_part.m_postsPerPage);
    }

    dom::Element* container = view;
    // The date and content views put dt/dd pairs in one dl, and the title view puts li items in
    // one ul. The article views append straight to the root element.
    switch (m_part.m_viewType) {
        case CZoPartPostList::VIEW_DATE:
        case CZoPartPostList::VIEW_CONTENT: container = CZoDomUtil::addElement(view, u"dl"); break;
        case CZoPartPostList::VIEW_TITLE: container = CZoDomUtil::addElement(view, u"ul"); break;
        default: break;
    }
    for (CZoPage* page : entries) addEntry(container, page, errorInfo);
}

// The order of the calls in each case is the order of the pieces on the page. The dl views add two
// siblings per entry with no wrapper, so a dt must be directly followed by its dd.
void PostListPreview::addEntry(dom::Element* container, CZoPage* page, CErrorInfo* errorInfo) {
    // Shared by the three article views; returns the article so that the caller can append the
    // body after the header.
    auto addArticleWithTitle = [&]() {
        dom::Element* article = CZoDomUtil::addElement(container, u"article");
        dom::Element* header = CZoDomUtil::addElement(article, u"header");
        addTitleLink(CZoDomUtil::addElement(header, u"h4"), page);
        return article;
    };
    switch (m_part.m_viewType) {
        case CZoPartPostList::VIEW_SIMPLE: {
            dom::Element* article = addArticleWithTitle();
            addContent(article, page, errorInfo);
            addDate(article, page);
            break;
        }
        case CZoPartPostList::VIEW_THUMBNAIL: {
            dom::Element* article = addArticleWithTitle();
            addThumbnail(article, page);
            addContent(article, page, errorInfo);
            break;
        }
        case CZoPartPostList::VIEW_DATE:
            addDate(container, page);
            addTitleLink(CZoDomUtil::addElement(container, u"dd"), page);
            break;
        case CZoPartPostList::VIEW_CONTENT:
            addTitleLink(CZoDomUtil::addElement(container, u"dt"), page);
            addContent(CZoDomUtil::addElement(container, u"dd"), page, errorInfo);
            break;
        case CZoPartPostList::VIEW_TITLE: addTitleLink(CZoDomUtil::addElement(container, u"li"), page); break;
        default: {  // the full view, also for any number outside the table
            dom::Element* article = addArticleWithTitle();
            addThumbnail(article, page);
            addContent(article, page, errorInfo);
            // addDate returns the footer element it has just made, so the extra items land after
            // the date in the same footer.
            addFooterItems(addDate(article, page), page);
            break;
        }
    }
}

// Each item is preceded by a separator because the footer already begins with the date. Samples of
// type "post" show category, tags, author and comment link; samples of other types show only
// category and comment link.
void PostListPreview::addFooterItems(dom::Element* footer, CZoPage* page) {
    if (m_wordPress) {
        addSeparator(footer);
        dom::Element* category = addTextElement(footer, u"span", u"カテゴリ：");
        addLink(category, u"#", u"未分類");
        if (m_part.m_postType == u"post") {
            addSeparator(footer);
            addTextElement(footer, u"span", u"タグ： ");
            addSeparator(footer);
            addTextElement(footer, u"span", u"作成者：admin");
        }
        addSeparator(footer);
        addLink(CZoDomUtil::addElement(footer, u"span"), u"#", u"コメントをどうぞ");
        return;
    }
    const CZoPost* post = dynamic_cast<const CZoPost*>(page);
    CZoEngineer* engineer = CZoEngineer::getInstance();
    // A page that is not a post has no taxonomies to list, so its footer keeps the date alone.
    if (!post || !engineer) return;
    for (const auto& [identifier, values] : post->taxonomies()) {
        const CZoTaxonomy* taxonomy = engineer->getTaxonomy(identifier);
        // An identifier the engineer does not know is skipped before the separator is written,
        // which avoids a separator with nothing after it.
        if (!taxonomy) continue;
        addSeparator(footer);
        addTextElement(footer, u"span", taxonomy->getLabel() + u"：" + values);
    }
}

void PostListPreview::addTitleLink(dom::Node* node, CZoPage* page) {
    CString text;
    CString href;
    if (m_wordPress) {
        if (m_sampleTitle.IsEmpty()) {
            const CString& postType = m_part.m_postType;
            m_sampleTitle = m_part.m_title + (postType == u"news" || postType == u"post" ? u"タイトル" : u"名");
        }
        text = m_sampleTitle;
        href = u"#";
    } else if (const CZoPost* post = dynamic_cast<const CZoPost*>(page)) {
        text = post->getTitle();
        href = linkOf(post);
    }
    addLink(node, std::move(href), std::move(text));
}

void PostListPreview::addThumbnail(dom::Node* node, CZoPage* page) {
    CString path;
    CString alt;
    CString title;
    if (m_wordPress) {
        if (m_sampleThumbnail.IsEmpty())
            m_sampleThumbnail = CKavCommon::getProductFolder(CKavCommon::FOLDER_PRODUCT_DATA, 0) + u"theme\\" + u"sample.jpg";
        path = m_sampleThumbnail;
        alt = u"foo";
        title = u"foo";
    } else if (const CZoPost* post = dynamic_cast<const CZoPost*>(page)) {
        path = post->getThumbnail();
        alt = getBaseFname(path);
    }
    if (path.IsEmpty()) return;
    dom::Element* img = CZoDomUtil::addElement(CZoDomUtil::addElement(node, u"p"), u"img");
    if (img)
        img->reserveAttributes(2 + (m_wordPress ? 1 : 0) + (alt.IsEmpty() ? 0 : 1) + (title.IsEmpty() ? 0 : 1));
    CZoDomUtil::setAttr(img, u"width", u"150", false);
    if (m_wordPress) CZoDomUtil::setAttr(img, u"height", u"150", false);
    CZoDomUtil::setAttr(img, u"src", std::move(path), false);
    if (!alt.IsEmpty()) CZoDomUtil::setAttr(img, u"alt", std::move(alt), false);
    if (!title.IsEmpty()) CZoDomUtil::setAttr(img, u"title", u"foo", false);
}

void PostListPreview::addContent(dom::Node* node, CZoPage* page, CErrorInfo* errorInfo) {
    if (m_wordPress) {
        dom::Element* div = CZoDomUtil::addElement(node, u"div", u"", u"entry-content");
        const CZoPage* shown = page ? page : (m_part.getSite() ? m_part.getSite()->getCurrentPage() : nullptr);
        if (shown && shown->isTemplate()) {
            addRichSample(div);
            return;
        }
        const bool full = m_part.m_viewType == CZoPartPostList::VIEW_FULL;
        if (m_sampleContent.IsEmpty())
            m_sampleContent = u"ここに" + m_part.m_title + (full ? u"内容が入ります。" : u"説明の要約が入ります。");
        for (int i = 0, n = full ? 3 : 2; i < n; ++i) addTextElement(div, u"p", m_sampleContent);
        return;
    }

    if (!m_contentTemplateKnown) {
        CZoEngineer* engineer = CZoEngineer::getInstance();
        m_contentTemplate = engineer ? engineer->getPartTemplate(u"entry-content") : nullptr;
        m_contentTemplateKnown = true;
    }
    CZoPart* child = m_contentTemplate ? m_contentTemplate->createPart(&m_part) : nullptr;
    if (!child || !node) {
        if (child) child->release();
        return;
    }
    dom::Element* content = page ? page->getContentElement() : nullptr;
    if (!child->attach(content, node->getOwnerDocument(), m_part.getSite(), errorInfo)) {
        child->detach();
        child->release();
        return;
    }
    m_part.m_childParts.push_back(child);
    if (dom::Element* childView = child->getViewElement()) {
        childView->setPartTop(true);
        node->appendChild(childView);
    }
}

// Gives the style editor's text targets something to show: a paragraph with a link and one heading
// of each level.
void PostListPreview::addRichSample(dom::Node* node) {
    dom::Element* paragraph = addTextElement(node, u"p", u"段落");
    addLink(paragraph, u"#", u"リンク");
    const char16_t* const headings[][2] = {{u"h1", u"見出し1"}, {u"h2", u"見出し2"}, {u"h3", u"見出し3"},
                                           {u"h4", u"見出し4"}, {u"h5", u"見出し5"}, {u"h6", u"見出し6"}};
    for (const auto& heading : headings) addTextElement(node, heading[0], heading[1]);
}

dom::Element* PostListPreview::addDate(dom::Node* node, CZoPage* page) {
    const CZoPost* post = m_wordPress ? nullptr : dynamic_cast<const CZoPost*>(page);
    CString text = post ? formatLocalDate(post->getDate()) : CString(u"2015年1月1日");
    return addTextElement(node, m_part.m_viewType == CZoPartPostList::VIEW_DATE ? u"dt" : u"footer", std::move(text));
}

void PostListPreview::addSeparator(dom::Node* node) { addTextElement(node, u"span", u" ｜"); }

void PostListPreview::addNavigation(dom::Element* view) {
    // The labels the theme's navigation shows (the same table), not labels of its own.
    const PostListNavigationLabels labels = navigationLabels(m_part.m_orderKey);
    // The arrows point outwards, left before its label and right after its label. The labels
    // depend on the order key alone, not on the sort direction.
    const CString left = u"\u00AB " + labels.left;
    const CString right = labels.right + u" \u00BB";

    dom::Element* nav = CZoDomUtil::addElement(view, u"nav");
    CZoDomUtil::setAttr(nav, u"role", u"navigation", false);
    CZoDomUtil::setAttr(nav, u"id", u"mur-pagenation", false);
    CZoDomUtil::setAttr(nav, u"class", u"navigation-post", false);
    addTextElement(nav, u"h1", u"投稿ナビゲーション");
    addLink(CZoDomUtil::addElement(nav, u"div", u"", u"nav-previous"), u"#", left);
    addLink(CZoDomUtil::addElement(nav, u"div", u"", u"nav-next"), u"#", right);
}

void PostListPreview::addMoreLink(dom::Element* view, const CZoPageList* pageList) {
    CString link;
    if (m_wordPress) {
        link = u"#";
    } else {
        // Counted on the site's list as it stands: list page, hidden and filtered posts included.
        const int perPage = m_part.m_postsPerPage;
        if (!pageList || perPage <= 0 || perPage >= pageList->getCount() - 1) return;
        link = linkOf(pageList->getPageAt(0));
    }
    addLink(CZoDomUtil::addElement(view, u"div", u"", u"mur-more-entry"), std::move(link), u"\u00BB 続きを読む");
}
