// PostContents: the posts' contents, kept as text while the site is read and made
// into documents only when something asks for a post's content element (a theme
// never does; a preview does for each post page it writes). Each content is checked
// as it is kept, so that a fault still fails the command while the manifest is read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/ZoPage.h"
#include "site/site_error.h"
#include "site/xhtml_reader.h"

namespace zohost {

class PostContents final : public CZoContentLoader {
public:
    // Checks a post's content (its "content" member, "" for none) as the XHTML
    // reader reads it and keeps it; the key to give CZoPage::setContentLoader with
    // this loader. The SiteError it throws names the file label() gives (made only
    // then: a site adds a content per post).
    template <typename Label>
    std::size_t add(std::string_view content, Label label) {
        try {
            return add(content);
        } catch (const SiteError& e) {
            throw SiteError(label(), e.line(), e.message());
        }
    }

    // The content's root: a div of the class entry-content around the content, or an
    // empty div for none; null only when memory runs out.
    dom::Element* loadContentElement(std::size_t key) noexcept override;

    // The documents made so far.
    std::size_t documentCount() const { return m_documents.size(); }

private:
    std::size_t add(std::string_view content);

    struct Span {
        std::size_t offset, size;
    };

    XhtmlChecker m_checker;
    std::string m_checked;  // the text being checked, kept for its memory
    std::string m_texts;  // the contents one after the other
    std::vector<Span> m_spans;
    std::vector<std::unique_ptr<dom::Document>> m_documents;
};

}  // namespace zohost
