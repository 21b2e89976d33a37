// Reading the post list's stored settings, in the order the entries are recorded.
#include "parts/postlist/PostListSettingsReader.h"

#include "host/ZoDomUtil.h"
#include "parts/postlist/ZoPartPostList.h"

namespace {

// Fills the part's fields from its stored element, falling back to defaults where it can. The part
// id is set first, an optional style element is stepped over, and the attributes are then read one
// by one. A missing element or post type ends the read with false; other gaps are filled and the
// read goes on.
constexpr int SETTINGS_ERROR_CODE = 3;

// Entries other than the missing title are recorded only while the collector asks for them.
void recordIfFlagged(CErrorInfo* errorInfo, const CString& message, dom::Element* element,
                     const CString& attributeName, bool fatal) {
    // The collector may be null, in which case nothing is recorded and reading continues the same
    // way.
    if (errorInfo && errorInfo->getFlag())
        errorInfo->addError(SETTINGS_ERROR_CODE, message, element, attributeName, 0, fatal);
}

}  // namespace

bool PostListSettingsReader::read(CZoPartPostList& part, CErrorInfo* errorInfo) {
    CZoSite* site = part.getSite();
    part.m_partId = site ? site->getPartId(&part) : CString();

    dom::Element* settings = CZoDomUtil::getFirstChild(part.getElement());
    // When createStyle accepts the first child as the style, the settings are in the next sibling;
    // otherwise the first child itself is tested.
    if (part.createStyle(settings, errorInfo)) settings = CZoDomUtil::getNextSibling(settings);
    if (!settings || CZoDomUtil::getName(settings) != u"post-list") {
        recordIfFlagged(errorInfo, u"[No post-list element]", settings, u"", true);
        return false;
    }

    CString postType;
    if (!CZoDomUtil::getAttrValue(settings, u"post-type", postType)) {
        recordIfFlagged(errorInfo, u"[No post-type attribute]", settings, u"", true);
        // Only the id and style steps have run by now, so the part's other settings keep their
        // earlier values.
        return false;
    }
    part.m_postType = postType;
    part.m_target = CZoDomUtil::getAttrValue(settings, u"target", u"");

    CString keyword;
    if (!CZoDomUtil::getAttrValue(settings, u"view-type", keyword)) {
        recordIfFlagged(errorInfo, u"[No view-type attribute]", settings, u"", false);
        keyword = u"full";
    }
    int viewType = CZoPartPostList::viewTypeFromKey(keyword);
    // An unknown keyword is shown as the full view, but the keyword itself is stored as written
    // and ends up in the preview's class name.
    if (viewType < 0) {
        recordIfFlagged(errorInfo, u"[Bad view-type attribute]", settings, u"view-type", false);
        viewType = CZoPartPostList::VIEW_FULL;
    }
    part.m_viewType = viewType;
    part.m_viewTypeKeyword = keyword;

    CString title;
    if (!CZoDomUtil::getAttrValue(settings, u"title", title)) {
        // The host always lists this one, whatever the collector's flag says.
        if (errorInfo)
            errorInfo->addError(SETTINGS_ERROR_CODE, u"[No title attribute] " + settings->getStartTag(), nullptr,
                                u"", 0, false);
        title = u"Post List";
    }
    part.m_title = title;

    part.m_displayFilter = CZoDomUtil::getAttrValue(settings, u"category-name", u"");
    // With no attribute the value is 0, for which the preview shows 5 samples or, on other sites,
    // no "more" link.
    part.m_postsPerPage = CZoDomUtil::getAttrValue(settings, u"posts-per-page", 0);
    part.m_orderKey = CZoDomUtil::getAttrValue(settings, u"orderby", u"");
    part.m_order = CZoDomUtil::getAttrValue(settings, u"order", u"");
    part.m_storedPagination = CZoDomUtil::getAttrValue(settings, u"pagenation", u"0");
    // The stored text is kept apart from the effective flag: "1" on a non-WordPress site stays "1"
    // in m_storedPagination while m_pagination is false.
    part.m_pagination = site && site->isWordPress() && part.m_storedPagination == CString(u"1");
    return true;
}
