// pugixml reads the text; its tree is then copied into a dom::Document, iteratively
// so that deep documents cost no stack.
#include "xhtml_reader.h"

#include <pugixml.hpp>

#include <utility>
#include <vector>

#include "site_error.h"

namespace zohost {

namespace {

CString utf8(const char* text) { return CString::fromUtf8(text ? text : ""); }

int lineAt(const XhtmlSource& source, std::ptrdiff_t offset) {
    if (offset < 0) return source.firstLine;
    return source.firstLine - 1 + lineOfOffset(source.text, static_cast<std::size_t>(offset));
}

}  // namespace

std::unique_ptr<dom::Document> readXhtml(const XhtmlSource& source, std::map<const dom::Element*, int>* lines) {
    pugi::xml_document xml;
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result result =
        xml.load_buffer(source.text.data(), source.text.size(), options, pugi::encoding_utf8);
    if (!result)
        throw SiteError(source.label, lineAt(source, result.offset),
                        std::string("not well-formed XHTML: ") + result.description());
    const pugi::xml_node root = xml.document_element();
    if (!root) throw SiteError(source.label, 0, "no root element");

    auto document = std::make_unique<dom::Document>();
    std::vector<std::pair<pugi::xml_node, dom::Node*>> pending{{root, document.get()}};
    while (!pending.empty()) {
        auto [node, parent] = pending.back();
        pending.pop_back();
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            parent->appendChild(document->createTextNode(utf8(node.value())));
            continue;
        }
        if (node.type() != pugi::node_element) continue;
        dom::Element* element = document->createElement(utf8(node.name()));
        for (const pugi::xml_attribute& a : node.attributes()) element->setAttribute(utf8(a.name()), utf8(a.value()));
        parent->appendChild(element);
        if (lines) (*lines)[element] = lineAt(source, node.offset_debug());
        // Children go on the stack last first, so that they are appended in order.
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            pending.emplace_back(child, element);
    }
    return document;
}

}  // namespace zohost
