// Creating, attaching, detaching and releasing the parts of one page.
#include "session/page_parts.h"

#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"

namespace zohost {

std::vector<dom::Element*> findPartElements(const dom::Document* document) {
    std::vector<dom::Element*> found;
    if (!document) return found;
    // Made once: the name is too long to be held without an allocation.
    static const CString partAttribute(kPartAttribute);
    // Pre-order along the links, without a stack of pending nodes: on a page of
    // many siblings such a stack would hold a pointer to most of its nodes.
    const dom::Node* root = document;
    dom::Node* n = document->getFirstChild();
    while (n) {
        dom::Element* element = n->asElement();
        const bool isPart = element && element->hasAttribute(partAttribute);
        if (isPart) found.push_back(element);
        if (!isPart && n->hasChildNodes()) {
            n = n->getFirstChild();
            continue;
        }
        while (n != root && !n->getNextSibling()) n = n->getParentNode();
        n = n == root ? nullptr : n->getNextSibling();
    }
    return found;
}

AttachedPage::AttachedPage(HostSite& site, const SitePage& page)
    : m_site(site), m_page(page), m_previousCurrent(site.site.getCurrentPage()) {
    m_site.site.setCurrentPage(page.page);
    dom::Document* document = page.page->getDocument();
    CZoEngineer* engineer = CZoEngineer::getInstance();
    for (dom::Element* element : findPartElements(document)) {
        PlacedPart placed;
        placed.element = element;
        placed.templateName = element->getAttribute(kPartAttribute);
        const CZoPartTemplate* partTemplate = engineer ? engineer->getPartTemplate(placed.templateName) : nullptr;
        if (!partTemplate) {
            placed.problem = "no part template of this name is registered";
        } else if (!(placed.part = partTemplate->createPart(nullptr))) {
            placed.problem = "the part is not available (its template made no part)";
        } else {
            placed.attached = placed.part->attach(element, document, &m_site.site, &m_errors);
        }
        m_parts.push_back(placed);
    }
}

AttachedPage::~AttachedPage() {
    for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it) {
        if (!it->part) continue;
        it->part->detach();
        m_site.site.forgetPart(it->part);
        it->part->release();
    }
    m_site.site.setCurrentPage(m_previousCurrent);
}

const PlacedPart* AttachedPage::partAt(const dom::Element* element) const {
    for (const PlacedPart& p : m_parts)
        if (p.element == element) return &p;
    return nullptr;
}

bool AttachedPage::hasFailedPart() const {
    for (const PlacedPart& p : m_parts)
        if (!p.part || !p.attached) return true;
    return false;
}

}  // namespace zohost
