// The document tree: linking rules, attribute order, escaping and serialization.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "host/ZoDomUtil.h"
#include "host/dom.h"

using dom::Document;
using dom::Element;

TEST(Dom, SerializesWithEscapingAndVoidElements) {
    Document doc;
    // The third argument ends up as the id and the fourth as the class, in that order, as the
    // start tag expected below shows.
    Element* div = CZoDomUtil::createElement(&doc, u"div", u"p1", u"a \"b\"");
    Element* a = CZoDomUtil::addElement(div, u"a");
    a->setAttribute(u"href", u"x?a=1&b=<2>");
    CZoDomUtil::addText(a, u"Tom & \"Jerry\" <3>");
    CZoDomUtil::addElement(div, u"img")->setAttribute(u"src", u"s.jpg");
    // Texts are plain characters, not markup: the ampersand of "&hellip;" is escaped like any
    // other, so the serialized form reads "&amp;hellip;" and no entity is passed through.
    CZoDomUtil::addText(div, u"&hellip;");
    // A double quote becomes "&quot;" only inside an attribute value; in the link text it stays as
    // it is. The img has no end tag, being a void element.
    EXPECT_EQ(dom::serialize(div).toUtf8(),
              "<div id=\"p1\" class=\"a &quot;b&quot;\"><a href=\"x?a=1&amp;b=&lt;2&gt;\">Tom &amp; \"Jerry\" &lt;3&gt;</a>"
              "<img src=\"s.jpg\">&amp;hellip;</div>");
    EXPECT_EQ(div->getStartTag().toUtf8(), "<div id=\"p1\" class=\"a &quot;b&quot;\">");
    EXPECT_EQ(div->getEndTag().toUtf8(), "</div>");
}

// Escaping goes through a text in runs between the units it replaces: texts that
// begin, end or consist of such units, units side by side, and other scripts, each
// against a unit-by-unit escape, in content and in attribute values.
TEST(Dom, EscapesEveryUnitThatNeedsIt) {
    // A deliberately simple second implementation to compare with: it looks at one unit at a time
    // and has no runs to get wrong. For the text &<>"& it gives &amp;&lt;&gt;"&amp; in content,
    // and &quot; in place of the quote in an attribute.
    auto expected = [](const std::u16string& text, bool attribute) {
        std::u16string out;
        for (char16_t c : text) {
            if (c == u'&') out += u"&amp;";
            else if (c == u'<') out += u"&lt;";
            else if (c == u'>') out += u"&gt;";
            else if (c == u'"' && attribute) out += u"&quot;";
            else out += c;
        }
        return out;
    };
    const char16_t* const texts[] = {u"", u"plain", u"&", u"<>", u"\"\"", u"&a", u"a&", u"&<>\"&", u"a<b>c\"d&e",
                                     u"\u65e5\u672c&\u8a9e", u"x\"", u"\"x", u"&&&&&&&&&&&&&&&&&&&&"};
    for (const char16_t* text : texts) {
        EXPECT_EQ(dom::escapeText(text).str(), expected(text, false)) << CString(text).toUtf8();
        EXPECT_EQ(dom::escapeAttribute(text).str(), expected(text, true)) << CString(text).toUtf8();
        // The appending form must add to what the buffer holds, not replace it, so the buffer
        // starts with a word that has to survive.
        std::u16string appended = u"kept";
        dom::appendEscapedText(appended, text);
        EXPECT_EQ(appended, u"kept" + expected(text, false)) << CString(text).toUtf8();
    }
}

// A document keeps one copy of each element name, found again through a few
// remembered names: many names that meet in those places, in random order, each
// element still gets its own name, and all elements of a name share its copy.
TEST(Dom, ElementNamesAreKeptOncePerDocument) {
    const char16_t* const names[] = {u"", u"a", u"b", u"ab", u"ba", u"aab", u"bba", u"p", u"li", u"il", u"div", u"dvi",
                                     u"span", u"nasp", u"article", u"header", u"h4", u"dd", u"dt", u"\u6295"};
    Document doc;
    std::map<std::u16string, const CString*> copies;
    // The fixed seed makes each run draw the same sequence, so a failure can be repeated. With
    // 2000 draws from 20 names, each name comes up about a hundred times.
    std::mt19937 random(5);
    for (int i = 0; i < 2000; ++i) {
        const CString name = names[random() % std::size(names)];
        // The reference must point at the document's own copy, since the local name is gone after
        // this turn of the loop. The address is kept and compared in later turns, so the copies
        // may not move while further names are added.
        const CString& tag = doc.createElement(name)->getTagName();
        ASSERT_EQ(tag, name);
        // emplace leaves an existing entry alone, so the map holds the address seen first for each
        // name, and every later element is compared with that one.
        auto [known, fresh] = copies.emplace(name.str(), &tag);
        ASSERT_EQ(known->second, &tag) << "a second copy of " << name.toUtf8();
    }
}

