// What a "post-list" settings element may hold (docs/site-format.md).
#include "site/post_list_check.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"

namespace zohost {

namespace {

// Names are compared exactly, so an attribute passes only in this spelling and case.
constexpr std::array<std::u16string_view, 9> kAttributes = {u"post-type",      u"target",         u"view-type",
                                                            u"title",          u"category-name",  u"posts-per-page",
                                                            u"orderby",        u"order",          u"pagenation"};
// WordPress's own order keys ("" leaves the order to WordPress).
constexpr std::array<std::u16string_view, 14> kOrderKeys = {
    u"",     u"none",     u"ID",     u"author", u"title",         u"name",      u"type",
    u"date", u"modified", u"parent", u"rand",   u"comment_count", u"relevance", u"menu_order"};

template <std::size_t N>
bool isOneOf(const CString& value, const std::array<std::u16string_view, N>& values) {
    // Case counts: "ID" is an order key, "id" is not.
    return std::find(values.begin(), values.end(), value.view()) != values.end();
}

bool isCount(const CString& value) {
    // Nine digits at most keep the number at or below 999999999, which fits a 32-bit int.
    if (value.IsEmpty() || value.GetLength() > 9) return false;
    for (char16_t c : value.view())
        if (c < u'0' || c > u'9') return false;
    return true;
}

dom::Element* settingsOf(dom::Element* partElement) {
    // Only the part's own children are looked at, not deeper elements, and the first one named
    // post-list is taken.
    for (dom::Element* e = CZoDomUtil::getFirstChild(partElement); e; e = CZoDomUtil::getNextSibling(e))
        if (CZoDomUtil::getName(e) == u"post-list") return e;
    return nullptr;
}

}  // namespace

// Findings are gathered rather than thrown, so one list can yield several lines and the parts
// after it are still checked. The flag that opens each line is true for an error and false for a
// warning.
std::vector<ReportLine> checkPostListSettings(const AttachedPage& page) {
    std::vector<ReportLine> lines;
    const CZoEngineer* engineer = CZoEngineer::getInstance();
    for (const PlacedPart& placed : page.parts()) {
        if (placed.templateName != u"wp-post-list") continue;
        dom::Element* settings = settingsOf(placed.element);
        if (!settings) continue;  // the part itself reports that
        const std::string at = " at " + describeElement(page.page(), settings);
        // The lambda holds at by reference and so serves only the current part; it ends each
        // message with that part's place.
        const auto warn = [&](const CString& attribute, const std::string& what) {
            lines.push_back({false, "warning: post list: attribute \"" + attribute.toUtf8() + "\" " + what + at});
        };
        // A list without the attribute passes, while one that gives it empty is still looked up.
        // With no engineer instance, any post-type given is reported.
        if (settings->hasAttribute(u"post-type")) {
            const CString postType = settings->getAttribute(u"post-type");
            if (!engineer || !engineer->getPostType(postType))
                lines.push_back({true, "error: post list: post-type \"" + postType.toUtf8() +
                                           "\" names no post type of the site (site.json lists them); the list has "
                                           "no theme code" + at});
        }
        const CString orderKey = settings->getAttribute(u"orderby");
        // An empty orderby draws no warning, because "" is among the keys.
        if (!isOneOf(orderKey, kOrderKeys))
            warn(u"orderby", "is \"" + orderKey.toUtf8() + "\", no order key WordPress knows (date, title, "
                             "comment_count, ...); WordPress orders by date");
        const CString order = settings->getAttribute(u"order");
        // Only all upper or all lower case is accepted: "Desc" draws the warning.
        if (!order.IsEmpty() && order != u"ASC" && order != u"DESC" && order != u"asc" && order != u"desc")
            warn(u"order", "is \"" + order.toUtf8() + "\", neither ASC nor DESC; WordPress orders DESC");
        // Presence is tested first because isCount refuses an empty value: a missing attribute is
        // fine, posts-per-page="" is warned about, and "0" passes.
        if (settings->hasAttribute(u"posts-per-page") && !isCount(settings->getAttribute(u"posts-per-page")))
            warn(u"posts-per-page", "is \"" + settings->getAttribute(u"posts-per-page").toUtf8() +
                                        "\", not a whole number from 0 (0: as many as WordPress's setting)");
        // This goes over the attributes the element really has, and so catches a misspelt name
        // such as "order-by", which the checks above never ask for.
        for (const auto& [name, value] : settings->getAttributes())
            if (!isOneOf(name, kAttributes)) warn(name, "is not a setting of the post list; it is ignored");
    }
    return lines;
}

}  // namespace zohost
