// Attaching a post list (site form, title view) to a large site, against the
// same-output floor (PostListFloor.h), and the memory that re-attaching costs.
//
// Each iteration of BM_AttachVsFloor re-attaches the part and builds the floor's
// preview, in alternating order, timing each: the pair shares the machine's state,
// so other load moves both. The iteration time is the attach's; the counters give
// the floor's time and the ratio attach / floor of the summed times. Before the
// first iteration, the part's view and the floor's are compared as markup: a case
// whose outputs differ is reported as an error, not timed. A third build, after the
// pair, is the floor whose pass asks for memory ahead as the part's does
// (pf_floor_ms, and pf_ratio = attach / that floor): it shows how much of the ratio
// is the overlap of reads and how much the rest of the part's work. In the cold case a
// fourth timing reads the posts' memory in address order after emptied caches
// (stream_ms, and stream_ratio = attach / that read): what no pass that reads the
// posts can undercut.
//
// BM_AttachVsFloor measures a cold attach: no command is open, and before each
// attach (untimed) every post is given its own hidden flag again, which changes
// nothing shown but moves every post's change stamp on, so the part looks at every
// post again each time. BM_AttachAfterEditVsFloor is the editor's case after an edit:
// before each attach one post (another each time) is changed the same way, so the
// part looks again at that post only. BM_ReattachVsFloor is the editor's case after a
// setting change: the model stays, and each iteration re-attaches after a change of
// posts per page (10 to 13 in turn, the floor building the same), so the part reads
// only the posts its remembered pass kept, while no answer of a whole attach can be
// reused.
// BM_SharedAttachVsFloor attaches inside one host command (CZoCommandScope), as
// zohost's preview and theme do: every attach after the first takes the shown pages
// that the lists of the same settings share.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <optional>
#include <vector>

#include "BenchSite.h"
#include "PostListFloor.h"
#include "host/ZoCommandScope.h"
#include "host/ZoPart.h"
#include "host/ZoPartTemplate.h"

namespace {

using Clock = std::chrono::steady_clock;

PostListCase caseOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), state.range(1) == 0, state.range(2) == 0, static_cast<int>(state.range(3)),
            static_cast<int>(state.range(4))};
}

CZoPart* newPostList() {
    prepareBenchEngineer();
    return CZoEngineer::getInstance()->getPartTemplate(u"wp-post-list")->createPart(nullptr);
}

// Reads twice the machine's last-level cache (32 MB here) of other memory, so that
// what the caches hold is what a program that ran in between leaves.
void evictCaches() {
    static std::vector<unsigned char> other(64u << 20, 1);
    unsigned sum = 0;
    for (std::size_t i = 0; i < other.size(); i += 64) sum += other[i];
    benchmark::DoNotOptimize(sum);
}

// Reads one byte of every 64 from the lowest page of pages (after the list page) to
// past the highest, in address order: the least time in which any pass can read the
// posts' memory, as the generated site's posts and their strings and maps lie one after
// another in that span. The processor's prefetching follows such a read best.
double streamPostMemory(const std::vector<CZoPage*>& pages) {
    const char* low = nullptr;
    const char* high = nullptr;
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const char* page = reinterpret_cast<const char*>(pages[i]);
        if (!low || page < low) low = page;
        if (!high || page > high) high = page;
    }
    if (!low) return 0;
    const Clock::time_point t0 = Clock::now();
    unsigned sum = 0;
    for (const char* p = low; p < high + 1024; p += 64) sum += static_cast<unsigned char>(*static_cast<const volatile char*>(p));
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// From this many posts (about 62 MB of them) the caches cannot hold the site's posts.
constexpr int kPostsBeyondCaches = 100000;

enum class Reuse {
    none,             // every post changed before every attach
    onePostChanged,   // one post changed before every attach
    settingsChanged,  // the model unchanged, posts per page changed before every attach
    command,          // inside one command
};

