// Fuzz support: the theme code of a post list and of a widget area made from the
// fuzzer's bytes (settings, names and site flags), with the texts that must come
// out as single-quoted PHP literals. Shared by the fuzz target, which checks the
// code in process, and the replay program, which writes it out for php.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "host/ErrorInfo.h"
#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"
#include "host/ZoPostType.h"
#include "host/ZoSite.h"
#include "host/ZoWordPressConverter.h"
#include "parts/postlist/PostListThemeCode.h"
#include "parts/postlist/ZoPartPostList.h"
#include "parts/widgetarea/ZoPartWpWidgetArea.h"
#include "plugin/src/function_table.h"

struct ThemeCodeOutput {
    const char* part;              // "post-list" or "widget-area"
    CString code;                  // empty when the part wrote nothing
    std::vector<CString> literals; // texts the code must hold as single-quoted literals
    std::vector<CString> fragments; // texts the code must hold as they are (escaped HTML)
};

namespace themecase {

inline CZoEngineer* engineer() {
    static CZoEngineer* instance = [] {
        CZoEngineer* e = CZoEngineer::createInstance();
        zowp::registerPartTemplates();
        e->addUserPostType(u"news", u"ニュース", u"area");
        e->addUserTaxonomy(u"news", u"area", u"地域", CategoryMap(), true);
        CZoWordPressConverter::setThemeFolder(CString::fromUtf8(ZOWP_THEME_DIR));
        return e;
    }();
    return instance;
}

inline CString joined(const std::set<CString>& values) {
    CString text;
    for (const CString& value : values) {
        if (!text.IsEmpty()) text += u',';
        text += value;
    }
    return text;
}

inline ThemeCodeOutput postList(FuzzInput& in, CZoEngineer* e) {
    ThemeCodeOutput result{"post-list", CString(), {}, {}};
    CZoSite site;
    site.setWordPress(true);
    site.setClassQuery(in.flag());
    dom::Document document;
    dom::Element* element = CZoDomUtil::addElement(&document, u"div");
    dom::Element* settings = CZoDomUtil::addElement(element, u"post-list");
    const bool blog = in.flag();
    settings->setAttribute(u"post-type", blog ? u"post" : u"news");
    settings->setAttribute(u"view-type", u"full");
    settings->setAttribute(u"title", u"t");
    CErrorInfo errors;
    auto* part = static_cast<CZoPartPostList*>(e->getPartTemplate(u"wp-post-list")->createPart(nullptr));
    if (part->attach(element, &document, &site, &errors)) {
        part->setViewType(in.number<int>(-1, 6));
        part->setTitle(in.text(48));
        part->setPostsPerPage(in.number<int>());
        part->setPagination(in.flag());
        part->setOrder(in.word({u"ASC", u"DESC"}, 48));
        part->setOrderKey(in.word({u"date", u"title", u"rand"}, 48));
        part->setDisplayFilter(in.text(160));
        std::map<CString, CString> values;
        part->wpConvert(result.code, false, u"theme", values);

        result.literals = {part->getOrder(), part->getOrderKey()};
        CString title = part->getTitle();
        CZoWordPressConverter::escHtml(title);
        result.fragments.push_back(u"\">" + title + u"</a></h3>");
        if (blog) {
            result.literals.push_back(part->getDisplayFilter());
        } else {
            result.literals.push_back(u"news");
            for (const auto& [taxonomy, names] : groupDisplayFilter(part->getDisplayFilter(), u"area")) {
                result.literals.push_back(taxonomy);
                result.literals.push_back(joined(names));
            }
        }
    }
    part->detach();
    part->release();
    return result;
}

inline ThemeCodeOutput widgetArea(FuzzInput& in, CZoEngineer* e) {
    ThemeCodeOutput result{"widget-area", CString(), {}, {}};
    CZoSite site;
    site.setWordPress(true);
    site.setClassQuery(in.flag());
    dom::Document document;
    dom::Element* element = CZoDomUtil::addElement(&document, u"div");
    if (in.flag()) CZoDomUtil::setValue(CZoDomUtil::addElement(element, u"name"), in.text(96));
    CErrorInfo errors;
    auto* part = static_cast<CZoPartWpWidgetArea*>(e->getPartTemplate(u"wp-widget-area")->createPart(nullptr));
    if (part->attach(element, &document, &site, &errors)) {
        if (in.flag()) part->setWidgetAreaName(in.text(96));
        std::map<CString, CString> values;
        part->wpConvert(result.code, false, u"theme", values);
        result.literals.push_back(part->getWidgetAreaName());
    }
    part->detach();
    part->release();
    return result;
}

// Both parts' code for one input.
inline std::vector<ThemeCodeOutput> generate(const std::uint8_t* data, std::size_t size) {
    CZoEngineer* e = engineer();
    FuzzInput in(data, size);
    std::vector<ThemeCodeOutput> outputs;
    outputs.push_back(postList(in, e));
    outputs.push_back(widgetArea(in, e));
    return outputs;
}

// The literal a value must appear as in the code.
inline CString quoted(const CString& value) {
    CString escaped = value;
    CZoWordPressConverter::escSingleQuote(escaped);
    return u"'" + escaped + u"'";
}

}  // namespace themecase
