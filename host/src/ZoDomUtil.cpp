// Element helpers over the document tree.
#include "host/ZoDomUtil.h"

#include <climits>
#include <utility>

using dom::Element;
using dom::Node;

Element* CZoDomUtil::getFirstChild(const Node* node) {
    if (!node) return nullptr;
    for (Node* n = node->getFirstChild(); n; n = n->getNextSibling())
        if (Element* e = n->asElement()) return e;
    return nullptr;
}

// Looks at direct children only, not at deeper descendants. A null node needs no test here, as the
// helper it calls answers null for it.
Element* CZoDomUtil::getFirstChild(const Node* node, const CString& tag) {
    for (Element* e = getFirstChild(node); e; e = getNextSibling(e))
        if (e->getTagName() == tag) return e;
    return nullptr;
}

Element* CZoDomUtil::getNextSibling(const Node* node) {
    if (!node) return nullptr;
    for (Node* n = node->getNextSibling(); n; n = n->getNextSibling())
        if (Element* e = n->asElement()) return e;
    return nullptr;
}

CString CZoDomUtil::getName(const Element* element) { return element ? element->getTagName() : CString(); }

// A null element counts as one without the attribute. When the answer is false, value keeps what
// the caller had in it.
bool CZoDomUtil::getAttrValue(const Element* element, const CString& name, CString& value) {
    const CString* found = element ? element->findAttribute(name) : nullptr;
    if (!found) return false;
    value = *found;
    return true;
}

CString CZoDomUtil::getAttrValue(const Element* element, const CString& name, const CString& defaultValue) {
    CString value;
    return getAttrValue(element, name, value) ? value : defaultValue;
}

CString CZoDomUtil::getAttrValue(const Element* element, const CString& name, const char16_t* defaultValue) {
    // The explicit CString selects the overload above; passing the bare pointer on would call this
    // same method again without end.
    return getAttrValue(element, name, CString(defaultValue));
}

// Reads blanks, one optional sign and then digits, and ignores whatever follows: " -12px" gives
// -12. Text without a digit at that place, such as "" or "+" or "px", gives defaultValue.
int CZoDomUtil::getAttrValue(const Element* element, const CString& name, int defaultValue) {
    CString text;
    if (!getAttrValue(element, name, text)) return defaultValue;
    const std::u16string& s = text.str();
    std::size_t i = 0;
    while (i < s.size() && CString::isSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
    long long value = 0;
    bool digits = false;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        digits = true;
        // Digits are no longer added once value has passed INT_MAX + 1. This keeps a long digit
        // string from overflowing long long, yet leaves the value large enough for the clamp
        // below: with a 32-bit int, 99999999999 stops at 9999999999 and INT_MAX is returned.
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (s[i] - u'0');
    }
    if (!digits) return defaultValue;
    // The sign is applied before the clamp, so that INT_MIN, whose magnitude is one more than
    // INT_MAX, comes through exactly.
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

namespace {
void markModified(Element* element) { element->setUpdateState(element->getUpdateState() | Node::UPDATE_MODIFIED); }

// setAttr for a value copied or moved in.
template <typename Value>
void setAttrValue(Element* element, const CString& name, Value&& value, bool removeIfEmpty) {
    if (!element) return;
    if (removeIfEmpty && value.IsEmpty()) {
        CZoDomUtil::removeAttr(element, name);
        return;
    }
    const CString* old = element->findAttribute(name);
    if (old && *old == value) return;
    element->setAttribute(name, std::forward<Value>(value));
    markModified(element);
}
}  // namespace

void CZoDomUtil::setAttr(Element* element, const CString& name, const CString& value, bool removeIfEmpty) {
    setAttrValue(element, name, value, removeIfEmpty);
}

void CZoDomUtil::setAttr(Element* element, const CString& name, CString&& value, bool removeIfEmpty) {
    setAttrValue(element, name, std::move(value), removeIfEmpty);
}

void CZoDomUtil::setAttr(Element* element, const CString& name, int value) {
    setAttr(element, name, CString::Formatted(u"%d", value), false);
}

bool CZoDomUtil::hasAttr(const Element* element, const CString& name) { return element && element->hasAttribute(name); }

void CZoDomUtil::removeAttr(Element* element, const CString& name) {
    if (element && element->removeAttribute(name)) markModified(element);
}

CString CZoDomUtil::getValue(const Element* element) { return element ? element->getTextContent() : CString(); }

bool CZoDomUtil::getValue(const Element* element, CString& value) {
    // Every element has a value, empty when it holds nothing: a page saved with an
    // empty value and read again must give the empty value back, not "no value".
    if (!element) return false;
    value = element->getTextContent();
    return true;
}

// Replaces the whole content, child elements included, by a single text node. There is no
// comparison with the old value, so the element is marked as modified even when the text stays the
// same.
void CZoDomUtil::setValue(Element* element, const CString& value) {
    if (!element) return;
    element->removeAllChildren();
    element->appendChild(element->getOwnerDocument()->createTextNode(value));
    markModified(element);
}

// Text made of blanks counts as empty, but a child element does not, even if it holds nothing
// itself. Nodes that are neither element nor text are passed over.
bool CZoDomUtil::isEmpty(const Element* element) {
    if (!element) return true;
    for (Node* n = element->getFirstChild(); n; n = n->getNextSibling()) {
        if (n->asElement()) return false;
        if (const dom::Text* t = n->asText()) {
            for (char16_t c : t->getData().str())
                if (!CString::isSpace(c)) return false;
        }
    }
    return true;
}

// The new element is not in the tree yet; the caller has to insert it, as addElement does. An
// empty id or className leaves the attribute out instead of writing it empty.
Element* CZoDomUtil::createElement(dom::Document* document, const CString& tag, const CString& id,
                                   const CString& className) {
    if (!document) return nullptr;
    Element* e = document->createElement(tag);
    if (!id.IsEmpty()) e->setAttribute(u"id", id);
    if (!className.IsEmpty()) e->setAttribute(u"class", className);
    return e;
}

Element* CZoDomUtil::addElement(Node* parent, const CString& tag, const CString& id, const CString& className) {
    if (!parent) return nullptr;
    Element* e = createElement(parent->getOwnerDocument(), tag, id, className);
    parent->appendChild(e);
    return e;
}

dom::Text* CZoDomUtil::addText(Node* node, const CString& text) { return addText(node, CString(text)); }

dom::Text* CZoDomUtil::addText(Node* node, CString&& text) {
    if (!node) return nullptr;
    dom::Text* t = node->getOwnerDocument()->createTextNode(std::move(text));
    node->appendChild(t);
    return t;
}