void attachVsFloor(benchmark::State& state, Reuse reuse) {
    std::optional<CZoCommandScope> command;
    if (reuse == Reuse::command) command.emplace();
    const PostListCase c = caseOf(state);
    BenchSite& s = BenchSite::of(c.posts);
    const std::vector<CZoPage*>& pages = s.site.getPostList(u"news")->pages();
    // A setter with the value the page has: nothing shown changes, the page's stamp moves.
    auto touch = [](CZoPage* page) { page->setHidden(page->isHidden()); };
    std::size_t nextEdited = 1;
    std::vector<PostListCase> variants{c};
    if (reuse == Reuse::settingsChanged)
        for (int more = 1; more < 4; ++more) variants.push_back({c.posts, c.byTitle, c.ascending, c.filters, c.perPage + more});
    CErrorInfo errors;
    std::vector<CZoPart*> parts;
    dom::Document floorDocument;
    auto releaseParts = [&parts] {
        for (CZoPart* part : parts) {
            part->detach();
            part->release();
        }
    };

    for (const PostListCase& v : variants) {
        parts.push_back(newPostList());
        parts.back()->attach(s.elementFor(v), &s.document, &s.site, &errors);
        bool same = parts.back()->getViewElement() != nullptr;
        for (FloorPrefetch prefetch : {FloorPrefetch::none, FloorPrefetch::asThePart}) {
            dom::Element* floorView = buildFloorPreview(s, v, floorDocument, parts.back()->getPartId(), prefetch);
            same = same && dom::serialize(parts.back()->getViewElement()) == dom::serialize(floorView);
            floorDocument.destroyNode(floorView);
        }
        if (!same) {
            state.SkipWithError("the floor's preview differs from the part's");
            releaseParts();
            return;
        }
    }

    Clock::duration attachTime{};
    Clock::duration floorTime{};
    Clock::duration prefetchingFloorTime{};
    double streamSeconds = 0;
    bool floorFirst = false;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t v = next;
        next = (next + 1) % variants.size();
        // Untimed: setters that change nothing shown, but move the posts' stamps on.
        if (reuse == Reuse::none) {
            for (std::size_t i = 1; i < pages.size(); ++i) touch(pages[i]);
            evictCaches();  // so that the lines just written are not what the first of the pair meets
        }
        if (reuse == Reuse::onePostChanged) {
            touch(pages[nextEdited]);
            nextEdited = 1 + (nextEdited + 7919) % (pages.size() - 1);  // scattered through the list
        }
        auto timeAttach = [&] {
            const Clock::time_point t0 = Clock::now();
            parts[v]->detach();
            benchmark::DoNotOptimize(parts[v]->attach(s.elementFor(variants[v]), &s.document, &s.site, &errors));
            return Clock::now() - t0;
        };
        auto timeFloor = [&](FloorPrefetch prefetch) {
            const Clock::time_point t0 = Clock::now();
            dom::Element* view = buildFloorPreview(s, variants[v], floorDocument, parts[v]->getPartId(), prefetch);
            benchmark::DoNotOptimize(view);
            floorDocument.destroyNode(view);  // as the part's re-attach frees its old view
            return Clock::now() - t0;
        };
        Clock::duration a{};
        Clock::duration f{};
        if (floorFirst) {
            f = timeFloor(FloorPrefetch::none);
            a = timeAttach();
        } else {
            a = timeAttach();
            f = timeFloor(FloorPrefetch::none);
        }
        floorFirst = !floorFirst;
        attachTime += a;
        floorTime += f;
        // The floor with the part's prefetching, after the pair and not part of it; in the
        // cold case it meets emptied caches, as the first of the pair does. Only where the
        // caches cannot hold the posts: on smaller sites the emptying would take most of
        // the run's time, and what is asked for ahead matters little.
        if (c.posts >= kPostsBeyondCaches) {
            if (reuse == Reuse::none) evictCaches();
            prefetchingFloorTime += timeFloor(FloorPrefetch::asThePart);
            if (reuse == Reuse::none) {
                evictCaches();
                streamSeconds += streamPostMemory(pages);
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(a).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floorTime).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(attachTime).count() /
                              std::chrono::duration<double>(floorTime).count();
    if (c.posts < kPostsBeyondCaches) {
        releaseParts();
        return;
    }
    state.counters["pf_floor_ms"] =
        std::chrono::duration<double, std::milli>(prefetchingFloorTime).count() / iterations;
    state.counters["pf_ratio"] = std::chrono::duration<double>(attachTime).count() /
                                 std::chrono::duration<double>(prefetchingFloorTime).count();
    if (reuse == Reuse::none) {
        state.counters["stream_ms"] = 1000 * streamSeconds / iterations;
        state.counters["stream_ratio"] = std::chrono::duration<double>(attachTime).count() / streamSeconds;
    }
    releaseParts();
}

void BM_AttachVsFloor(benchmark::State& state) { attachVsFloor(state, Reuse::none); }
void BM_AttachAfterEditVsFloor(benchmark::State& state) { attachVsFloor(state, Reuse::onePostChanged); }
void BM_ReattachVsFloor(benchmark::State& state) { attachVsFloor(state, Reuse::settingsChanged); }
void BM_SharedAttachVsFloor(benchmark::State& state) { attachVsFloor(state, Reuse::command); }

// sizes x order key (0 title, 1 date) x direction (0 ASC, 1 DESC) x filter entries, 10 per page.
void attachCases(benchmark::internal::Benchmark* b) {
    for (long n : {1000L, 10000L, 100000L, 1000000L})
        for (long key : {0L, 1L})
            for (long descending : {0L, 1L})
                for (long filters : {0L, 1L, 2L}) b->Args({n, key, descending, filters, 10});
    b->ArgNames({"posts", "date", "desc", "filters", "per_page"});
}

// The sites where the caches cannot hold the posts, both keys and orders, 0 to 2
// filter entries; a count of iterations, not a minimum time, bounds the run.
void largeSiteCases(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{100000, 1000000}, {0, 1}, {0, 1}, {0, 1, 2}, {10}});
    b->ArgNames({"posts", "date", "desc", "filters", "per_page"});
    b->Iterations(40);
}

