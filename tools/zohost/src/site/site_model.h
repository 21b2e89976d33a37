// HostSite: a site as zohost holds it once read from its folder: the host's site
// model (CZoSite with its pages; post types and taxonomies go to the engineer) plus
// what the commands need to know about each page's origin.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "site/element_lines.h"
#include "site/post_contents.h"
#include "host/ZoSite.h"
#include "host/dom.h"

class CZoPostType;

namespace zohost {

// The attribute by which a page document's element names the template of its part.
inline constexpr const char16_t* kPartAttribute = u"data-zo-part";

enum class PageKind { Page, List, Post, Archive };

struct SitePage {
    CZoPage* page = nullptr;        // owned by the site
    PageKind kind = PageKind::Page;
    // The host's post type the page names (null for none): beside the entry, so that a
    // walk over the entries need not visit each page.
    const CZoPostType* postType = nullptr;
    std::string id;                 // the manifest's id, or the HTML file name
    std::string file;               // the page document, relative to the site folder ("" for none)
    std::string themeFile;          // file name of the page's theme template ("" without a document)
    // Lines of the page document's elements, for messages.
    ElementLines elementLines;
};

struct ThemeInfo {
    std::string name, author, description, version, uri;
};

struct HostSite {
    std::filesystem::path folder;
    std::string name;
    ThemeInfo theme;
    // The posts' contents, made on demand; before the site, whose posts refer to it.
    PostContents contents;
    // The contents of the posts read on other threads, one store per thread.
    std::vector<std::unique_ptr<PostContents>> threadContents;
    CZoSite site;
    std::vector<SitePage> pages;  // manifest order

    const SitePage* findPage(const std::string& idOrHtml) const;
};

// The HTML file name in the form of a relative path ("\" becomes "/").
std::string htmlPath(const CZoPage& page);

}  // namespace zohost
