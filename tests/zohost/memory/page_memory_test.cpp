// Peak heap while a page document is read, counted by a replaced operator new: a
// large page must cost a small multiple of its size (issue: 35 times at one time).
// A program of its own, so that no other test runs with the counting allocator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "site/site_error.h"
#include "site/xhtml_reader.h"

namespace {

// Bytes asked for and not yet given back, and the most there were.
std::size_t g_live = 0;
std::size_t g_peak = 0;

// Each block carries its size in front of it, so that delete can count it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedNew(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    g_live += size;
    if (g_live > g_peak) g_peak = g_live;
    return static_cast<char*>(block) + kHeader;
}

void countedDelete(void* p) {
    if (!p) return;
    void* block = static_cast<char*>(p) - kHeader;
    g_live -= *static_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return countedNew(size); }
void* operator new[](std::size_t size) { return countedNew(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try { return countedNew(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return countedNew(size); } catch (...) { return nullptr; }
}
void operator delete(void* p) noexcept { countedDelete(p); }
void operator delete[](void* p) noexcept { countedDelete(p); }
void operator delete(void* p, std::size_t) noexcept { countedDelete(p); }
void operator delete[](void* p, std::size_t) noexcept { countedDelete(p); }

namespace {

// A page of about size bytes: the head of the sample site's pages, then chunk repeated.
std::string page(const std::string& chunk, std::size_t size) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\">\n"
                       "<head><meta charset=\"utf-8\"/><title>会社案内</title></head>\n<body>\n";
    while (text.size() < size) text += chunk;
    return text + "</body>\n</html>\n";
}

struct PageCase {
    const char* name;
    std::string chunk;
    double bound;  // peak heap bytes per byte of the page, at most
};

TEST(PageMemory, ReadingAPageCostsASmallMultipleOfItsSize) {
    {
        // A module that allocates through its own operator new (a DLL) is not counted
        // here: a text the framework library copies (not one moved in) tells.
        dom::Document probe;
        const CString text(u"a text node longer than the short-string buffer");
        const std::size_t before = g_live;
        probe.createTextNode(text);
        if (g_live == before) GTEST_SKIP() << "the counting allocator does not see the framework library's allocations";
    }
    const PageCase cases[] = {
        {"the sample site's markup",
         "<header><strong>zowp サンプル</strong> — <nav><a href=\"index.html\">ホーム</a> | <a href=\"blog.html\">ブログ</a> | "
         "<a href=\"news.html\">お知らせ</a> | <a href=\"about.html\">会社案内</a></nav></header>\n<main>\n<h1>会社案内</h1>\n"
         "<p>私たちは <em>Web</em> と印刷物を作る小さなスタジオです。</p>\n<ul><li>デザイン</li><li>制作</li><li>運用</li></ul>\n"
         "</main>\n<footer><p>© 2026 zowp サンプル</p></footer>\n",
         10},
        {"long paragraphs", "<p>" + std::string(20, 'x') + [] {
             std::string s;
             for (int i = 0; i < 40; ++i) s += "これは長い文章の段落です。";
             return s;
         }() + "</p>\n", 4},
        {"an element every few bytes", "<i/><b>x</b>", 24},
    };
    for (const PageCase& c : cases) {
        constexpr std::size_t kSize = 2'000'000;
        std::string text = page(c.chunk, kSize);
        text.shrink_to_fit();  // as a file is read: no room to spare
        const double size = static_cast<double>(text.size());
        const std::size_t before = g_live - text.capacity();  // the text is counted as part of the cost
        g_peak = g_live;
        zohost::ElementLines lines;
        const auto document = zohost::readXhtml(zohost::XhtmlSource{"page.xhtml", std::move(text), 1}, &lines);
        ASSERT_NE(document->getDocumentElement(), nullptr) << c.name;
        const double ratio = static_cast<double>(g_peak - before) / size;
        RecordProperty(c.name, std::to_string(ratio));
        EXPECT_LE(ratio, c.bound) << c.name << ": peak heap " << ratio << " times the page";
        std::printf("%s: peak heap %.2f times the page\n", c.name, ratio);
    }
}

}  // namespace
