// CZoPartTemplate: creates parts of one kind by name. The engineer owns templates.
#pragma once

#include "platform/cstring.h"

namespace dom { class Element; class Node; }
class CZoPart;
class CZoSite;

class CZoPartTemplate {
public:
    CZoPartTemplate() = default;
    CZoPartTemplate(const CZoPartTemplate&) = delete;
    CZoPartTemplate& operator=(const CZoPartTemplate&) = delete;
    virtual ~CZoPartTemplate() = default;

    virtual CString getName() const = 0;
    // A new part on the heap; the caller owns it and gives it up with CZoPart::release.
    virtual CZoPart* createPart(CZoPart* parent) const = 0;

    // Host queries, in the host's order; their meaning is the host's.
    virtual bool isInsertable() const = 0;
    virtual bool isCopyable() const = 0;
    virtual bool isInlinePart() const = 0;
    virtual bool isDesignable() const = 0;
    virtual bool isTextPart() const = 0;
    virtual bool isWordPressPart() const = 0;

    // Host hooks for copying and inserting a part's element; the host's default
    // accepts both.
    virtual bool onCopy(dom::Element* element, CZoPart* part);
    virtual bool onInsert(dom::Element* element, dom::Node* where, CZoSite* site, bool flag);
};
