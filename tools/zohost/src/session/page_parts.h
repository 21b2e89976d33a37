// AttachedPage: one page open in the host, as the editor opens it: the page becomes
// the site's current page, and every part element of its document gets a part,
// created by its template name and attached with the page's document, the site and
// the page's error collector. The parts are detached and released, and the former
// current page restored, when the AttachedPage goes.
#pragma once

#include <string>
#include <vector>

#include "host/ErrorInfo.h"
#include "host/ZoPart.h"
#include "site/site_model.h"

namespace zohost {

struct PlacedPart {
    dom::Element* element = nullptr;  // the part element in the page document
    CString templateName;
    CZoPart* part = nullptr;          // null when the part is not available
    bool attached = false;            // what attach answered
    std::string problem;              // why there is no part, when there is none
};

class AttachedPage {
public:
    AttachedPage(HostSite& site, const SitePage& page);
    AttachedPage(const AttachedPage&) = delete;
    AttachedPage& operator=(const AttachedPage&) = delete;
    ~AttachedPage();

    const SitePage& page() const { return m_page; }
    const std::vector<PlacedPart>& parts() const { return m_parts; }
    const CErrorInfo& errors() const { return m_errors; }
    // The placed part whose element is element, or null.
    const PlacedPart* partAt(const dom::Element* element) const;
    // True when some part is missing or its attach answered false.
    bool hasFailedPart() const;

private:
    HostSite& m_site;
    const SitePage& m_page;
    CZoPage* m_previousCurrent;
    CErrorInfo m_errors;
    std::vector<PlacedPart> m_parts;
};

// The part elements of a document in document order; a part element's own subtree
// holds its settings, not further parts.
std::vector<dom::Element*> findPartElements(const dom::Document* document);

}  // namespace zohost
