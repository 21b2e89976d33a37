// Kept contents and the documents made of them.
#include "site/post_contents.h"

namespace zohost {

namespace {

void wrap(std::string_view content, std::string& text) {
    text.assign("<div class=\"entry-content\">");
    text += content;
    text += "</div>";
}

std::string wrapped(std::string_view content) {
    std::string text;
    wrap(content, text);
    return text;
}

}  // namespace

// The check comes before anything is stored, so a content that throws leaves no span and uses up
// no key. Keys are indexes into m_spans, counted from 0.
std::size_t PostContents::add(std::string_view content) {
    if (!content.empty()) {
        wrap(content, m_checked);
        m_checker.check(m_checked);
    }
    // The span is taken before the text is appended, while the size of m_texts is still the new
    // content's offset: contents of 5 and 3 bytes get {0, 5} and {5, 3}.
    m_spans.push_back({m_texts.size(), content.size()});
    m_texts += content;
    return m_spans.size() - 1;
}

dom::Element* PostContents::loadContentElement(std::size_t key) noexcept {
    try {
        const Span span = m_spans.at(key);
        std::unique_ptr<dom::Document> document;
        if (span.size == 0) {
            document = std::make_unique<dom::Document>();
            document->appendChild(document->createElement(u"div"));
        } else {
            // Checked when kept: made without a second check, and it cannot fail.
            document = readCheckedXhtml(
                XhtmlSource{"post content", wrapped(std::string_view(m_texts).substr(span.offset, span.size)), 1});
        }
        dom::Element* root = document->getDocumentElement();
        // The loader owns the document, which keeps the returned root alive. A second call with
        // the same key builds another document.
        m_documents.push_back(std::move(document));
        return root;
    } catch (...) {
        // The function is noexcept, so an exception that left it would end the program.
        return nullptr;
    }
}

}  // namespace zohost
