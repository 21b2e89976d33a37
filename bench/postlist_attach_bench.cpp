// Attaching a post list to a large site (site form, title view, 10 posts per page,
// a display filter of two entries, sorted by title), beside a baseline that does
// only the work no attach can avoid: copy the site's list, test the same filter
// against the same taxonomy maps and sort with std::stable_sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "host/ZoSite.h"
#include "parts/postlist/ZoPartPostList.h"
#include "plugin/src/templates/part_templates.h"

namespace {

const char16_t* const kAreas[] = {u"tokyo", u"osaka", u"kyoto", u"nagoya"};
const char16_t* const kTopics[] = {u"sports", u"music", u"food"};

// A site with n posts of "news" and a page holding one post list element.
struct BenchSite {
    explicit BenchSite(int n) {
        CZoPage* listPage = site.addPage(std::make_unique<CZoPage>());
        listPage->setHtmlFileName(u"news\\index.html");
        site.postList(u"news").addPage(listPage);
        unsigned seed = 12345;
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            auto post = std::make_unique<CZoPost>();
            // Titles in scrambled order, with duplicates, so that the sort has work and ties.
            post->setTitle(CString::Formatted(u"Post title %d", static_cast<int>((seed >> 8) % static_cast<unsigned>(n))));
            post->setHtmlFileName(CString::Formatted(u"news\\p%d.html", i));
            post->setDate(1584273600LL + i);
            post->setTaxonomyValues(u"area", CString(kAreas[i % 4]) + u", " + kAreas[(i / 4) % 4]);
            post->setTaxonomyValues(u"topic", kTopics[(i / 3) % 3]);
            site.postList(u"news").addPage(site.addPage(std::move(post)));
        }
        body = document.createElement(u"body");
        document.appendChild(body);
        element = CZoDomUtil::addElement(body, u"div");
        dom::Element* settings = CZoDomUtil::addElement(element, u"post-list");
        settings->setAttribute(u"post-type", u"news");
        settings->setAttribute(u"view-type", u"title");
        settings->setAttribute(u"title", u"News");
        settings->setAttribute(u"posts-per-page", u"10");
        settings->setAttribute(u"category-name", u"tokyo,sports;topic");
        settings->setAttribute(u"orderby", u"title");
        settings->setAttribute(u"order", u"ASC");
    }

    CZoSite site;
    dom::Document document;
    dom::Element* body = nullptr;
    dom::Element* element = nullptr;
};

BenchSite& siteOf(int n) {
    static std::map<int, std::unique_ptr<BenchSite>> sites;
    auto& s = sites[n];
    if (!s) s = std::make_unique<BenchSite>(n);
    return *s;
}

void prepareEngineer() {
    CZoEngineer* engineer = CZoEngineer::createInstance();
    if (!engineer->getPostType(u"news")) {
        engineer->registerPartTemplate(new CZoPartTemplatePostList);
        engineer->addUserPostType(u"news", u"ニュース", u"area");
        engineer->addUserTaxonomy(u"news", u"area", u"地域", CategoryMap(), true);
        engineer->addUserTaxonomy(u"news", u"topic", u"話題", CategoryMap(), false);
    }
}

void BM_AttachPostList(benchmark::State& state) {
    prepareEngineer();
    BenchSite& s = siteOf(static_cast<int>(state.range(0)));
    const CZoPartTemplate* t = CZoEngineer::getInstance()->getPartTemplate(u"wp-post-list");
    CErrorInfo errors;
    for (auto _ : state) {
        CZoPart* part = t->createPart(nullptr);
        const bool shown = part->attach(s.element, &s.document, &s.site, &errors);
        benchmark::DoNotOptimize(shown);
        part->detach();
        part->release();
    }
    state.SetComplexityN(state.range(0));
}

// The baseline's own filter test: every entry's value among the trimmed
// comma-separated values of its taxonomy.
bool hasValue(std::u16string_view values, std::u16string_view value) {
    for (std::size_t start = 0; start <= values.size();) {
        std::size_t end = values.find(u',', start);
        if (end == std::u16string_view::npos) end = values.size();
        std::u16string_view piece = values.substr(start, end - start);
        while (!piece.empty() && CString::isSpace(piece.front())) piece.remove_prefix(1);
        while (!piece.empty() && CString::isSpace(piece.back())) piece.remove_suffix(1);
        if (piece == value) return true;
        start = end + 1;
    }
    return false;
}

void BM_Baseline(benchmark::State& state) {
    BenchSite& s = siteOf(static_cast<int>(state.range(0)));
    const std::pair<CString, CString> filters[] = {{u"area", u"tokyo"}, {u"topic", u"sports"}};
    for (auto _ : state) {
        std::vector<CZoPage*> pages = s.site.getPostList(u"news")->pages();
        pages.erase(pages.begin());
        std::erase_if(pages, [&](CZoPage* page) {
            const auto& taxonomies = static_cast<CZoPost*>(page)->taxonomies();
            for (const auto& [taxonomy, value] : filters) {
                auto it = taxonomies.find(taxonomy);
                if (it == taxonomies.end() || !hasValue(it->second.view(), value.view())) return true;
            }
            return false;
        });
        std::stable_sort(pages.begin(), pages.end(),
                         [](const CZoPage* a, const CZoPage* b) { return a->getTitle() < b->getTitle(); });
        benchmark::DoNotOptimize(pages.data());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_AttachPostList)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_Baseline)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
