// zohost theme: a WordPress theme folder: style.css, functions.php and one template
// per page document, in which each part stands as its own theme code (wpConvert).
#include <map>
#include <set>
#include <stdexcept>

#include "commands/commands.h"
#include "session/error_report.h"
#include "host/ZoCommandScope.h"
#include "host/ZoDomUtil.h"
#include "output/markup_writer.h"
#include "session/page_parts.h"
#include "output/part_root_classes.h"
#include "session/part_styles.h"
#include "output/scratch_folder.h"
#include "site/site_error.h"
#include "site/site_names.h"
#include "site/site_paths.h"
#include "output/staged_folder.h"
#include "output/theme_files.h"
#include "output/theme_zip.h"

namespace zohost {

namespace {

// The name a widget-area part asks WordPress for, read as the part reads it (the
// host knows the part only as a CZoPart): the value of the first "name" child
// element, even an empty one; without that element, the default name.
CString widgetAreaName(const dom::Element* element) {
    CString name;
    if (CZoDomUtil::getValue(CZoDomUtil::getFirstChild(element, u"name"), name)) return name;
    return u"ウィジェットエリア";
}

// HTML comment text that can close neither the comment nor open PHP code.
CString commentText(const std::string& text) {
    CString out = dom::escapeText(CString::fromUtf8(text));
    out.Replace(u"--", u"- -");
    return out;
}

// A part's code in the theme, its root carrying the classes the editor shows on it
// (the host's part class and the user's classes on the part element).
// converted: false when an attached part wrote no code (its settings name nothing
// the theme can show); a comment stands in its place.
CString partCode(const PlacedPart& placed, const CString& themeName, bool& converted) {
    CString out;
    converted = true;
    if (placed.part && placed.attached) {
        std::map<CString, CString> values;
        placed.part->wpConvert(out, false, themeName, values);
        if (out.IsEmpty()) {
            converted = false;
            return u"<!-- zohost: part " + commentText(placed.templateName.toUtf8()) + u" " +
                   commentText(placed.part->getPartId().toUtf8()) + u" could not be converted -->";
        }
    } else if (placed.part && placed.part->getViewElement()) {
        out = dom::serialize(placed.part->getViewElement());  // the error view
    } else {
        return u"<!-- zohost: part " + commentText(placed.templateName.toUtf8()) + u" is not available -->";
    }
    return withRootClasses(out, placed.templateName, placed.element->getAttribute(u"class"));
}

// unconverted receives the parts that wrote no code.
std::string pageTemplate(const AttachedPage& attached, const CString& themeName,
                         std::vector<const PlacedPart*>& unconverted) {
    MarkupHooks hooks;
    hooks.replace = [&](const dom::Element& element, CString& out) {
        // WordPress writes the page's title (the theme supports "title-tag"): the
        // page's own would be a second one.
        if (element.getTagName() == u"title" && element.getParentNode() &&
            element.getParentNode()->asElement() && element.getParentNode()->asElement()->getTagName() == u"head")
            return true;
        const PlacedPart* placed = attached.partAt(&element);
        if (!placed) return false;
        bool converted = true;
        out += partCode(*placed, themeName, converted);
        if (!converted) unconverted.push_back(placed);
        return true;
    };
    hooks.beforeEnd = [](const dom::Element& element, CString& out) {
        if (element.getTagName() == u"head") out += u"<?php wp_head(); ?>\n";
        if (element.getTagName() == u"body") out += u"<?php wp_footer(); ?>\n";
    };
    return "<!DOCTYPE html>\n" + writeMarkup(attached.page().page->getDocument(), hooks).toUtf8() + "\n";
}

// Two page documents may not share a template file, nor take the theme's own files,
// also by names that differ only by case (one file where case is not told apart).
// index.php is the one a page may give; otherwise zohost writes it.
void checkThemeFiles(const HostSite& site, const std::vector<const SitePage*>& templatePages) {
    struct Owner {
        std::string name, by;
    };
    std::map<std::string, Owner> seen{{"functions.php", {"functions.php", "zohost's theme functions"}},
                                      {"style.css", {"style.css", "zohost's style sheet"}}};
    for (const SitePage* templatePage : templatePages) {
        const SitePage& page = *templatePage;
        const std::string folded = caseFolded(page.themeFile);
        if (folded == "index.php" && page.themeFile != "index.php")
            seen.emplace(folded, Owner{"index.php", "the theme's index (zohost writes it when no page gives it)"});
        auto [it, fresh] = seen.emplace(folded, Owner{page.themeFile, "page " + page.id});
        if (!fresh)
            throw SiteError(pathToUtf8(site.folder / "site.json"), 0,
                            it->second.by + " and page " + page.id + " both give the theme file " + it->second.name +
                                (it->second.name == page.themeFile ? std::string() : " / " + page.themeFile) +
                                " (set \"theme-file\" on one of them)");
    }
}

// The pages with a document, each of which gives a template. The posts, most of a
// large site's pages, have none: the site's pages are gone through once, not twice,
// and only a page read from a file (the one way to a document) is visited.
std::vector<const SitePage*> templatePagesOf(const HostSite& site) {
    std::vector<const SitePage*> pages;
    for (const SitePage& page : site.pages)
        if (!page.file.empty() && page.page->getDocument()) pages.push_back(&page);
    return pages;
}

}  // namespace

int runTheme(HostSite& site, const CommandOptions& options, std::ostream& out, std::ostream& err) {
    if (options.out.empty() && options.zip.empty()) throw std::invalid_argument("theme needs --out DIR or --zip FILE");
    const std::vector<const SitePage*> templatePages = templatePagesOf(site);
    checkThemeFiles(site, templatePages);
    if (!options.zip.empty()) checkThemeZipTarget(pathFromUtf8(options.zip));
    // With --zip alone the folder is a scratch one, inside a folder of its own.
    const ScratchFolder scratch(options.out.empty() ? "theme" : "");
    const std::filesystem::path folder =
        options.out.empty() ? scratch.path() / themeSlug(site) : pathFromUtf8(options.out);
    StagedFolder staged(folder, "theme", &out);
    const CString themeName = CString::fromUtf8(site.theme.name);
    std::vector<CString> widgetAreas;
    std::set<CString> seenAreas;
    bool failed = false;
    bool hasIndex = false;
    std::string fallbackIndex;
    std::string partStyles;
    const CZoPage* openPage = site.site.getCurrentPage();
    // One command: the parts' template files are read once for the whole theme, and
    // post lists of the same settings share their shown pages.
    const CZoCommandScope command;
    for (const SitePage* templatePage : templatePages) {
        const SitePage& page = *templatePage;
        AttachedPage attached(site, page);
        std::vector<const PlacedPart*> unconverted;
        std::string text = pageTemplate(attached, themeName, unconverted);
        if (page.page == openPage || fallbackIndex.empty()) fallbackIndex = text;
        staged.writeFile(page.themeFile, std::move(text));
        partStyles += partStyleSheet(attached).toUtf8();
        hasIndex = hasIndex || page.themeFile == "index.php";
        for (const PlacedPart& p : attached.parts())
            if (p.templateName == u"wp-widget-area") {
                const CString name = widgetAreaName(p.element);
                if (seenAreas.insert(name).second) widgetAreas.push_back(name);
            }
        staged.say("template " + page.themeFile + " from page " + page.id + ": " +
                   std::to_string(attached.parts().size()) + " parts\n");
        const std::vector<ReportLine> report = reportPage(attached);
        std::string said;
        for (const ReportLine& line : report) said += "  " + line.text + "\n";
        for (const PlacedPart* p : unconverted)
            said += "  error: part \"" + p->templateName.toUtf8() + "\" (" + p->part->getPartId().toUtf8() + ") at " +
                    describeElement(page, p->element) + " could not be converted: it wrote no theme code\n";
        staged.say(std::move(said));
        failed = failed || attached.hasFailedPart() || hasError(report) || !unconverted.empty();
    }
    // WordPress needs index.php; without a page that gives it, the current page does.
    if (!hasIndex) staged.writeFile("index.php", fallbackIndex.empty() ? "<?php\n" : fallbackIndex);
    staged.writeFile("style.css", themeStyleSheet(site) + partStyles);
    staged.writeFile("functions.php", themeFunctions(site, widgetAreas));
    staged.commit();
    if (!options.out.empty()) out << "theme written to " << options.out << "\n";
    if (!options.zip.empty()) {
        writeThemeZip(folder, themeSlug(site), pathFromUtf8(options.zip));
        out << "theme zip written to " << options.zip << " (folder " << themeSlug(site) << ")\n";
    }
    if (failed) err << "zohost: some parts could not be converted; their error views stand in their place\n";
    return failed ? kExitPartFailed : 0;
}

}  // namespace zohost