TEST(Dom, AttributesKeepInsertionOrderAndUpdateInPlace) {
    Document doc;
    Element* e = doc.createElement(u"p");
    e->setAttribute(u"b", u"1");
    e->setAttribute(u"a", u"2");
    // Setting b again changes its value where it stands: b stays before a instead of moving to the
    // end.
    e->setAttribute(u"b", u"3");
    EXPECT_EQ(e->getStartTag().toUtf8(), "<p b=\"3\" a=\"2\">");
    EXPECT_TRUE(e->removeAttribute(u"b"));
    EXPECT_FALSE(e->removeAttribute(u"b"));
    EXPECT_EQ(e->getStartTag().toUtf8(), "<p a=\"2\">");

    // Room made for attributes is no attribute; those set after keep their order,
    // also past the room made, and room made again loses none.
    Element* img = doc.createElement(u"img");
    // Room is made for two but three attributes are set, so the third goes past it. The later
    // request for one is smaller than the three already there and must not cut them down.
    img->reserveAttributes(2);
    EXPECT_TRUE(img->getAttributes().empty());
    EXPECT_FALSE(img->hasAttribute(u"src"));
    EXPECT_EQ(img->getStartTag().toUtf8(), "<img>");
    img->setAttribute(u"width", u"150");
    img->setAttribute(u"src", u"a.jpg");
    img->setAttribute(u"alt", u"a");
    img->reserveAttributes(1);
    EXPECT_EQ(img->getStartTag().toUtf8(), "<img width=\"150\" src=\"a.jpg\" alt=\"a\">");
}

TEST(Dom, LinkingRefusesCyclesAndForeignNodesAndMovesChildren) {
    Document doc, other;
    Element* root = doc.createElement(u"root");
    Element* child = CZoDomUtil::addElement(root, u"child");
    // Refused links are reported by a null result. Here root is already the parent of child, so
    // hanging it below child would close a loop.
    EXPECT_EQ(child->appendChild(root), nullptr) << "a node cannot become its own descendant";
    EXPECT_EQ(root->appendChild(other.createElement(u"x")), nullptr) << "nodes stay in their document";
    dom::Text* text = doc.createTextNode(u"t");
    EXPECT_EQ(text->appendChild(doc.createElement(u"y")), nullptr) << "a text node has no children";
    EXPECT_EQ(text->getFirstChild(), nullptr);
    Element* second = doc.createElement(u"second");
    // Appending a node that already has a parent takes it out of the old place first, which leaves
    // root without children.
    second->appendChild(child);  // moved
    EXPECT_EQ(root->getFirstChild(), nullptr);
    EXPECT_EQ(child->getParentNode(), second);
    // A null reference node means the end of the list, which in the now empty root is also the
    // beginning.
    root->insertBefore(second, nullptr);
    Element* first = doc.createElement(u"first");
    root->insertBefore(first, second);
    EXPECT_EQ(dom::serialize(root).toUtf8(), "<root><first></first><second><child></child></second></root>");
    // Only direct children can be removed: child is still in the tree, but below second.
    EXPECT_EQ(root->removeChild(child), nullptr) << "not a child of root";
}

// The children of parent read forwards, and checked against the backward links.
std::string childOrder(const dom::Node* parent) {
    std::string forward, backward;
    // asElement() is used without a check, so the parent given here may hold elements only, no
    // text nodes.
    for (const dom::Node* n = parent->getFirstChild(); n; n = n->getNextSibling()) forward += n->asElement()->getTagName().toUtf8();
    // Walking from the last child, each name is put in front, so consistent links give the same
    // string both ways. If they differ, the result names both orders and cannot match an expected
    // one.
    for (const dom::Node* n = parent->getLastChild(); n; n = n->getPreviousSibling()) backward.insert(0, n->asElement()->getTagName().toUtf8());
    return forward == backward ? forward : forward + " but backwards " + backward;
}

TEST(Dom, SiblingLinksStayConsistentAtEveryPlace) {
    Document doc;
    Element* root = doc.createElement(u"r");
    std::map<char, Element*> nodes;
    for (char c : std::string("abcde")) nodes[c] = doc.createElement(std::u16string(1, static_cast<char16_t>(c)));
    // Each step: insert (before '-' appends) or remove ('x'), then the order expected.
    struct Step { char op, node, ref; const char* order; };
    // The steps run on one tree, each starting from the order the previous one left. For example,
    // from "cea" inserting a before c moves it from last to first, giving "ace"; inserting e
    // before itself changes nothing. The end empties the list and fills it again.
    const Step steps[] = {
        {'i', 'a', '-', "a"},   {'i', 'b', 'a', "ba"},  {'i', 'c', '-', "bac"}, {'i', 'd', 'a', "bdac"},
        {'x', 'b', '-', "dac"}, {'x', 'c', '-', "da"},  {'i', 'c', 'd', "cda"}, {'i', 'e', 'a', "cdea"},
        {'x', 'd', '-', "cea"}, {'i', 'a', 'c', "ace"}, {'i', 'c', '-', "aec"}, {'i', 'e', 'e', "aec"},
        {'x', 'a', '-', "ec"},  {'x', 'c', '-', "e"},   {'x', 'e', '-', ""},    {'i', 'b', '-', "b"},
    };
    for (const Step& s : steps) {
        if (s.op == 'x') EXPECT_EQ(root->removeChild(nodes[s.node]), nodes[s.node]);
        else root->insertBefore(nodes[s.node], s.ref == '-' ? nullptr : nodes[s.ref]);
        EXPECT_EQ(childOrder(root), s.order) << s.op << s.node << s.ref;
        // Nodes outside the root, whether removed or not yet inserted, must have no siblings; a
        // link left over from their old place would lead a walk back into the list.
        for (auto& [name, node] : nodes) {
            if (node->getParentNode() != root) {
                EXPECT_TRUE(!node->getNextSibling() && !node->getPreviousSibling()) << name;
            }
        }
    }
    // With b as the only child left, both ends of the list must name the same node.
    EXPECT_EQ(root->getFirstChild(), root->getLastChild());
}

