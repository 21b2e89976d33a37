// The archive and entry preview of a post list in the content area.
#include "parts/postlist/ArchiveEntryPreview.h"

#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "parts/postlist/PostDateText.h"
#include "parts/postlist/PostListPreview.h"
#include "parts/postlist/ZoPartPostList.h"

namespace {

// Builds a one-article preview from the site's current page. The page's kind and its template flag
// are settled first and written into the part's settings; the view then grows in document order:
// archive heading, entry header, content, footer and navigation. A template page gets placeholder
// texts and a navigation block, a real page its own title. The part is changed directly, so its
// former settings are gone after a successful build.
dom::Element* addTextElement(dom::Node* parent, const CString& tag, const CString& text,
                             const CString& className = u"") {
    dom::Element* e = CZoDomUtil::addElement(parent, tag, u"", className);
    CZoDomUtil::addText(e, text);
    return e;
}

dom::Element* addLink(dom::Node* parent, const CString& href, const CString& text) {
    dom::Element* a = CZoDomUtil::addElement(parent, u"a");
    CZoDomUtil::setAttr(a, u"href", href, false);
    CZoDomUtil::addText(a, text);
    return a;
}

}  // namespace

bool ArchiveEntryPreview::build(dom::Document* document, CErrorInfo* errorInfo) {
    CZoSite* site = m_part.getSite();
    m_part.m_partId = site ? site->getPartId(&m_part) : CString();

    CZoPage* page = site ? site->getCurrentPage() : nullptr;
    // A missing page makes both casts give null, so the check below also covers a missing site,
    // and page can be used freely after it.
    const CZoPost* post = dynamic_cast<const CZoPost*>(page);
    const bool archive = dynamic_cast<const CZoArchive*>(page) != nullptr;
    if (!post && !archive) return m_part.createErrorView(document);

    // A template page has no real entry to show, so this flag selects placeholders from here on.
    const bool sample = page->isTemplate();
    m_part.m_target = post ? u"entry" : u"archive";
    m_part.m_postType = page->getPostType();
    m_part.m_viewType = CZoPartPostList::VIEW_FULL;
    m_part.m_viewTypeKeyword = u"full";
    m_part.m_title = page->getTitle();
    // An article of the current page is neither filtered nor ordered, so these are cleared and
    // nothing from an earlier build lingers.
    m_part.m_displayFilter = CString();
    m_part.m_orderKey = CString();
    m_part.m_order = CString();
    m_part.m_postsPerPage = 0;
    m_part.m_pagination = sample;

    m_part.createStyle(CZoDomUtil::getFirstChild(m_part.getElement()), errorInfo);

    dom::Element* view =
        CZoDomUtil::createElement(document, u"div", m_part.m_partId, u"mur-viewtype-full mur-posttype-" + m_part.m_postType);
    m_part.setViewElement(view);
    if (!view) return false;

    if (archive) addTextElement(CZoDomUtil::addElement(view, u"header"), u"h1", u"アーカイブタイトル");

    dom::Element* article = CZoDomUtil::addElement(view, u"article");
    dom::Element* header = CZoDomUtil::addElement(article, u"header", u"", u"entry-header");
    dom::Element* title = CZoDomUtil::addElement(header, archive ? u"h4" : u"h1", u"", u"entry-title");
    // Three cases: a real page shows its own title as plain text, a template archive a linked
    // sample title in an h4, and a template post the sample title as plain text in an h1.
    if (!sample)
        CZoDomUtil::addText(title, page->getTitle());
    else if (archive)
        addLink(title, u"posts\\blog1.html", u"投稿タイトル");
    else
        CZoDomUtil::addText(title, u"投稿タイトル");

    PostListPreview(m_part).addContent(article, page, errorInfo);

    dom::Element* footer = CZoDomUtil::addElement(article, u"footer", u"", u"entry-meta");
    // The !post test also guards the call of getDate: a real archive has no post, so it shows 1
    // January 2016 as a template does.
    const std::int64_t date = sample || !post ? localMidnight(2016, 1, 1) : post->getDate();
    addTextElement(footer, u"span", formatLocalDate(date), u"date");

    CZoEngineer* engineer = CZoEngineer::getInstance();
    if (!sample && post && engineer) {
        std::map<CString, CString> taxonomies;
        post->getTaxonomyMap(taxonomies);
        // The map runs in order of identifier. A taxonomy labelled "Area" with the value "tokyo"
        // adds "|" and then "Area:tokyo"; the separator comes first because the date already
        // stands in the footer.
        for (const auto& [identifier, values] : taxonomies) {
            const CZoTaxonomy* taxonomy = engineer->getTaxonomy(identifier);
            // Skips before the separator is written, so an unknown taxonomy leaves no stray "|".
            if (!taxonomy) continue;
            addTextElement(footer, u"span", u"|", u"sep");
            addTextElement(footer, u"span", taxonomy->getLabel() + u":" + values);
        }
    }

    // Set from sample above, so real posts and archives get no navigation; its links lead to "#"
    // only.
    if (m_part.m_pagination) {
        dom::Element* nav = CZoDomUtil::addElement(view, u"nav");
        CZoDomUtil::setAttr(nav, u"role", u"navigation", false);
        CZoDomUtil::setAttr(nav, u"id", u"mur-pagenation", false);
        CZoDomUtil::setAttr(nav, u"class", u"navigation-post", false);
        addTextElement(nav, u"h1", u"投稿ナビゲーション");
        addLink(CZoDomUtil::addElement(nav, u"div", u"", u"nav-previous"), u"#", u"←以前の投稿");
        addLink(CZoDomUtil::addElement(nav, u"div", u"", u"nav-next"), u"#", u"新しい投稿→");
    }
    return true;
}
