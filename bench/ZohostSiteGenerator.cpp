/*
 * Builds a site as plain text: one XHTML document per page, written as the loop reaches it, and
 * one JSON manifest gathered in memory and written last. The page documents take their list
 * settings from a fixed table by page number, and the posts take titles and dates from a number
 * sequence with a fixed seed, so the same shape gives the same bytes on every run. Text goes into
 * the markup and the JSON without escaping, so the strings used here must not hold characters
 * special to either.
 */
#include "ZohostSiteGenerator.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// The settings a page's post lists take, in turn: both keys and both directions,
// 0 to 2 display-filter entries, a few page sizes.
struct ListSetting {
    const char* orderby;
    const char* order;
    const char* filter;
    int perPage;
    const char* viewType;
};

// Pages pick entries by page number modulo the table's length, so adding or moving an entry
// changes the lists of nearly every generated page.
const ListSetting kSettings[] = {
    {"date", "DESC", "", 10, "simple"},
    {"title", "ASC", "tokyo", 10, "title"},
    {"date", "ASC", "tokyo, sports;topic", 5, "date"},
    {"title", "DESC", "", 20, "full"},
    {"date", "DESC", "osaka", 10, "thumbnail"},
};
const int kSettingCount = sizeof kSettings / sizeof kSettings[0];

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the test brings out errors that appear only when the buffer is flushed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string postListElement(const ListSetting& s, int index) {
    std::string e = "<div data-zo-part=\"wp-post-list\"><post-list post-type=\"news\" view-type=\"";
    e += s.viewType;
    e += "\" title=\"一覧 " + std::to_string(index) + "\" posts-per-page=\"" + std::to_string(s.perPage);
    e += "\" orderby=\"" + std::string(s.orderby) + "\" order=\"" + s.order + "\"";
    // An empty filter leaves the attribute out altogether instead of writing it empty.
    if (*s.filter) e += " category-name=\"" + std::string(s.filter) + "\"";
    return e + "/></div>\n";
}

std::string pageDocument(int page, const std::string& title) {
    std::string d =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\">\n"
        "<head><meta charset=\"utf-8\"/><title>" + title + "</title>"
        "<style>body{font-family:sans-serif}article{border-bottom:1px solid #ddd}</style></head>\n"
        "<body>\n<header><strong>生成サイト</strong> <nav><a href=\"index.html\">ホーム</a> | "
        "<a href=\"news.html\">お知らせ</a></nav></header>\n<main>\n<h1>" + title + "</h1>\n"
        "<p>このページは計測のために生成されました。ページ " + std::to_string(page) + "。</p>\n";
    // Every page a list, every third page a second one with another setting.
    d += postListElement(kSettings[page % kSettingCount], 0);
    // The step of 2 is no multiple of the five settings, so the second list always differs from
    // the first. Page 3 gets entry 3 (title, DESC, 20) and then entry 0 (date, DESC, 10).
    if (page % 3 == 0) d += postListElement(kSettings[(page + 2) % kSettingCount], 1);
    d += "</main>\n<footer><p>© 2026</p></footer>\n</body>\n</html>\n";
    return d;
}

// Page 0 must be index.html, the target of the navigation's first link. Page 1 never takes its
// name from here, as the manifest calls it news.html.
std::string pageHtml(int page) { return page == 0 ? "index.html" : "p" + std::to_string(page) + ".html"; }

}  // namespace