TEST(Dom, DeepTreesSerializeAndCopyWithoutRecursion) {
    Document doc;
    Element* root = doc.createElement(u"div");
    Element* at = root;
    // At this depth, a function that called itself once per level could run out of stack, so
    // serializing, copying and collecting text must all work with loops.
    const int depth = 100000;
    for (int i = 0; i < depth; ++i) at = CZoDomUtil::addElement(at, u"i");
    CZoDomUtil::addText(at, u"x");
    const CString html = dom::serialize(root);
    // The div tags take 5 + 6 = 11 characters, each <i></i> pair 7, and the text 1: 700012 in all.
    EXPECT_EQ(html.GetLength(), 11 + depth * 7 + 1);
    Document copy;
    // The deep copy belongs to the second document but is not linked into its tree; it can be
    // serialized on its own.
    dom::Node* clone = copy.importNode(root, true);
    EXPECT_EQ(dom::serialize(clone), html);
    EXPECT_EQ(root->getTextContent().toUtf8(), "x");
}

TEST(Dom, EditBracketsNest) {
    Document doc;
    doc.beginEdit();
    doc.beginEdit();
    doc.endEdit();
    // Only the close that brings the depth back to zero counts as a completed edit, so the inner
    // one adds nothing.
    EXPECT_EQ(doc.getCompletedEdits(), 0);
    doc.endEdit();
    doc.endEdit();  // unbalanced close is ignored
    EXPECT_EQ(doc.getCompletedEdits(), 1);
    EXPECT_EQ(doc.getEditDepth(), 0);
}

TEST(Dom, DestroyNodeFreesTheSubtreeAndLeavesTheRest) {
    Document doc, other;
    Element* root = doc.createElement(u"root");
    doc.appendChild(root);
    Element* first = CZoDomUtil::addElement(root, u"first");
    Element* doomed = CZoDomUtil::addElement(root, u"doomed");
    Element* last = CZoDomUtil::addElement(root, u"last");
    CZoDomUtil::addText(CZoDomUtil::addElement(doomed, u"p"), u"gone");
    CZoDomUtil::addElement(doomed, u"q");
    CZoDomUtil::addText(first, u"kept");
    Element* loose = doc.createElement(u"loose");  // created after: it takes a freed slot's place
    // The nine are root, first, doomed, last, p, q, loose and the two texts; the document does not
    // count itself.
    ASSERT_EQ(doc.getNodeCount(), 9u);

    doc.destroyNode(doomed);
    // Four nodes go: doomed, p, its text and q. Root, first with its text, last and loose remain.
    EXPECT_EQ(doc.getNodeCount(), 5u);
    EXPECT_EQ(dom::serialize(root).toUtf8(), "<root><first>kept</first><last></last></root>");
    // The neighbours of the freed node must be joined to each other in both directions, or a walk
    // would step into freed memory.
    EXPECT_EQ(first->getNextSibling(), last);
    EXPECT_EQ(last->getPreviousSibling(), first);

    // Nodes that stay can still be freed afterwards, whatever their place in the store.
    doc.destroyNode(loose);
    // Freeing first takes its text along, so together with loose three of the five go, and only
    // root and last are left.
    doc.destroyNode(first);
    EXPECT_EQ(doc.getNodeCount(), 2u);
    EXPECT_EQ(dom::serialize(root).toUtf8(), "<root><last></last></root>");

    Element* foreign = other.createElement(u"x");
    // Each of these calls must do nothing: a node is freed only by the document that made it, and
    // null is accepted.
    doc.destroyNode(foreign);
    doc.destroyNode(&doc);
    doc.destroyNode(nullptr);
    EXPECT_EQ(doc.getNodeCount(), 2u) << "another document's node and the document itself are refused";
    EXPECT_EQ(other.getNodeCount(), 1u);
    EXPECT_NE(doc.getSerial(), other.getSerial());
}
