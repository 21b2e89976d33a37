// The editor's document tree: documents, elements and text nodes.
//
// A Document owns every node it creates; parent and sibling links are plain pointers.
// Removing a node only unlinks it, so pointers that parts keep to elements of their
// page stay valid while the page exists. Nodes are kept in the document's pools
// (dom_node_pool.h) and carry no table of virtual functions, so that a large page
// costs little more than its text. Only destroyNode frees nodes before the
// document dies: a part frees the view it replaces that way, so that rebuilding a
// view does not grow the document. Freeing a document of any depth never recurses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/dom_node_pool.h"
#include "platform/cstring.h"

namespace dom {

class Document;
class Element;
class ParentNode;
class Text;

// Something a part registers to hear about document events (the host's part base is one).
class Event {
public:
    explicit Event(CString type) : m_type(std::move(type)) {}
    const CString& getType() const { return m_type; }

private:
    CString m_type;
};

class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void handleEvent(Event* event) = 0;
};

class Node {
public:
    enum NodeType { ELEMENT_NODE = 1, TEXT_NODE = 3, DOCUMENT_NODE = 9 };

    // Update-state bits: what changed since the editor last refreshed the node.
    static constexpr unsigned UPDATE_NONE = 0;
    static constexpr unsigned UPDATE_MODIFIED = 1;        // the node itself changed
    static constexpr unsigned UPDATE_CHILD_MODIFIED = 2;  // something below it changed
    static constexpr unsigned UPDATE_STYLE_MODIFIED = 4;  // its style changed

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeType getNodeType() const { return static_cast<NodeType>(m_type); }

    Node* getParentNode() const { return m_parent; }
    inline Node* getFirstChild() const;  // null for a text node, which has no children
    Node* getLastChild() const {
        const Node* first = getFirstChild();
        return first ? first->m_prev : nullptr;
    }
    Node* getNextSibling() const { return m_next; }
    Node* getPreviousSibling() const { return m_parent && m_parent->getFirstChild() != this ? m_prev : nullptr; }
    bool hasChildNodes() const { return getFirstChild() != nullptr; }
    Document* getOwnerDocument() const { return m_owner; }

    // Appends child as the last child; a child that has a parent is moved. Answers child,
    // or null when child belongs to another document or would become its own ancestor,
    // or when this is a text node.
    Node* appendChild(Node* child);
    // Inserts child before ref (ref null: appends). Same rules as appendChild.
    Node* insertBefore(Node* child, Node* ref);
    // Unlinks child from this node; the document still owns it. Answers child or null.
    Node* removeChild(Node* child);
    void removeAllChildren();

    unsigned getUpdateState() const { return m_updateState; }
    void setUpdateState(unsigned state) { m_updateState = state; }

    // The text of this node and of all nodes below it, in document order.
    CString getTextContent() const;

    Element* asElement();
    const Element* asElement() const;
    Text* asText();
    const Text* asText() const;

protected:
    Node(Document* owner, NodeType type) : m_owner(owner), m_type(static_cast<std::uint8_t>(type)) {}
    // Only the document frees nodes (through its pools), never a delete of a Node*.
    ~Node() = default;

private:
    friend class Document;
    friend class Element;
    bool isAncestorOrSelf(const Node* other) const;
    Node*& firstChildLink();  // of an element or a document only

    Document* m_owner;
    Node* m_parent = nullptr;
    // The first child's m_prev is the last child: no field for the last child.
    Node* m_prev = nullptr;
    Node* m_next = nullptr;
    unsigned m_updateState = UPDATE_NONE;
    std::uint8_t m_type;
    bool m_partTop = false;  // an element's; here it fills the space after m_type
};

// The nodes that can have children (elements and documents) hold the link to them;
// text nodes, most of the nodes of a page, do without it.
class ParentNode : public Node {
protected:
    using Node::Node;
    ~ParentNode() = default;

private:
    friend class Node;
    Node* m_firstChild = nullptr;
};

inline Node* Node::getFirstChild() const {
    return m_type == TEXT_NODE ? nullptr : static_cast<const ParentNode*>(this)->m_firstChild;
}
inline Node*& Node::firstChildLink() { return static_cast<ParentNode*>(this)->m_firstChild; }

class Element : public ParentNode {
public:
    using Attribute = std::pair<CString, CString>;

    const CString& getTagName() const { return *m_tag; }

