// zohost parts: each part of a page (or of every page) with its template name, part
// id and the style targets it offers the style editor, as text or JSON.
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "commands/commands.h"
#include "host/ZoStyleHelper.h"
#include "session/page_parts.h"

namespace zohost {

namespace {

nlohmann::ordered_json partJson(const PlacedPart& placed) {
    nlohmann::ordered_json part = {{"template", placed.templateName.toUtf8()}, {"available", placed.part != nullptr},
                           {"attached", placed.attached}};
    if (!placed.part) {
        part["problem"] = placed.problem;
        return part;
    }
    part["id"] = placed.part->getPartId().toUtf8();
    nlohmann::ordered_json targets = nlohmann::ordered_json::array();
    if (placed.attached) {
        CZoStyleHelperArray helpers;
        placed.part->getStyleHelpers(helpers);
        for (int i = 0; i < helpers.GetSize(); ++i)
            targets.push_back({{"label", helpers[i]->getLabel().toUtf8()},
                               {"selector", helpers[i]->getSelector().toUtf8()},
                               {"kind", helpers[i]->getKind()}});
    }
    part["targets"] = targets;
    return part;
}

void printText(const nlohmann::ordered_json& page, std::ostream& out) {
    out << "page " << page["id"].get<std::string>() << " \"" << page["title"].get<std::string>() << "\"\n";
    for (const nlohmann::ordered_json& part : page["parts"]) {
        out << "  " << part["template"].get<std::string>();
        if (!part["available"].get<bool>()) {
            out << " (not available: " << part["problem"].get<std::string>() << ")\n";
            continue;
        }
        out << " " << part["id"].get<std::string>() << (part["attached"].get<bool>() ? "" : " (error view)") << "\n";
        for (const nlohmann::ordered_json& t : part["targets"])
            out << "    " << t["label"].get<std::string>() << "  " << t["selector"].get<std::string>() << "  kind "
                << t["kind"].get<int>() << "\n";
    }
}

}  // namespace

int runParts(HostSite& site, const CommandOptions& options, std::ostream& out, std::ostream& err) {
    const SitePage* only = nullptr;
    if (!options.page.empty() && !(only = site.findPage(options.page)))
        throw std::invalid_argument("the site has no page " + options.page);
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    // Every page is attached in order, as preview and theme do, so that a page's
    // part ids are the same whether it is listed alone or with the others.
    for (const SitePage& page : site.pages) {
        if (!page.page->getDocument()) continue;
        AttachedPage attached(site, page);
        if (only && only != &page) continue;
        nlohmann::ordered_json entry = {{"id", page.id},
                                        {"html", page.page->getHtmlFileName().toUtf8()},
                                        {"title", page.page->getTitle().toUtf8()},
                                        {"parts", nlohmann::ordered_json::array()}};
        for (const PlacedPart& placed : attached.parts()) entry["parts"].push_back(partJson(placed));
        if (options.json)
            all.push_back(entry);
        else
            printText(entry, out);
    }
    if (only && !only->page->getDocument()) err << "zohost: page " << only->id << " has no page document\n";
    if (options.json) out << all.dump(2) << "\n";
    return 0;
}

}  // namespace zohost