void writeZohostSite(const std::filesystem::path& folder, const ZohostSiteShape& shape) {
    std::filesystem::create_directories(folder);
    static const char* const areas[] = {"tokyo", "osaka", "kyoto", "nagoya"};
    static const char* const topics[] = {"sports", "music", "food"};
    std::string json;
    // A rough size per entry that spares repeated growth: the default shape reserves 26.2 million
    // bytes. A low guess costs only a reallocation.
    json.reserve(static_cast<size_t>(shape.posts) * 260 + static_cast<size_t>(shape.pages) * 200);
    json += "{\n\"name\": \"生成サイト\",\n\"wordpress\": ";
    json += shape.wordpress ? "true" : "false";
    json += ",\n\"theme\": {\"name\": \"Generated\", \"author\": \"bench\", \"version\": \"1.0\"},\n"
            "\"post-types\": [{\"id\": \"news\", \"label\": \"お知らせ\", \"category-key\": \"area\"}],\n"
            "\"taxonomies\": [\n"
            " {\"id\": \"area\", \"label\": \"地域\", \"post-type\": \"news\", \"format\": \"category\", \"categories\": ["
            "{\"name\": \"tokyo\"}, {\"name\": \"osaka\"}, {\"name\": \"kyoto\"}, {\"name\": \"nagoya\"}]},\n"
            " {\"id\": \"topic\", \"label\": \"話題\", \"post-type\": \"news\", \"format\": \"tag\"}\n],\n"
            "\"pages\": [\n";
    for (int page = 0; page < shape.pages; ++page) {
        const std::string title = page == 1 ? "お知らせ" : "ページ " + std::to_string(page);
        const std::string file = "page-" + std::to_string(page) + ".xhtml";
        // Page 1 is the list page of "news", and its html name must match the navigation link in
        // pageDocument.
        json += page == 1 ? " {\"kind\": \"list\", \"post-type\": \"news\", \"title\": \"" + title +
                                "\", \"html\": \"news.html\", \"file\": \"" + file + "\"},\n"
                          : " {\"id\": \"page" + std::to_string(page) + "\", \"title\": \"" + title +
                                "\", \"html\": \"" + pageHtml(page) + "\", \"file\": \"" + file + "\"},\n";
        writeFile(folder / file, pageDocument(page, title));
    }
    // About two posts per title and per date, so that the lists' sorts meet ties.
    unsigned seed = 12345;
    // The added 1 keeps the divisor above zero for 0 or 1 posts. 100000 posts give 50001.
    const unsigned spread = static_cast<unsigned>(shape.posts) / 2 + 1;
    char date[32];
    for (int i = 0; i < shape.posts; ++i) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform
        // with a 32-bit unsigned.
        seed = seed * 1103515245u + 12345u;
        const unsigned day = (seed >> 4) % spread;
        // The variable day counts hours: 24 to a day, 720 to a month, 8640 to a year. Days stop at
        // 28, so each date is valid in any month. For 100000 posts the first seed is 3554416254
        // and day is 46573, which gives 2005-05-09T13:29.
        std::snprintf(date, sizeof date, "%04u-%02u-%02uT%02u:%02u", 2000 + day / 8640 % 100, 1 + day / 720 % 12,
                      1 + day / 24 % 28, day % 24, (seed >> 20) % 60);
        // The four backslashes in the source are two in the JSON, which a parser reads as one:
        // news\p0.html.
        json += " {\"kind\": \"post\", \"post-type\": \"news\", \"title\": \"記事 " +
                std::to_string((seed >> 8) % spread) + "\", \"html\": \"news\\\\p" + std::to_string(i) +
                ".html\", \"date\": \"" + date + "\"";
        if (i % 50 == 49) json += ", \"hidden\": true";
        // The second area changes every four posts, so 16 posts run through all pairs, including
        // equal ones. Post 5 has "osaka, osaka", post 6 has "kyoto, osaka" and the topic food.
        json += ", \"taxonomies\": {\"area\": \"" + std::string(areas[i % 4]) + ", " + areas[(i / 4) % 4] +
                "\", \"topic\": \"" + topics[(i / 3) % 3] + "\"}, \"content\": \"<p>記事 " + std::to_string(i) +
                " の本文です。</p>\"}";
        // JSON allows no comma after the last element.
        json += i + 1 < shape.posts ? ",\n" : "\n";
    }
    json += "],\n\"current\": \"page0\"\n}\n";
    // Written after all page documents, so a failure among those leaves no new manifest that names
    // them.
    writeFile(folder / "site.json", json);
}