// Heap bytes that 10,000 re-attaches of one post list leave behind (glibc's count of
// bytes in use), and the page document's node count before and after.
void BM_ReattachMemory(benchmark::State& state) {
    const PostListCase c{1000, true, true, 2, 10};
    BenchSite& s = BenchSite::of(c.posts);
    dom::Element* element = s.elementFor(c);
    CErrorInfo errors;
    CZoPart* part = newPostList();
    part->attach(element, &s.document, &s.site, &errors);
    const std::size_t nodesBefore = s.document.getNodeCount();
    const std::size_t bytesBefore = mallinfo2().uordblks;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            part->detach();
            part->attach(element, &s.document, &s.site, &errors);
        }
    }
    const double bytesAfter = static_cast<double>(mallinfo2().uordblks);
    state.counters["bytes_left"] = bytesAfter - static_cast<double>(bytesBefore);
    state.counters["nodes_before"] = static_cast<double>(nodesBefore);
    state.counters["nodes_after"] = static_cast<double>(s.document.getNodeCount());
    part->detach();
    part->release();
}

}  // namespace

BENCHMARK(BM_AttachVsFloor)->Apply(attachCases)->UseManualTime()->MinTime(0.2)->Unit(benchmark::kMillisecond);
// An attach after one post changed takes a small part of the floor's time.
BENCHMARK(BM_AttachAfterEditVsFloor)->Apply(largeSiteCases)->UseManualTime()->Unit(benchmark::kMillisecond);
// A re-attach takes a small part of the floor's time (forty iterations: ten rounds
// of the four settings).
BENCHMARK(BM_ReattachVsFloor)->Apply(largeSiteCases)->UseManualTime()->Unit(benchmark::kMillisecond);
// A shared attach takes microseconds and the floor tens of milliseconds: a count of
// iterations, not a minimum time, bounds the run.
BENCHMARK(BM_SharedAttachVsFloor)
    ->ArgsProduct({{100000, 1000000}, {0, 1}, {0}, {0, 1, 2}, {10}})
    ->ArgNames({"posts", "date", "desc", "filters", "per_page"})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReattachMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
