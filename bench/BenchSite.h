// A generated site for the post list benchmarks: n posts of "news" after the list
// page, titles and dates in scrambled order with ties, two taxonomies, one post in
// fifty hidden, and a page document that holds one post-list element per case.
#pragma once

#include <map>
#include <memory>

#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "host/ZoSite.h"
#include "plugin/src/templates/part_templates.h"

struct PostListCase {
    int posts;
    bool byTitle;
    bool ascending;
    int filters;  // 0 to 2 display-filter entries
    int perPage;

    const char16_t* orderKey() const { return byTitle ? u"title" : u"date"; }
    const char16_t* order() const { return ascending ? u"ASC" : u"DESC"; }
    // One bare value of the category taxonomy, then one value of another taxonomy.
    const char16_t* filterText() const {
        return filters == 0 ? u"" : filters == 1 ? u"tokyo" : u"tokyo, sports;topic";
    }
};

class BenchSite {
public:
    explicit BenchSite(int n) {
        static const char16_t* const areas[] = {u"tokyo", u"osaka", u"kyoto", u"nagoya"};
        static const char16_t* const topics[] = {u"sports", u"music", u"food"};
        CZoPage* listPage = site.addPage(std::make_unique<CZoPage>());
        listPage->setHtmlFileName(u"news\\index.html");
        site.postList(u"news").addPage(listPage);
        unsigned seed = 12345;
        const unsigned spread = static_cast<unsigned>(n) / 2 + 1;
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            auto post = std::make_unique<CZoPost>();
            // About two posts per title and per date, so that the sort meets ties.
            post->setTitle(CString::Formatted(u"Post title %d", static_cast<int>((seed >> 8) % spread)));
            post->setHtmlFileName(CString::Formatted(u"news\\p%d.html", i));
            post->setDate(1584273600LL + 60LL * static_cast<long long>((seed >> 4) % spread));
            post->setHidden(i % 50 == 49);
            post->setTaxonomyValues(u"area", CString(areas[i % 4]) + u", " + areas[(i / 4) % 4]);
            post->setTaxonomyValues(u"topic", topics[(i / 3) % 3]);
            site.postList(u"news").addPage(site.addPage(std::move(post)));
        }
        body = document.createElement(u"body");
        document.appendChild(body);
    }

    // The part element of a case (made once per case).
    dom::Element* elementFor(const PostListCase& c) {
        const CString key = CString::Formatted(u"%d/%d/%d/%d", c.byTitle, c.ascending, c.filters, c.perPage);
        dom::Element*& element = m_elements[key];
        if (element) return element;
        element = CZoDomUtil::addElement(body, u"div");
        dom::Element* settings = CZoDomUtil::addElement(element, u"post-list");
        settings->setAttribute(u"post-type", u"news");
        settings->setAttribute(u"view-type", u"title");
        settings->setAttribute(u"title", u"News");
        settings->setAttribute(u"posts-per-page", CString::Formatted(u"%d", c.perPage));
        settings->setAttribute(u"category-name", c.filterText());
        settings->setAttribute(u"orderby", c.orderKey());
        settings->setAttribute(u"order", c.order());
        return element;
    }

    // One site per size, kept for the whole run.
    static BenchSite& of(int n) {
        static std::map<int, std::unique_ptr<BenchSite>> sites;
        std::unique_ptr<BenchSite>& s = sites[n];
        if (!s) s = std::make_unique<BenchSite>(n);
        return *s;
    }

    CZoSite site;
    dom::Document document;
    dom::Element* body = nullptr;

private:
    std::map<CString, dom::Element*> m_elements;
};

// The engineer with the post list's template and the post type's two taxonomies.
inline void prepareBenchEngineer() {
    CZoEngineer* engineer = CZoEngineer::createInstance();
    if (engineer->getPostType(u"news")) return;
    engineer->registerPartTemplate(new CZoPartTemplatePostList);
    engineer->addUserPostType(u"news", u"ニュース", u"area");
    engineer->addUserTaxonomy(u"news", u"area", u"地域", CategoryMap(), true);
    engineer->addUserTaxonomy(u"news", u"topic", u"話題", CategoryMap(), false);
}
