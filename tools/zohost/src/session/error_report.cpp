// Formatting of the error collector's entries and of missing or failed parts.
#include "session/error_report.h"

#include <optional>

#include "site/post_list_check.h"

namespace zohost {

std::string describeElement(const SitePage& page, const dom::Element* element) {
    if (!element) return "(no element)";
    std::string text = element->getStartTag().toUtf8();
    // Elements the parts made have no line; their nearest ancestor from the file has.
    for (const dom::Node* n = element; n; n = n->getParentNode()) {
        const dom::Element* e = n->asElement();
        const std::optional<int> line = e ? page.elementLines.lineOf(e) : std::nullopt;
        if (line) return text + " (" + page.file + " line " + std::to_string(*line) + ")";
    }
    return text;
}

std::vector<ReportLine> reportPage(const AttachedPage& page) {
    std::vector<ReportLine> lines;
    for (const CErrorInfo::Entry& e : page.errors().getEntries()) {
        std::string text = std::string(e.fatal ? "error: " : "warning: ") + e.message.toUtf8();
        text += " (code " + std::to_string(e.code) + ")";
        if (!e.attributeName.IsEmpty()) text += " attribute \"" + e.attributeName.toUtf8() + "\"";
        if (e.element) text += " at " + describeElement(page.page(), e.element);
        lines.push_back({e.fatal, text});
    }
    for (ReportLine& line : checkPostListSettings(page)) lines.push_back(std::move(line));
    for (const PlacedPart& p : page.parts()) {
        const std::string name = p.templateName.toUtf8();
        // Without a part, problem holds the reason the AttachedPage constructor stored. With a
        // part whose attach answered false there is no stored reason, but the part's id can be
        // given. Both lines are fatal, so hasError answers true for the page.
        if (!p.part)
            lines.push_back({true, "error: part \"" + name + "\" at " + describeElement(page.page(), p.element) + ": " +
                                       p.problem});
        else if (!p.attached)
            lines.push_back({true, "error: part \"" + name + "\" (" + p.part->getPartId().toUtf8() + ") at " +
                                       describeElement(page.page(), p.element) + " shows the error view"});
    }
    return lines;
}

bool hasError(const std::vector<ReportLine>& lines) {
    for (const ReportLine& line : lines)
        if (line.fatal) return true;
    return false;
}

}  // namespace zohost
