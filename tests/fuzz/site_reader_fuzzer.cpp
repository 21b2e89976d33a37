// Fuzz target: the reference host's site-folder reader. Most inputs are one page
// document for the XHTML reader, serialized when it was read; the others become a
// site folder (a manifest grown from the input with its members, kinds, dates,
// taxonomies, categories and contents, or the raw bytes as the manifest, and page
// files) read by readSite. Anything wrong must come back as a SiteError, and the
// markup written from a page that was read must hold no "<?". The checker that
// reads without making a document must take exactly the texts the reader takes,
// and every post of a site that was read must get its content element.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "FuzzInput.h"
#include "host/ZoEngineer.h"
#include "host/dom.h"
#include "output/markup_writer.h"
#include "site/site_error.h"
#include "site/site_reader.h"
#include "site/xhtml_reader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The process's own site folder, removed when the process ends.
class SiteFolder {
public:
    SiteFolder() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        m_path = base / ("zowp-site-fuzz-" + std::to_string(getpid()));
    }
    ~SiteFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path& folder() {
    static const SiteFolder site;
    return site.path();
}

std::string utf8(FuzzInput& in, std::initializer_list<const char16_t*> words, std::size_t maxLength = 24) {
    return in.word(words, maxLength).toUtf8();
}

std::string xhtml(FuzzInput& in) {
    return utf8(in, {u"<html><body><div data-zo-part=\"wp-post-list\"><post-list post-type=\"news\" view-type=\"simple\" title=\"t\"/></div></body></html>",
                     u"<html><body><content data-zo-part=\"wp-post-list\"/><div data-zo-part=\"wp-widget-area\"><name>n</name></div></body></html>",
                     u"<p>&amp;&#x41;<![CDATA[x]]></p>", u"<a><b/></a>"},
                256);
}

json manifest(FuzzInput& in) {
    json site = json::object();
    if (in.flag()) site["name"] = utf8(in, {u"site"});
    if (in.flag()) site["wordpress"] = in.flag();
    if (in.flag()) site["class-query"] = in.flag();
    if (in.flag()) site["theme"] = {{"name", utf8(in, {u"T"})}, {"version", utf8(in, {u"1.0"})}};
    json types = json::array();
    for (int n = in.number<int>(0, 2); n > 0; --n) {
        json type = {{"id", utf8(in, {u"news", u"post", u"page"})}};
        if (in.flag()) type["category-key"] = utf8(in, {u"news_cat", u"category"});
        if (in.flag()) type["built-in"] = in.flag();
        if (in.flag()) type["count"] = in.number<int>(-2, 100000);
        types.push_back(type);
    }
    if (!types.empty()) site["post-types"] = types;
    json taxonomies = json::array();
    for (int n = in.number<int>(0, 2); n > 0; --n) {
        json taxonomy = {{"id", utf8(in, {u"news_cat", u"category", u"post_tag"})},
                         {"post-type", utf8(in, {u"news", u"post"})}};
        if (in.flag()) taxonomy["format"] = utf8(in, {u"category", u"tag"});
        json categories = json::array();
        for (int c = in.number<int>(0, 3); c > 0; --c)
            categories.push_back({{"name", utf8(in, {u"a", u"b", u"c"})}, {"parent", utf8(in, {u"", u"a", u"b", u"c"})}});
        if (!categories.empty()) taxonomy["categories"] = categories;
        taxonomies.push_back(taxonomy);
    }
    if (!taxonomies.empty()) site["taxonomies"] = taxonomies;
    json pages = json::array();
    for (int n = in.number<int>(0, 4); n > 0; --n) {
        json page = {{"html", utf8(in, {u"index.html", u"news.html", u"news\\01.html", u"a/b.html", u"../x.html"})}};
        if (in.flag()) page["kind"] = utf8(in, {u"page", u"list", u"post", u"archive"});
        if (in.flag()) page["id"] = utf8(in, {u"home", u"news"});
        if (in.flag()) page["post-type"] = utf8(in, {u"news", u"post", u"page"});
        if (in.flag()) page["file"] = utf8(in, {u"index.xhtml", u"news.xhtml", u"missing.xhtml", u"../x", u"/etc/passwd"});
        if (in.flag()) page["theme-file"] = utf8(in, {u"index.php", u"a b.php"});
        if (in.flag()) page["date"] = utf8(in, {u"2026-01-31", u"2026-01-31T09:30", u"2026-01-31T09:30:00+09:00", u"9999-12-31T23:59:59Z", u"0000-00-00"});
        if (in.flag()) page["taxonomies"] = {{utf8(in, {u"news_cat", u"category"}), utf8(in, {u"a", u"a,b"})}};
        if (in.flag()) page["content"] = xhtml(in);
        if (in.flag()) page["hidden"] = in.flag();
        if (in.flag()) page["template"] = in.flag();
        pages.push_back(page);
    }
    site["pages"] = pages;
    if (in.flag()) site["current"] = utf8(in, {u"home", u"index.html"});
    return site;
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void readFolder(FuzzInput& in, const std::uint8_t* data, std::size_t size, bool rawManifest) {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder(), ec);
    if (rawManifest) {
        writeFile(folder() / zohost::kManifestName, std::string(reinterpret_cast<const char*>(data), size));
    } else {
        writeFile(folder() / zohost::kManifestName, manifest(in).dump(-1, ' ', false, json::error_handler_t::replace));
        writeFile(folder() / "index.xhtml", xhtml(in));
        writeFile(folder() / "news.xhtml", xhtml(in));
    }
    CZoEngineer::destroyInstance();
    CZoEngineer::createInstance();
    try {
        const auto site = zohost::readSite(folder());
        for (const zohost::SitePage& p : site->pages)
            if (p.kind == zohost::PageKind::Post && !p.page->getContentElement()) __builtin_trap();
    } catch (const zohost::SiteError&) {
    }
    CZoEngineer::destroyInstance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] % 8;
    ++data;
    --size;
    if (mode >= 2) {
        const zohost::XhtmlSource source{"page.xhtml", std::string(reinterpret_cast<const char*>(data), size), 1};
        bool checked = true;
        try {
            std::string text = source.text;
            zohost::XhtmlChecker().check(text);
        } catch (const zohost::SiteError&) {
            checked = false;
        }
        zohost::ElementLines lines;
        bool read = false;
        try {
            std::unique_ptr<dom::Document> document = zohost::readXhtml(source, &lines);
            (void)dom::serialize(document.get());
            // The markup a theme template is made of never opens PHP, whatever
            // texts, CDATA sections and dropped comments the page had.
            if (zohost::writeMarkup(document.get(), {}).view().find(u"<?") != std::u16string_view::npos)
                __builtin_trap();
            read = true;
        } catch (const zohost::SiteError&) {
        }
        if (read != checked) __builtin_trap();
        return 0;
    }
    FuzzInput in(data, size);
    readFolder(in, data, size, mode == 1);
    return 0;
}
