// Test support: a part made by its template and attached to an element of a page
// document on a site, as the host does when it reads a page.
#pragma once

#include "host/ErrorInfo.h"
#include "host/ZoPart.h"
#include "host/ZoSite.h"
#include "host/dom.h"

template <class Part, class Template>
class AttachedPart {
public:
    AttachedPart() {
        element = document.createElement(u"div");
        document.appendChild(element);
        part = static_cast<Part*>(partTemplate.createPart(nullptr));
    }
    AttachedPart(const AttachedPart&) = delete;
    AttachedPart& operator=(const AttachedPart&) = delete;
    ~AttachedPart() {
        if (part) part->release();
    }

    bool attach() { return part->attach(element, &document, &site, &errors); }

    Template partTemplate;
    dom::Document document;
    CZoSite site;
    CErrorInfo errors;
    dom::Element* element = nullptr;
    Part* part = nullptr;
};
