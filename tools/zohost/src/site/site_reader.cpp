// The manifest reader: flags, theme header, post types, taxonomies with their
// categories, pages and the current page, checked as they are read.
#include "site/site_reader.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "host/ZoEngineer.h"
#include "host/ZoModelRevision.h"
#include "host/address_sanitizer.h"
#include "host/ZoPage.h"
#include "site/json_fields.h"
#include "site/manifest_scan.h"
#include "site/manifest_tree.h"
#include "manage/IdentifierRule.h"
#include "site/page_names.h"
#include "site/page_values.h"
#include "site/reading_threads.h"
#include "site/site_date.h"
#include "site/site_error.h"
#include "site/site_files.h"
#include "site/site_names.h"
#include "site/site_paths.h"
#include "site/thread_heap.h"
#include "site/xhtml_reader.h"

namespace zohost {

namespace fs = std::filesystem;

namespace {

CString u16(const std::string& text) { return CString::fromUtf8(text); }

std::string indexed(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// A list member: absent gives an empty list.
const JsonValue& listMember(JsonFields& fields, const char* key) {
    static const JsonValue empty(rapidjson::kArrayType);
    const JsonValue& value = fields.member(key);
    if (value.IsNull()) return empty;
    if (!value.IsArray()) fields.fail(key, "must be a list");
    return value;
}

// Pages are read on threads when two or more may run. On two, while the host's pages
// were still made on the main thread, that was no faster than reading in turn; made on
// the reading threads, `theme` of 10^5 posts takes three quarters of the time in turn.
constexpr std::size_t kFewestPageThreads = 2;

// What the revision block of a page holds: a number for making it and for each of
// its setters, and its taxonomies' (more are taken from the shared number).
constexpr std::size_t kRevisionsPerPage = 16;

// What a reading thread's heap is grown by for the host's pages it makes, for each
// byte of the manifest that describes them (some four are used; more is not touched,
// and stays in the process). A heap outgrown is grown a page at a time, a call to the
// system each, which the other threads' page faults wait on.
constexpr std::size_t kPageBytesPerManifestByte = 5;

// What the manifest says of one page, read and checked, for the host's page.
struct PageFields {
    CString html, title, postType, thumbnail;
    bool hidden = false;
    bool isTemplate = false;
    std::optional<std::int64_t> date;
    std::vector<std::pair<CString, CString>> taxonomies;  // in the order of their ids
    PostContents* contents = nullptr;                     // a post's, with its key
    std::size_t contentKey = 0;
    std::unique_ptr<dom::Document> document;
};

class ManifestReader {
public:
    ManifestReader(HostSite& site, CZoEngineer& engineer, const SiteReading& reading)
        : m_site(site),
          m_engineer(engineer),
          m_reading(reading),
          m_label(pathToUtf8(site.folder / kManifestName)),
          m_realFolder(realSiteFolder(site.folder)) {}

    void read(std::string_view text) {
        if (m_reading.threads >= kFewestPageThreads && readApart(text)) return;
        const ManifestTree manifest(text, m_label);
        readRoot(manifest.root(), [&](const JsonValue& pages) {
            PageValues values(pages);
            if (!readPagesOnThreads(values, text.size())) readPagesInTurn(pages);
        });
    }

private:
    // The manifest's root object, its pages read by readPages (given the list).
    template <typename ReadPages>
    void readRoot(const JsonValue& rootValue, ReadPages readPages) {
        JsonFields root(rootValue, "the manifest", m_label);
        m_site.name = root.text("name", pathToUtf8(m_site.folder.filename()));
        m_site.site.setWordPress(root.flag("wordpress"));
        m_site.site.setClassQuery(root.flag("class-query"));
        readTheme(root.member("theme"));
        const JsonValue& postTypes = listMember(root, "post-types");
        for (rapidjson::SizeType i = 0; i < postTypes.Size(); ++i) readPostType(postTypes[i], indexed("post-types", i));
        const JsonValue& taxonomies = listMember(root, "taxonomies");
        for (rapidjson::SizeType i = 0; i < taxonomies.Size(); ++i) readTaxonomy(taxonomies[i], indexed("taxonomies", i));
        readPages(listMember(root, "pages"));
        buildPostLists();
        const std::string current = root.text("current");
        if (!current.empty()) {
            const SitePage* page = m_site.findPage(current);
            if (!page) root.fail("current", "names no page: \"" + current + "\"");
            m_site.site.setCurrentPage(page->page);
        } else if (!m_site.pages.empty()) {
            m_site.site.setCurrentPage(m_site.pages.front().page);
        }
        root.finish();
    }

    // A large manifest whose pages list the scan finds is parsed in parts: the rest
    // here, each page's element on the thread that reads it. Its faults are those of
    // the manifest parsed whole: a text the whole parse refuses gives that parse's
    // message before any field's, as the whole parse stands first; a faulty page, the
    // message of the pages read in turn. False, having changed nothing, where the
    // manifest is to be read whole: no such list, too few pages for threads, or a
    // rest the parser refuses.
    bool readApart(std::string_view text) {
        const std::optional<ManifestPages> pages = findManifestPages(text, m_reading.threads);
        if (!pages || pageThreads(pages->elements.size()) < kFewestPageThreads) return false;
        std::optional<ManifestTree> rest;
        try {
            rest.emplace(withPagesEmptied(text, *pages), m_label);
        } catch (const SiteError&) {
            return false;
        }
        bool textChecked = false;  // every part of the text parsed and checked
        const auto readWhole = [&]() -> std::unique_ptr<ManifestTree> {
            auto whole = std::make_unique<ManifestTree>(text, m_label);
            textChecked = true;
            return whole;
        };
        try {
            readRoot(rest->root(), [&](const JsonValue&) {
                PageValues values(text, pages->elements, pageThreads(pages->elements.size()));
                if (readPagesOnThreads(values, text.size())) {
                    textChecked = true;
                    return;
                }
                const std::unique_ptr<ManifestTree> whole = readWhole();
                readPagesInTurn(whole->root().FindMember("pages")->value);
            });
        } catch (const SiteError&) {
            if (!textChecked) readWhole();
            throw;
        }
        return true;
    }

    std::size_t pageThreads(std::size_t pages) const {
        return std::min(m_reading.threads, pages / std::max<std::size_t>(m_reading.pagesPerThread, 1));
    }

    void readTheme(const JsonValue& theme) {
        m_site.theme.name = m_site.name;
        if (theme.IsNull()) return;
        JsonFields fields(theme, "theme", m_label);
        m_site.theme.name = fields.text("name", m_site.name);
        m_site.theme.author = fields.text("author");
        m_site.theme.description = fields.text("description");
        m_site.theme.version = fields.text("version", "1.0");
        m_site.theme.uri = fields.text("uri");
        fields.finish();
    }

    void readPostType(const JsonValue& value, const std::string& where) {
        JsonFields fields(value, where, m_label);
        const CString id = identifier(fields, "id");
        CZoPostType* postType = m_engineer.getPostType(id);
        const bool builtIn = fields.flag("built-in", false);
        if (fields.has("category-key")) identifier(fields, "category-key", true);
        if (!postType) {
            if (builtIn) fields.fail("built-in", "is set, but the host has no built-in post type " + id.toUtf8());
            if (isReservedPostTypeIdentifier(id))
                fields.fail("id", "names a post type that WordPress registers itself: " + id.toUtf8());
            postType = m_engineer.addPostType(std::make_unique<CZoPostType>(id, u16(fields.text("label", id.toUtf8())),
                                                                            u16(fields.text("category-key")), false));
        } else {
            if (!postType->isBuiltIn() || (fields.has("built-in") && !builtIn))
                fields.fail("id", "names a post type that is already defined: " + id.toUtf8());
            if (fields.has("label")) postType->setLabel(u16(fields.text("label")));
            if (fields.has("category-key")) postType->setCategoryKey(u16(fields.text("category-key")));
        }
        if (fields.has("count")) {
            postType->setCount(fields.integer("count", 0));
            m_countGiven.insert(id);
        }
        fields.finish();
    }

    void readTaxonomy(const JsonValue& value, const std::string& where) {
        JsonFields fields(value, where, m_label);
        const CString id = identifier(fields, "id");
        const std::string format = fields.text("format", "category");
        if (format != "category" && format != "tag") fields.fail("format", "must be \"category\" or \"tag\"");
        const bool categoryFormat = format == "category";
        CZoTaxonomy* taxonomy = m_engineer.getTaxonomy(id);
        if (!taxonomy) {
            const CString postType = u16(fields.requiredText("post-type"));
            if (!m_engineer.getPostType(postType))
                fields.fail("post-type", "names no post type: " + postType.toUtf8() + " (list it under post-types first)");
            if (fields.flag("built-in", false))
                fields.fail("built-in", "is set, but the host has no built-in taxonomy " + id.toUtf8());
            taxonomy = m_engineer.addTaxonomy(std::make_unique<CZoTaxonomy>(
                id, u16(fields.text("label", id.toUtf8())), postType, categoryFormat, false));
        } else {
            if (!taxonomy->isBuiltIn()) fields.fail("id", "names a taxonomy that is already defined: " + id.toUtf8());
            fields.flag("built-in", true);
            if (fields.has("post-type") && u16(fields.text("post-type")) != taxonomy->getPostType())
                fields.fail("post-type", "differs from the built-in taxonomy's post type");
            if (fields.has("label")) taxonomy->setLabel(u16(fields.text("label")));
            taxonomy->setCategoryFormat(categoryFormat);
        }
        const JsonValue& categories = listMember(fields, "categories");
        if (!categoryFormat && !categories.Empty())
            fields.fail("categories", "are given, but a tag-format taxonomy keeps none");
        taxonomy->setCategories(readCategories(categories, where + ".categories"));
        fields.finish();
    }

    // An identifier of the theme's code: it stands in PHP code unescaped, so it must
    // keep the dialogs' rule (which also keeps every quote and "<?" out).
    static CString identifier(JsonFields& fields, const char* key, bool mayBeEmpty = false) {
        const std::string text = mayBeEmpty ? fields.text(key) : fields.requiredText(key);
        if (!(mayBeEmpty && text.empty()) && !isValidIdentifier(u16(text)))
            fields.fail(key, "is no identifier: \"" + text +
                                 "\" (1 to 20 lower-case letters a-z, digits 0-9 and \"_\")");
        return u16(text);
    }

    CategoryMap readCategories(const JsonValue& list, const std::string& where) {
        CategoryMap map;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            JsonFields fields(list[i], where + "[" + std::to_string(i) + "]", m_label);
            CZoCategory category{u16(fields.requiredText("name")), u16(fields.text("parent")),
                                 u16(fields.text("description"))};
            if (map.count(category.name)) fields.fail("name", "is used twice: " + category.name.toUtf8());
            map.emplace(category.name, category);
            fields.finish();
        }
        // Every parent is known before any walk up, so that a walk never reaches a name
        // that is not in the map.
        for (const auto& [name, category] : map) {
            if (!category.parent.IsEmpty() && !map.count(category.parent))
                throw SiteError(m_label, 0, where + ": the parent of " + name.toUtf8() + " is no category here: " +
                                                      category.parent.toUtf8());
        }
        for (const auto& [name, category] : map) {
            // Walking up must end at the top level.
            CString at = category.parent;
            for (std::size_t steps = 0; !at.IsEmpty(); ++steps) {
                if (steps > map.size())
                    throw SiteError(m_label, 0, where + ": the parents of " + name.toUtf8() + " form a loop");
                at = map.at(at).parent;
            }
        }
        return map;
    }

    void readPagesInTurn(const JsonValue& pages) {
        m_site.pages.reserve(pages.Size());
        CheckedPageNames names;
        names.reserve(pages.Size());
        for (rapidjson::SizeType i = 0; i < pages.Size(); ++i) {
            SitePage entry;
            PageFields fields = readPage(pages[i], indexed("pages", i), entry, names, m_site.contents);
            entry.page = m_site.site.addPage(makePage(entry.kind, fields));
            m_site.pages.push_back(std::move(entry));
        }
    }

    // A large manifest's pages are read on several threads, in blocks, each thread
    // with its own store of contents and its own log of the names to compare across
    // pages, and each making the host's pages of its blocks with numbers of the model's
    // revision reserved for the block (CZoRevisionBlock: nothing derives from the
    // model while the site is read). The threads then compare the names, a part each.
    // The pages join the site here, in manifest order. Any fault, or a clash of names,
    // and the pages are all read again in turn (false), so that the message is the one
    // of the first faulty page, as a reader in turn gives it.
    bool readPagesOnThreads(PageValues& pages, std::size_t manifestBytes) {
        const std::size_t count = pages.size();
        const std::size_t threads = pageThreads(count);
        if (threads < kFewestPageThreads) return false;
        std::vector<std::unique_ptr<PostContents>> contents;
        std::deque<PageNameLog> logs;  // not movable: its names' arena
        for (std::size_t t = 0; t < threads; ++t) {
            contents.push_back(std::make_unique<PostContents>());
            logs.emplace_back(threads, count / threads);
        }
        constexpr std::size_t kBlock = 256;
        // The entries in place (the site's list once every page is read).
        std::vector<SitePage> entries(count);
        std::vector<std::unique_ptr<CZoPage>> made(count);
        std::atomic<bool> clash{false};

        BlocksOnThreads work;
        work.threads = threads;
        work.blocks = (count + kBlock - 1) / kBlock;
        std::vector<char> heapGrown(threads, 0);
        const std::size_t heapPerThread = kPageBytesPerManifestByte * manifestBytes / threads;
        work.read = [&](std::size_t thread, std::size_t b) {
            if (!heapGrown[thread]) {
                growThreadHeap(heapPerThread);
                heapGrown[thread] = 1;
            }
            const std::size_t first = b * kBlock;
            const std::size_t size = std::min(count - first, kBlock);
            pages.beginBlock(first, size);
            const CZoRevisionBlock numbers(size * kRevisionsPerPage);
            for (std::size_t i = first; i < first + size; ++i) {
                PageFields fields = readPage(pages.at(thread, i), indexed("pages", i), entries[i], logs[thread],
                                             *contents[thread]);
                made[i] = makePage(entries[i].kind, fields);
            }
        };
        work.allRead = [&](std::size_t thread) {
            try {
                if (namesClashInPart(logs, thread)) clash = true;
            } catch (...) {
                clash = true;  // out of memory: the pages are read again in turn
            }
        };
        if (!runBlocksOnThreads(work) || clash) return false;
        m_site.site.reservePages(m_site.site.getPages().size() + count);
        for (std::size_t i = 0; i < count; ++i) entries[i].page = m_site.site.addPage(std::move(made[i]));
        m_site.pages = std::move(entries);
        for (auto& c : contents) m_site.threadContents.push_back(std::move(c));
        return true;
    }

    // One page of the manifest, read and checked into entry and the fields returned.
    // Runs on several threads at once: it changes nothing but what it is given.
    PageFields readPage(const JsonValue& value, const std::string& where, SitePage& entry, PageNames& names,
                        PostContents& contents) const {
        JsonFields fields(value, where, m_label);
        PageFields page;
        const std::string kindText = fields.text("kind", "page");
        if (kindText == "list") entry.kind = PageKind::List;
        else if (kindText == "post") entry.kind = PageKind::Post;
        else if (kindText == "archive") entry.kind = PageKind::Archive;
        else if (kindText != "page")
            fields.fail("kind", "must be \"page\", \"list\", \"post\" or \"archive\", not \"" + kindText + "\"");

        const std::string_view html = fields.requiredTextView("html");
        const std::string htmlRelative = safeRelativePath(html);
        if (htmlRelative.empty())
            fields.fail("html",
                        "must be a relative path inside the site, without control characters: " + std::string(html));
        names.addOutputName(fields, "html", htmlRelative);
        entry.id = fields.text("id", htmlRelative);
        names.addPageNames(fields, entry.id, htmlRelative);
        page.html = CString::fromUtf8(html);
        page.title = CString::fromUtf8(fields.textView("title"));
        page.hidden = fields.flag("hidden");
        page.isTemplate = fields.flag("template");

        const std::string postType = fields.text("post-type");
        if (entry.kind != PageKind::Page && postType.empty()) fields.fail("lacks \"post-type\"");
        page.postType = u16(postType);
        if (!postType.empty() && !(entry.postType = m_engineer.getPostType(page.postType)))
            fields.fail("post-type", "names no post type: " + postType);

        // A page's template file: the one it names, else one named after its HTML file
        // (always a plain name), made only for a page with a document (one that gives a
        // template).
        const bool themeFileGiven = fields.has("theme-file");
        if (themeFileGiven) {
            entry.themeFile = fields.text("theme-file");
            if (!isThemeFileName(entry.themeFile))
                fields.fail("theme-file", "must be a plain file name ending in .php: " + entry.themeFile);
        }

        if (entry.kind == PageKind::Post) {
            readPostFields(fields, page, where, names, contents);
        } else {
            for (const char* key : {"date", "thumbnail", "taxonomies", "content"})
                if (fields.has(key)) fields.fail(key, "belongs to posts only");
        }

        entry.file = fields.text("file");
        if (!entry.file.empty()) {
            const std::string relative = safeRelativePath(entry.file);
            if (relative.empty())
                fields.fail("file", "must be a relative path inside the site, without control characters: " + entry.file);
            XhtmlSource source{pathToUtf8(siteFilePath(m_site.folder, relative)),
                               withoutByteOrderMark(readSiteFile(m_site.folder, m_realFolder, relative)), 1};
            page.document = readXhtml(std::move(source), &entry.elementLines);
            entry.file = relative;
            if (!themeFileGiven) entry.themeFile = defaultThemeFile(htmlRelative);
        }
        fields.finish();
        return page;
    }

    void readPostFields(JsonFields& fields, PageFields& post, const std::string& where, PageNames& names,
                        PostContents& contents) const {
        if (fields.has("date")) {
            post.date = parseSiteDate(fields.textView("date"));
            if (!post.date) fields.fail("date", "is not a date like 2026-01-31 or 2026-01-31T09:30:00+09:00");
        }
        const std::string_view thumbnail = fields.textView("thumbnail");
        // Another address (a URL) stays as it is; a path inside the site is copied into previews.
        if (thumbnail.find('\0') != std::string_view::npos) fields.fail("thumbnail", "holds a NUL character");
        if (!thumbnail.empty()) {
            const std::string relative = safeRelativePath(thumbnail);
            if (!relative.empty()) names.addOutputName(fields, "thumbnail", relative);
            post.thumbnail = CString::fromUtf8(thumbnail);
        }
        const JsonValue& taxonomies = fields.member("taxonomies");
        if (!taxonomies.IsNull()) {
            if (!taxonomies.IsObject()) fields.fail("taxonomies", "must map taxonomy identifiers to values");
            post.taxonomies.reserve(taxonomies.MemberCount());
            for (const JsonValue::Member* member : inNameOrder(taxonomies)) {
                CString id = CString::fromUtf8(jsonText(member->name));
                if (!m_engineer.getTaxonomy(id))
                    fields.fail("taxonomies", "names no taxonomy: " + std::string(jsonText(member->name)));
                post.taxonomies.emplace_back(std::move(id), taxonomyValues(fields, member->value));
            }
        }
        // The content element: the root of the post's own small document, made when asked for.
        post.contentKey =
            contents.add(fields.textView("content"), [&] { return m_label + " (" + where + ".content)"; });
        post.contents = &contents;
    }

    // The host's page of what readPage read; on the thread that owns the model.
    static std::unique_ptr<CZoPage> makePage(PageKind kind, PageFields& fields) {
        std::unique_ptr<CZoPage> page;
        CZoPost* post = nullptr;
        if (kind == PageKind::Post) {
            auto made = std::make_unique<CZoPost>();
            post = made.get();
            page = std::move(made);
        } else if (kind == PageKind::Archive) {
            page = std::make_unique<CZoArchive>();
        } else {
            page = std::make_unique<CZoPage>();
        }
        // What a new page holds already is not set again.
        page->setHtmlFileName(std::move(fields.html));
        if (!fields.title.IsEmpty()) page->setTitle(std::move(fields.title));
        if (fields.hidden) page->setHidden(true);
        if (fields.isTemplate) page->setTemplate(true);
        if (!fields.postType.IsEmpty()) page->setPostType(std::move(fields.postType));
        if (post) {
            if (fields.date) post->setDate(*fields.date);
            if (!fields.thumbnail.IsEmpty()) post->setThumbnail(std::move(fields.thumbnail));
            for (auto& [taxonomy, values] : fields.taxonomies)
                post->setTaxonomyValues(std::move(taxonomy), std::move(values));
            post->setContentLoader(fields.contents, fields.contentKey);
        }
        if (fields.document) page->setDocument(std::move(fields.document));
        return page;
    }

    static CString taxonomyValues(JsonFields& fields, const JsonValue& value) {
        if (value.IsString()) return CString::fromUtf8(jsonText(value));
        if (!value.IsArray()) fields.fail("taxonomies", "values must be a text or a list of texts");
        std::string joined;
        for (const JsonValue& v : value.GetArray()) {
            if (!v.IsString()) fields.fail("taxonomies", "values must be texts");
            if (!joined.empty()) joined += ',';
            joined += jsonText(v);
        }
        return CString::fromUtf8(joined);
    }

    // Each post type's page list: its list page first, then its posts in manifest
    // order; and each post type's count of posts, where the manifest gives none.
    void buildPostLists() {
        std::set<CString> listed;
        for (const SitePage& p : m_site.pages) {
            if (p.kind != PageKind::List) continue;
            const CString& type = p.page->getPostType();
            if (!listed.insert(type).second)
                throw SiteError(m_label, 0, "post type " + type.toUtf8() + " has two list pages");
            m_site.site.postList(type).addPage(p.page);
        }
        std::map<CString, int> posts;
        // Posts of one type mostly follow each other: their list is looked up once a run.
        const CZoPostType* runType = nullptr;
        CZoPageList* runList = nullptr;
        int* runCount = nullptr;
        for (const SitePage& p : m_site.pages) {
            if (p.kind != PageKind::Post) continue;
            if (!runType || p.postType != runType) {
                const CString& type = p.postType->getIdentifier();
                if (!listed.count(type))
                    throw SiteError(m_label, 0, "post " + p.id + ": post type " + type.toUtf8() +
                                                          " has no list page (a page of kind \"list\")");
                runType = p.postType;
                runList = &m_site.site.postList(type);
                runCount = &posts[type];
            }
            runList->addPage(p.page);
            ++*runCount;
        }
        std::vector<CZoPostType*> all;
        m_engineer.getAllPostTypes(all);
        for (CZoPostType* type : all) {
            if (m_countGiven.count(type->getIdentifier())) continue;
            const auto counted = posts.find(type->getIdentifier());
            type->setCount(counted == posts.end() ? 0 : counted->second);
        }
    }

    HostSite& m_site;
    CZoEngineer& m_engineer;
    const SiteReading m_reading;
    std::string m_label;
    // Where the site folder really lies, looked up once for the page files it holds.
    const std::string m_realFolder;
    std::set<CString> m_countGiven;
};

}  // namespace

const SitePage* HostSite::findPage(const std::string& idOrHtml) const {
    const std::string relative = safeRelativePath(idOrHtml);
    for (const SitePage& p : pages)
        if (p.id == idOrHtml || (!relative.empty() && htmlPath(*p.page) == relative)) return &p;
    return nullptr;
}

std::string htmlPath(const CZoPage& page) { return safeRelativePath(page.getHtmlFileName().toUtf8()); }

std::unique_ptr<HostSite> readSite(const fs::path& folder) {
    SiteReading reading;
    reading.threads = readingThreadsAvailable();
    return readSite(folder, reading);
}

std::unique_ptr<HostSite> readSite(const fs::path& folder, const SiteReading& reading) {
    CZoEngineer* engineer = CZoEngineer::getInstance();
    if (!engineer) throw SiteError(pathToUtf8(folder), 0, "the host's engineer is not running");
    auto site = std::make_unique<HostSite>();
    site->folder = folder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw SiteError(pathToUtf8(folder), 0, "is not a site folder");
    keepFreedMemoryInHeap();
    const SiteText manifest = readLargeSiteFile(folder, kManifestName);
    std::string_view text = manifest.view();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte order mark
    ManifestReader(*site, *engineer, reading).read(text);
    return site;
}

void leaveSiteToProcessExit(std::unique_ptr<HostSite> site) {
#if defined(ZO_ASAN)
    site.reset();
#else
    (void)site.release();
#endif
}

}  // namespace zohost
