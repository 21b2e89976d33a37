// The document tree: linking, attributes, copying and serialization.
#include "host/dom.h"

#include <algorithm>
#include <atomic>

namespace dom {

// ---- Node ------------------------------------------------------------------

bool Node::isAncestorOrSelf(const Node* other) const {
    // Walks up from this node, so the answer is whether other is this node or lies above it, not
    // below it.
    for (const Node* n = this; n; n = n->m_parent)
        if (n == other) return true;
    return false;
}

Node* Node::appendChild(Node* child) { return insertBefore(child, nullptr); }

Node* Node::insertBefore(Node* child, Node* ref) {
    // A node put before itself is already in place and is answered unchanged.
    if (!child || child == ref) return child == ref ? child : nullptr;
    if (m_type == TEXT_NODE) return nullptr;
    // Nodes stay with the document that created them; those of another document have to be copied
    // with importNode first.
    if (child->m_owner != m_owner || child->getNodeType() == DOCUMENT_NODE) return nullptr;
    // Only a node with children can be an ancestor of this one; leaves (new nodes,
    // the common case) skip the walk up, so building deep trees stays linear.
    if (child == this || (child->hasChildNodes() && isAncestorOrSelf(child))) return nullptr;
    // The last check: a refused insertion returns before any link is touched, so child keeps its
    // old place.
    if (ref && ref->m_parent != this) return nullptr;
    // Unlinking comes before the sibling links are read, because child may already sit under this
    // same parent. Moving A to the end of A, B first leaves B alone, then appends A after it.
    if (child->m_parent) child->m_parent->removeChild(child);

    // Siblings link both ways, except that the first child's m_prev is the last child.
    Node*& first = firstChildLink();
    child->m_parent = this;
    child->m_next = ref;
    if (!first) {
        // An only child is also the last one, so its m_prev points to itself.
        first = child->m_prev = child;
    } else if (!ref) {
        // The last child is reached through the first one's m_prev, so appending needs no walk
        // along the siblings.
        Node* last = first->m_prev;
        last->m_next = child;
        child->m_prev = last;
        first->m_prev = child;
    } else {
        // If ref is the first child, its m_prev is the last child, which is just what the new
        // first child must hold. Putting X before A in A, B gives X.m_prev = B and A.m_prev = X.
        child->m_prev = ref->m_prev;
        // Before the first child, ref->m_prev is the last child, whose m_next must remain null; so
        // only the parent's link changes.
        if (ref == first) first = child; else ref->m_prev->m_next = child;
        ref->m_prev = child;
    }
    return child;
}

// Only unlinks: the child keeps its own subtree and still belongs to the document, ready to be
// inserted again or passed to destroyNode.
Node* Node::removeChild(Node* child) {
    if (!child || child->m_parent != this) return nullptr;
    Node*& first = firstChildLink();  // this has a child, so it is no text node
    Node* last = first->m_prev;
    if (child == first) {
        first = child->m_next;
        // The new first child takes over the link to the last one. Removing A from A, B leaves B
        // with m_prev pointing to itself.
        if (first) first->m_prev = last;
    } else {
        child->m_prev->m_next = child->m_next;
        // Without a following sibling the child was the last one, so the first child's m_prev
        // steps back to the one before it.
        if (child->m_next) child->m_next->m_prev = child->m_prev; else first->m_prev = child->m_prev;
    }
    // A null m_parent marks the node as detached; insertBefore and destroyNode rely on it.
    child->m_parent = child->m_prev = child->m_next = nullptr;
    return child;
}

// The children are unlinked but not freed; destroyNode does both.
void Node::removeAllChildren() {
    while (Node* child = getFirstChild()) removeChild(child);
}

CString Node::getTextContent() const {
    std::u16string out;
    const Node* n = getFirstChild();
    // A text node answers its own data; the walk below is for nodes that can have children.
    if (const Text* t = asText()) return t->getData();
    // Pre-order walk without recursion.
    while (n) {
        if (const Text* t = n->asText()) out += t->getData().str();
        if (n->hasChildNodes()) { n = n->getFirstChild(); continue; }
        while (n && n != this && !n->m_next) n = n->m_parent;
        // Climbing back to this node means that the whole subtree has been visited; going on would
        // leave it.
        if (!n || n == this) break;
        n = n->m_next;
    }
    return CString(std::move(out));
}

// The node type alone decides the cast, and a node of another type answers null, so callers can
// use this as a test.
Element* Node::asElement() { return getNodeType() == ELEMENT_NODE ? static_cast<Element*>(this) : nullptr; }
const Element* Node::asElement() const { return getNodeType() == ELEMENT_NODE ? static_cast<const Element*>(this) : nullptr; }
Text* Node::asText() { return getNodeType() == TEXT_NODE ? static_cast<Text*>(this) : nullptr; }
const Text* Node::asText() const { return getNodeType() == TEXT_NODE ? static_cast<const Text*>(this) : nullptr; }

// ---- Element ---------------------------------------------------------------

const std::vector<Element::Attribute>& Element::noAttributes() {
    // One empty list shared by all elements; m_attributes itself stays null until setAttribute
    // first needs it.
    static const std::vector<Attribute> none;
    return none;
}

const CString* Element::findAttribute(const CString& name) const {
    for (const auto& [key, value] : getAttributes())
        if (key == name) return &value;
    return nullptr;
}

bool Element::hasAttribute(const CString& name) const { return findAttribute(name) != nullptr; }

CString Element::getAttribute(const CString& name) const {
    const CString* v = findAttribute(name);
    // A missing attribute and an empty one look alike here; hasAttribute tells them apart.
    return v ? *v : CString();
}

void Element::setAttribute(const CString& name, const CString& value) { setAttribute(name, CString(value)); }

void Element::setAttribute(const CString& name, CString&& value) {
    if (!m_attributes) m_attributes = std::make_unique<std::vector<Attribute>>();
    for (auto& [key, old] : *m_attributes) {
        if (key == name) { old = std::move(value); return; }
    }
    m_attributes->emplace_back(name, std::move(value));
}

void Element::reserveAttributes(std::size_t count) {
    if (!m_attributes) m_attributes = std::make_unique<std::vector<Attribute>>();
    m_attributes->reserve(count);
}

bool Element::removeAttribute(const CString& name) {
    if (!m_attributes) return false;
    auto it = std::find_if(m_attributes->begin(), m_attributes->end(), [&](const Attribute& a) { return a.first == name; });
    if (it == m_attributes->end()) return false;
    m_attributes->erase(it);
    return true;
}

namespace {
// Declared here because appendStartTag needs it before its definition further down.
void appendEscaped(std::u16string& out, const CString& text, bool attribute);
}  // namespace

void Element::appendStartTag(std::u16string& out) const {
    out += u'<';
    out += m_tag->str();
    for (const auto& [key, value] : getAttributes()) {
        out += u' ';
        out += key.str();
        out += u"=\"";
        // Only values are escaped; the tag and the attribute names are written as they stand.
        appendEscaped(out, value, true);
        out += u'"';
    }
    out += u'>';
}

void Element::appendEndTag(std::u16string& out) const {
    out += u"</";
    out += m_tag->str();
    out += u'>';
}

CString Element::getStartTag() const {
    std::u16string out;
    appendStartTag(out);
    return CString(std::move(out));
}

CString Element::getEndTag() const {
    std::u16string out;
    appendEndTag(out);
    return CString(std::move(out));
}

Element* Element::getFirstChildElement() const {
    for (Node* n = getFirstChild(); n; n = n->getNextSibling())
        if (Element* e = n->asElement()) return e;
    return nullptr;
}

Element* Element::getNextSiblingElement() const {
    for (Node* n = getNextSibling(); n; n = n->getNextSibling())
        if (Element* e = n->asElement()) return e;
    return nullptr;
}

// ---- Document --------------------------------------------------------------

namespace {
// Atomic: a host may read documents on several threads at once.
std::uint64_t nextDocumentSerial() {
    // Relaxed order is enough, since the numbers only have to differ. fetch_add answers the old
    // value, so the first serial is 1.
    static std::atomic<std::uint64_t> serial{0};
    return serial.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

// The document passes itself as owner, so that its children pass the owner check in insertBefore.
Document::Document() : ParentNode(this, DOCUMENT_NODE), m_serial(nextDocumentSerial()) {}

Document::~Document() = default;

// Elements hold a pointer to their tag name instead of a copy. The names in m_tagNames must
// therefore stay at their addresses as long as elements use them.
Element* Document::createElement(const CString& tag) {
    // Pages use a handful of names many times over: one copy of each per document.
    const std::u16string& text = tag.str();
    // A cheap hash of length, first and last unit: "div" gives 3 + 100 + 3 * 118 = 457 before the
    // modulo. An empty tag goes to slot 0 without touching front() or back().
    const std::size_t slot =
        (text.size() + (text.empty() ? 0 : text.front() + 3u * text.back())) % kRecentTagSlots;
    const CString* name = m_recentTags[slot];
    // Different names can share a slot, so a hit is compared in full. On a miss, insert answers
    // the stored name if there is one, and the slot then remembers it.
    if (!name || !(*name == tag)) name = m_recentTags[slot] = &*m_tagNames.insert(tag).first;
    return m_elements.create(this, name);
}

Text* Document::createTextNode(const CString& data) { return m_texts.create(this, data); }
Text* Document::createTextNode(CString&& data) { return m_texts.create(this, std::move(data)); }

// Unlinks the node and frees it with its whole subtree; pointers to any of these nodes are invalid
// afterwards. Null, the document itself and nodes of other documents are ignored.
void Document::destroyNode(Node* node) {
    if (!node || node == this || node->m_owner != this) return;
    if (node->m_parent) node->m_parent->removeChild(node);
    // Collect first: a node's links are read before it is freed. Pre-order, no recursion.
    std::vector<Node*> doomed;
    for (Node* n = node; n;) {
        doomed.push_back(n);
        if (n->hasChildNodes()) { n = n->getFirstChild(); continue; }
        while (n != node && !n->m_next) n = n->m_parent;
        // Back at the starting node the walk ends, so it does not pass on to nodes outside the
        // subtree.
        n = n == node ? nullptr : n->m_next;
    }
    for (Node* n : doomed) {
        // Texts and elements are created by separate members, and each must be freed by the one
        // that made it.
        if (Text* t = n->asText()) m_texts.destroy(t);
        else m_elements.destroy(n->asElement());
    }
}

// Answers a copy owned by this document and not yet linked to a parent; the source stays as it is.
// Without deep, only the node itself is copied, with its attributes.
Node* Document::importNode(const Node* node, bool deep) {
    if (!node || node->getNodeType() == DOCUMENT_NODE) return nullptr;
    auto copyOne = [this](const Node* from) -> Node* {
        if (const Text* t = from->asText()) return createTextNode(t->getData());
        const Element* e = from->asElement();
        Element* c = createElement(e->getTagName());
        for (const auto& [key, value] : e->getAttributes()) c->setAttribute(key, value);
        // The part-top mark is not an attribute, so the loop above does not carry it over.
        c->setPartTop(e->isPartTop());
        return c;
    };
    Node* root = copyOne(node);
    if (!deep) return root;
    // Walk the source in pre-order, keeping the copy's current parent alongside.
    std::vector<std::pair<const Node*, Node*>> stack;
    // Pushed from last to first, so that the first child is popped first and copies are appended
    // in source order. The loop depends on getPreviousSibling answering null at the first child,
    // although m_prev there points to the last.
    for (const Node* c = node->getLastChild(); c; c = c->getPreviousSibling()) stack.emplace_back(c, root);
    while (!stack.empty()) {
        auto [from, parent] = stack.back();
        stack.pop_back();
        Node* copy = copyOne(from);
        // The copy is linked before its children are made, so each parent on the stack already has
        // its place in the new tree.
        parent->appendChild(copy);
        for (const Node* c = from->getLastChild(); c; c = c->getPreviousSibling()) stack.emplace_back(c, copy);
    }
    return root;
}

Element* Document::getDocumentElement() const {
    for (Node* n = getFirstChild(); n; n = n->getNextSibling())
        if (Element* e = n->asElement()) return e;
    return nullptr;
}

void Document::beginEdit() { ++m_editDepth; }

void Document::endEdit() {
    // An endEdit without a matching beginEdit is ignored, which keeps the depth from dropping
    // below zero.
    if (m_editDepth == 0) return;
    // Only the outermost end counts: begin, begin, end, end raises m_completedEdits by one.
    if (--m_editDepth == 0) ++m_completedEdits;
}

// ---- Serialization ---------------------------------------------------------

namespace {

// The units that need no escape go out in runs, one append each: most of a
// page's text has none that does.
void appendEscaped(std::u16string& out, const CString& text, bool attribute) {
    const std::u16string& in = text.str();
    const char16_t* p = in.data();
    const char16_t* const end = p + in.size();
    while (p < end) {
        const char16_t* run = p;
        while (p < end && *p != u'&' && *p != u'<' && *p != u'>' && (*p != u'"' || !attribute)) ++p;
        out.append(run, static_cast<std::size_t>(p - run));
        if (p == end) break;
        switch (*p++) {
            case u'&': out += u"&amp;"; break;
            case u'<': out += u"&lt;"; break;
            case u'>': out += u"&gt;"; break;
            default: out += u"&quot;"; break;
        }
    }
}

CString escape(const CString& text, bool attribute) {
    std::u16string out;
    out.reserve(text.str().size());
    appendEscaped(out, text, attribute);
    return CString(std::move(out));
}


// Appends the markup of node's subtree (node included when withSelf).
void serializeInto(std::u16string& out, const Node* node, bool withSelf) {
    // An element that needs an end tag is pushed twice, the second time with closing set. The
    // explicit stack replaces recursion, so deep trees do not use up the call stack.
    struct Frame { const Node* node; bool closing; };
    std::vector<Frame> stack;
    if (withSelf) {
        stack.push_back({node, false});
    } else {
        for (const Node* c = node->getLastChild(); c; c = c->getPreviousSibling()) stack.push_back({c, false});
    }
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        if (const Text* t = f.node->asText()) {
            appendEscaped(out, t->getData(), false);
            continue;
        }
        const Element* e = f.node->asElement();
        if (!e) {  // a document: its children
            for (const Node* c = f.node->getLastChild(); c; c = c->getPreviousSibling()) stack.push_back({c, false});
            continue;
        }
        if (f.closing) {
            e->appendEndTag(out);
            continue;
        }
        e->appendStartTag(out);
        // A void element gets no end tag while it is empty; one that has children is written like
        // any other, so they are not lost.
        if (isVoidElement(e->getTagName()) && !e->hasChildNodes()) continue;
        // The closing frame lies under the children and is popped after them. A p holding a text
        // and a br comes out as p start, text, br, p end.
        stack.push_back({e, true});
        for (const Node* c = e->getLastChild(); c; c = c->getPreviousSibling()) stack.push_back({c, false});
    }
}

}  // namespace

CString escapeText(const CString& text) { return escape(text, false); }
void appendEscapedText(std::u16string& out, const CString& text) { appendEscaped(out, text, false); }
CString escapeAttribute(const CString& value) { return escape(value, true); }

CString serialize(const Node* node) {
    std::u16string out;
    if (node) serializeInto(out, node, true);
    return CString(std::move(out));
}

// Leaves out the node's own tags. A null node or a text node gives an empty string.
CString serializeChildren(const Node* node) {
    std::u16string out;
    if (node) serializeInto(out, node, false);
    return CString(std::move(out));
}

// Decides for serializeInto which childless elements go without an end tag.
bool isVoidElement(const CString& tag) {
    static const char16_t* const kVoid[] = {u"img", u"br", u"hr", u"input", u"meta", u"link", u"area", u"base", u"col", u"wbr"};
    for (const char16_t* v : kVoid)
        if (tag == v) return true;
    return false;
}

}  // namespace dom
