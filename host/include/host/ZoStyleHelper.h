// CZoStyleHelper: one style target of the style editor: a selector relative to the
// part's root ("&" stands for the root), a label and a style kind.
// CZoStyleHelperArray: the host's list of targets, which owns what is added to it.
#pragma once

#include <memory>
#include <vector>

#include "platform/cstring.h"

class CZoPart;

class CZoStyleHelper {
public:
    // Style kinds the style editor knows.
    static constexpr int KIND_IMAGE = 12;
    static constexpr int KIND_BLOCK = 14;
    static constexpr int KIND_PART_TOP_CONTENT = 270;
    static constexpr int KIND_PART_TOP_LIST = 271;

    CZoStyleHelper(CZoPart* owner, const CString& selector, const CString& label, int kind, CZoPart* secondPart)
        : m_owner(owner), m_selector(selector), m_label(label), m_kind(kind), m_secondPart(secondPart) {}

    CZoPart* getOwner() const { return m_owner; }
    const CString& getSelector() const { return m_selector; }
    const CString& getLabel() const { return m_label; }
    int getKind() const { return m_kind; }
    CZoPart* getSecondPart() const { return m_secondPart; }

private:
    CZoPart* m_owner;
    CString m_selector;
    CString m_label;
    int m_kind;
    CZoPart* m_secondPart;
};

class CZoStyleHelperArray {
public:
    // Takes ownership of helper.
    void Add(CZoStyleHelper* helper) { m_items.emplace_back(helper); }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    CZoStyleHelper* GetAt(int index) const { return m_items.at(static_cast<std::size_t>(index)).get(); }
    CZoStyleHelper* operator[](int index) const { return GetAt(index); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<CZoStyleHelper>> m_items;
};
