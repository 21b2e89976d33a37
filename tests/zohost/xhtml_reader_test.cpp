// The page-document reader: what reaches the host's document tree, and where a
// fault is reported.
#include <gtest/gtest.h>

#include <string>

#include "site/site_error.h"
#include "site/xhtml_reader.h"

namespace {

using zohost::readXhtml;
using zohost::XhtmlSource;

// Feeds small page texts to readXhtml and checks the tree by serializing it back to markup, the
// lines through ElementLines, and faults through the SiteError it throws. XhtmlSource carries the
// file name, the text and the number of its first line, from which reported lines are counted. Two
// tables drive the tree and fault tests, so a new case is usually just a new row. The nesting test
// builds its input instead, because it has to sit exactly on either side of kMaxNesting.
struct ReadCase {
    const char* name;
    const char* text;
    const char* tree;  // the document read back as markup
};

// The expected markup is the serializer's form, so an empty p gets an end tag and br gets none.
// References are decoded once: &amp;amp; becomes the text &amp; and is written as &amp;amp; again,
// while a second decoding would lose a level. In attribute values a literal line break or tab
// becomes a space, but &#10; stays a line break.
const ReadCase kReads[] = {
    {"white space between elements", "<p>\n  <b>a</b> <i>b</i>\n</p>", "<p>\n  <b>a</b> <i>b</i>\n</p>"},
    {"white space in an empty element", "<p><span>  </span><br/></p>", "<p><span>  </span><br></p>"},
    {"text keeps its white space", "<p>  a <b>b</b>  c  </p>", "<p>  a <b>b</b>  c  </p>"},
    {"comments and instructions dropped", "<p> <!-- c --> <?x y?>\t<b>b</b><!--d--></p>", "<p>  \t<b>b</b></p>"},
    {"prolog and epilog", "<?xml version=\"1.0\"?>\n<!DOCTYPE html>\n<html><p/></html>\n<!-- end -->\n",
     "<html><p></p></html>"},
    {"references", "<p title=\"&quot;a&apos; &lt;&#38;&gt;\">&#x3042;&#12354;&amp;amp;</p>",
     "<p title=\"&quot;a' &lt;&amp;&gt;\">ああ&amp;amp;</p>"},
    {"cdata as text", "<p>a<![CDATA[<b>&amp;</b>]]> <i/></p>", "<p>a&lt;b&gt;&amp;amp;&lt;/b&gt; <i></i></p>"},
    {"attributes in order", "<p z=\"1\" a='2' m=\"\"/>", "<p z=\"1\" a=\"2\" m=\"\"></p>"},
    {"line ends in attribute values", "<p title=\"a\n\tb&#10;\"/>", "<p title=\"a  b\n\"></p>"},
    {"line ends", "<p>\r\n<b>a\r\nb</b>\r\n</p>", "<p>\n<b>a\nb</b>\n</p>"},
};

TEST(XhtmlReader, KeepsElementsTextAndWhiteSpace) {
    for (const ReadCase& c : kReads) {
        const auto document = readXhtml(XhtmlSource{"page.xhtml", c.text, 1}, nullptr);
        // Fatal because the next line uses the root element.
        ASSERT_NE(document->getDocumentElement(), nullptr) << c.name;
        EXPECT_EQ(dom::serialize(document->getDocumentElement()).toUtf8(), c.tree) << c.name;
    }
}

TEST(XhtmlReader, GivesEachElementItsLine) {
    const auto* text = "<html>\n<body><p>a\nb</p>\n\n<div\n  class=\"x\"><br/></div></body></html>";
    zohost::ElementLines lines;
    const auto document = readXhtml(XhtmlSource{"page.xhtml", text, 10}, &lines);
    std::map<std::string, int> byTag;
    // Walks the tree in document order without recursion: first child, else next sibling, else the
    // nearest ancestor's next sibling. Climbing past the document gives null and ends the loop.
    for (const dom::Node* n = document.get(); n;) {
        // Each tag occurs once in the text, so the tag name can serve as key; -1 marks an element
        // with no recorded line.
        if (const dom::Element* e = n->asElement()) byTag[e->getTagName().toUtf8()] = lines.lineOf(e).value_or(-1);
        if (n->hasChildNodes()) { n = n->getFirstChild(); continue; }
        while (n && !n->getNextSibling()) n = n->getParentNode();
        if (n) n = n->getNextSibling();
    }
    const std::map<std::string, int> expected{{"html", 10}, {"body", 11}, {"p", 11}, {"div", 14}, {"br", 15}};
    EXPECT_EQ(byTag, expected);
    // Elements made after reading, also in the slots next to the page's, have no line.
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(lines.lineOf(document->createElement(u"made"))) << i;
}

struct FaultCase {
    const char* name;
    const char* text;
    int line;
    const char* what;
};

const FaultCase kFaults[] = {
    {"end tag of another element", "<html>\n<body>\n<p>open\n</body>\n</html>", 4, "closing tag"},
    {"unclosed element", "<html>\n<p>\n", 3, "unexpected end of data"},
    {"unknown entity", "<p>\n a&nbsp;b</p>", 2, "unknown entity &nbsp;"},
    {"bare ampersand", "<p>\n\n<b title=\"a & b\"/></p>", 3, "starts no entity"},
    {"bad character reference", "<p>&#xD800;</p>", 1, "bad character reference"},
    {"two roots", "<p/>\n<p/>", 2, "more than one root element"},
    {"text outside the root", "<p/>text", 1, "expected <"},
};

TEST(XhtmlReader, NamesTheLineOfAFault) {
    for (const FaultCase& c : kFaults) {
        try {
            readXhtml(XhtmlSource{"page.xhtml", c.text, 1}, nullptr);
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": read without a fault";
        } catch (const zohost::SiteError& e) {
            EXPECT_EQ(e.file(), "page.xhtml") << c.name;
            EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

std::string nested(int depth, const char* inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i == 1 ? "\n<div class=\"a>b\">" : "<div>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</div>";
    return text;
}

TEST(XhtmlReader, RefusesNestingBeyondTheLimit) {
    // At the limit: read, comments, CDATA and self-closed elements not counted.
    const std::string atLimit = nested(zohost::kMaxNesting - 1, "<!-- <a> --><![CDATA[<b>]]><br/><i x='>'></i>");
    EXPECT_NO_THROW(readXhtml(XhtmlSource{"deep.xhtml", atLimit, 1}, nullptr));
    // One deeper: refused before the parser descends, naming the line of the tag.
    try {
        readXhtml(XhtmlSource{"deep.xhtml", nested(zohost::kMaxNesting + 1), 1}, nullptr);
        ADD_FAILURE() << "a page nested past the limit was read";
    } catch (const zohost::SiteError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(std::string(e.what()).find("nested deeper than 512"), std::string::npos) << e.what();
    }
    // Far deeper than the stack would allow the parser: still a clear error.
    EXPECT_THROW(readXhtml(XhtmlSource{"deep.xhtml", nested(200000), 1}, nullptr), zohost::SiteError);
}

}  // namespace
