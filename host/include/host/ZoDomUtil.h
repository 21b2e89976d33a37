// CZoDomUtil: the element helpers that parts use on the document tree.
// An empty id or class passed to the creating helpers means none.
#pragma once

#include "host/dom.h"

class CZoDomUtil {
public:
    // First child element of node (any name, or the first one named tag); null when none.
    static dom::Element* getFirstChild(const dom::Node* node);
    static dom::Element* getFirstChild(const dom::Node* node, const CString& tag);
    // Next sibling element of node; null when none.
    static dom::Element* getNextSibling(const dom::Node* node);
    // Tag name of the element; "" for null.
    static CString getName(const dom::Element* element);

    // Attribute readers. The first answers whether the attribute exists and puts its
    // value into value; the others answer the default when it is absent. The integer
    // reader takes optional blanks, a sign and decimal digits, and gives the default
    // when there are no digits; values past the int range are clamped.
    static bool getAttrValue(const dom::Element* element, const CString& name, CString& value);
    static CString getAttrValue(const dom::Element* element, const CString& name, const CString& defaultValue);
    static CString getAttrValue(const dom::Element* element, const CString& name, const char16_t* defaultValue);
    static int getAttrValue(const dom::Element* element, const CString& name, int defaultValue);

    // Attribute writers; they mark the element modified when its value changes. With
    // removeIfEmpty set, an empty value removes the attribute instead of storing "".
    static void setAttr(dom::Element* element, const CString& name, const CString& value, bool removeIfEmpty);
    static void setAttr(dom::Element* element, const CString& name, CString&& value, bool removeIfEmpty);
    static void setAttr(dom::Element* element, const CString& name, int value);
    static bool hasAttr(const dom::Element* element, const CString& name);
    static void removeAttr(dom::Element* element, const CString& name);

    // The element's text, and replacing all its content by one text.
    static CString getValue(const dom::Element* element);
    static void setValue(dom::Element* element, const CString& value);
    // The element's text into value; false (value untouched) only when the element is
    // null. An element holding nothing has the empty value, as a saved empty one does.
    static bool getValue(const dom::Element* element, CString& value);
    // True when the element has no child elements and no text other than white space.
    static bool isEmpty(const dom::Element* element);

    static dom::Element* createElement(dom::Document* document, const CString& tag, const CString& id,
                                       const CString& className);
    // Creates the element in parent's document and appends it to parent.
    static dom::Element* addElement(dom::Node* parent, const CString& tag, const CString& id = u"",
                                    const CString& className = u"");
    static dom::Text* addText(dom::Node* node, const CString& text);
    static dom::Text* addText(dom::Node* node, CString&& text);  // the text moved in
};