    // Attributes keep the order in which they were first set.
    bool hasAttribute(const CString& name) const;
    const CString* findAttribute(const CString& name) const;
    CString getAttribute(const CString& name) const;  // "" when absent
    void setAttribute(const CString& name, const CString& value);
    void setAttribute(const CString& name, CString&& value);  // the value moved in
    bool removeAttribute(const CString& name);
    // Room for count attributes in all, for an element given several at once.
    void reserveAttributes(std::size_t count);
    const std::vector<Attribute>& getAttributes() const { return m_attributes ? *m_attributes : noAttributes(); }

    // "<tag a="v" b="w">" with attribute values escaped; getEndTag gives "</tag>".
    CString getStartTag() const;
    CString getEndTag() const;
    // The same, appended to out (markup writers make no text of their own per tag).
    void appendStartTag(std::u16string& out) const;
    void appendEndTag(std::u16string& out) const;

    // A part top is the root of a part's view inside another part's view.
    void setPartTop(bool partTop) { m_partTop = partTop; }
    bool isPartTop() const { return m_partTop; }

    Element* getFirstChildElement() const;
    Element* getNextSiblingElement() const;

private:
    friend class Document;
    friend class detail::NodePool<Element>;
    // tag is the document's own copy of the name, shared by all its elements of that name.
    Element(Document* owner, const CString* tag) : ParentNode(owner, ELEMENT_NODE), m_tag(tag) {}
    ~Element() = default;

    static const std::vector<Attribute>& noAttributes();

    const CString* m_tag;
    // Made with the first attribute: most elements of a page have none.
    std::unique_ptr<std::vector<Attribute>> m_attributes;
};

class Text : public Node {
public:
    const CString& getData() const { return m_data; }
    void setData(const CString& data) { m_data = data; }
    void appendData(const CString& data) { m_data += data; }

private:
    friend class Document;
    friend class detail::NodePool<Text>;
    Text(Document* owner, CString data) : Node(owner, TEXT_NODE), m_data(std::move(data)) {}
    ~Text() = default;

    CString m_data;
};

class Document : public ParentNode {
public:
    Document();
    ~Document();

    // New nodes belong to this document and are not linked anywhere yet.
    Element* createElement(const CString& tag);
    Text* createTextNode(const CString& data);
    Text* createTextNode(CString&& data);  // the text moved in
    // A copy of node (and, when deep, of everything below it) owned by this document.
    Node* importNode(const Node* node, bool deep);

    Element* getDocumentElement() const;

    // Unlinks node and frees it with everything below it. Every pointer to those nodes
    // becomes invalid. Nodes of another document and the document itself are refused.
    void destroyNode(Node* node);
    // The nodes the document holds, linked or not (the document itself not counted).
    std::size_t getNodeCount() const { return m_elements.size() + m_texts.size(); }
    // Tells documents apart, also one that lives where a destroyed one lived.
    std::uint64_t getSerial() const { return m_serial; }

    // The host's edit bracket: changes between beginEdit and the matching endEdit are
    // one undoable step. Brackets nest; an edit counts when the outermost one closes.
    void beginEdit();
    void endEdit();
    int getEditDepth() const { return m_editDepth; }
    int getCompletedEdits() const { return m_completedEdits; }

private:
    // Declared before the pools: the elements refer to these names.
    std::unordered_set<CString> m_tagNames;
    // Names of m_tagNames met lately, in slots chosen by length and end units:
    // comparing a name costs less than hashing it and looking it up.
    static constexpr std::size_t kRecentTagSlots = 8;
    std::array<const CString*, kRecentTagSlots> m_recentTags{};
    detail::NodePool<Element> m_elements;
    detail::NodePool<Text> m_texts;
    std::uint64_t m_serial;
    int m_editDepth = 0;
    int m_completedEdits = 0;
};

// Escapes text for HTML content (&, <, >) or for a double-quoted attribute value (also ").
CString escapeText(const CString& text);
CString escapeAttribute(const CString& value);
// escapeText's text appended to out.
void appendEscapedText(std::u16string& out, const CString& text);

// HTML's elements without content (img, br, hr, input, meta, link, area, base, col, wbr).
bool isVoidElement(const CString& tag);

// Serializes node and everything below it as HTML. Void elements get no end tag; text is escaped. Iterative, so depth costs no stack.
CString serialize(const Node* node);
// Serializes only the children of node.
CString serializeChildren(const Node* node);

}  // namespace dom
