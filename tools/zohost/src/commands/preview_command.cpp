// zohost preview: every page's editor view, each part shown by its view element,
// and an index page that links the pages and lists what went wrong on each.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "host/ZoCommandScope.h"
#include "session/error_report.h"
#include "output/markup_writer.h"
#include "session/page_parts.h"
#include "output/part_root_classes.h"
#include "session/part_styles.h"
#include "output/preview_links.h"
#include "site/site_files.h"
#include "site/site_paths.h"
#include "output/staged_folder.h"

namespace zohost {

namespace {

std::string escaped(const std::string& text) { return dom::escapeText(CString::fromUtf8(text)).toUtf8(); }

CString rootClasses(const dom::Element& view, const PlacedPart& placed) {
    return mergedRootClasses(view.getAttribute(u"class"), placed.templateName, placed.element->getAttribute(u"class"));
}

// The view's markup with the root's start tag carrying rootClasses; the part's view
// itself is left as the part made it.
CString viewMarkup(const dom::Element& view, const PlacedPart& placed) {
    CString start = u"<" + view.getTagName();
    bool hasClass = false;
    for (const auto& [name, value] : view.getAttributes()) {
        const bool isClass = name == u"class";
        hasClass = hasClass || isClass;
        start += u" " + name + u"=\"" + dom::escapeAttribute(isClass ? rootClasses(view, placed) : value) + u"\"";
    }
    if (!hasClass) start += u" class=\"" + dom::escapeAttribute(rootClasses(view, placed)) + u"\"";
    start += u">";
    return start + dom::serialize(&view).Mid(view.getStartTag().GetLength());
}

// What the editor shows for one part element.
CString partView(const PlacedPart& placed) {
    if (placed.part && placed.part->getViewElement()) return viewMarkup(*placed.part->getViewElement(), placed);
    const CString name = dom::escapeAttribute(placed.templateName);
    if (placed.part)  // attach failed without leaving the host's error view
        return u"<div class=\"zo-error-view\" data-zo-part=\"" + name + u"\"></div>";
    return u"<div class=\"zohost-missing-part\" data-zo-part=\"" + name + u"\">part \"" +
           dom::escapeText(placed.templateName) + u"\" is not available</div>";
}

std::string pageView(const AttachedPage& attached) {
    MarkupHooks hooks;
    hooks.replace = [&](const dom::Element& element, CString& out) {
        const PlacedPart* placed = attached.partAt(&element);
        if (!placed) return false;
        out += partView(*placed);
        return true;
    };
    const CString styles = partStyleSheet(attached);
    hooks.beforeEnd = [&](const dom::Element& element, CString& out) {
        if (element.getTagName() == u"head" && !styles.IsEmpty()) out += u"<style>\n" + styles + u"</style>\n";
    };
    return "<!DOCTYPE html>\n" + writeMarkup(attached.page().page->getDocument(), hooks).toUtf8() + "\n";
}

// A post without a page document of its own: its title and content.
std::string postView(const CZoPage& post) {
    const std::string title = escaped(post.getTitle().toUtf8());
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>" + title +
                       "</title></head><body><article><h1>" + title + "</h1>";
    if (post.getContentElement()) html += writeMarkup(post.getContentElement(), {}).toUtf8();
    return html + "</article></body></html>\n";
}

const char* kindName(PageKind kind) {
    switch (kind) {
        case PageKind::List: return "list";
        case PageKind::Post: return "post";
        case PageKind::Archive: return "archive";
        case PageKind::Page: break;
    }
    return "page";
}

// A thumbnail that is not there is left out (the page shows a missing image); one
// that is there is read as any file of the site: a regular file inside the folder.
void copyThumbnails(const HostSite& site, StagedFolder& staged) {
    std::set<std::string> copied;
    for (const SitePage& p : site.pages) {
        const auto* post = dynamic_cast<const CZoPost*>(p.page);
        if (!post || post->getThumbnail().IsEmpty()) continue;
        const std::string relative = safeRelativePath(post->getThumbnail().toUtf8());
        if (relative.empty() || !siteFileExists(site.folder, relative) || !copied.insert(relative).second) continue;
        staged.writeFile("pages/" + relative, readSiteFile(site.folder, relative));
    }
}

// The posts' thumbnails as the site gives them (and the post lists show them).
std::set<std::string> thumbnails(const HostSite& site) {
    std::set<std::string> found;
    for (const SitePage& p : site.pages)
        if (const auto* post = dynamic_cast<const CZoPost*>(p.page))
            if (!post->getThumbnail().IsEmpty()) found.insert(post->getThumbnail().toUtf8());
    return found;
}

}  // namespace

int runPreview(HostSite& site, const CommandOptions& options, std::ostream& out, std::ostream& err) {
    const std::string target = options.out.empty() ? "zohost-preview" : options.out;
    StagedFolder staged(pathFromUtf8(target), "preview", &out);
    PreviewLinks links(staged, thumbnails(site));
    std::string index = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>" + escaped(site.name) +
                        "</title></head><body><h1>" + escaped(site.name) + "</h1><p>" +
                        (site.site.isWordPress() ? "WordPress site" : "site without the WordPress flag") +
                        "</p><ul>";
    bool failed = false;
    // One command: post lists of the same settings share their shown pages.
    const CZoCommandScope command;
    for (const SitePage& page : site.pages) {
        const std::string html = htmlPath(*page.page);
        const std::string link = "pages/" + html;
        std::string item = "<li><a href=\"" + escaped(link) + "\">" +
                           escaped(page.page->getTitle().IsEmpty() ? html : page.page->getTitle().toUtf8()) +
                           "</a> (" + kindName(page.kind) + ", " + escaped(html) + ")";
        if (page.page->getDocument()) {
            AttachedPage attached(site, page);
            staged.writeFile(link, links.relink(pageView(attached), link));
            const std::vector<ReportLine> report = reportPage(attached);
            std::string said = "page " + page.id + " (" + page.file + "): " + std::to_string(attached.parts().size()) +
                               " parts\n";
            item += " " + std::to_string(attached.parts().size()) + " parts";
            if (!report.empty()) item += "<ul>";
            for (const ReportLine& line : report) {
                said += "  " + line.text + "\n";
                item += "<li>" + escaped(line.text) + "</li>";
            }
            staged.say(std::move(said));
            if (!report.empty()) item += "</ul>";
            failed = failed || attached.hasFailedPart() || hasError(report);
        } else if (page.kind == PageKind::Post) {
            staged.writeFile(link, postView(*page.page));
        } else {
            item = "<li>" + escaped(page.page->getTitle().toUtf8()) + " (" + kindName(page.kind) + ", " +
                   escaped(html) + ", no page document)";
        }
        index += item + "</li>";
    }
    index += "</ul></body></html>\n";
    staged.writeFile("index.html", std::move(index));
    copyThumbnails(site, staged);
    staged.commit();
    out << "preview written to " << pathToUtf8(pathFromUtf8(target) / "index.html") << "\n";
    if (failed) err << "zohost: some parts could not be shown; their error views stand in their place\n";
    return failed ? kExitPartFailed : 0;
}

}  // namespace zohost
