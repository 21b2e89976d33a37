/*
 * Hands out page values by index from one of two sources: a list already parsed, or ranges of text
 * parsed on demand. With text, a block goes through beginBlock before at parses its elements,
 * because the parse alone does not make the checks of textRefused.
 */
#include "site/page_values.h"

#include <rapidjson/document.h>

namespace zohost {

PageValues::PageValues(const JsonValue& list) : m_list(&list) {}

PageValues::PageValues(std::string_view text, const std::vector<TextRange>& elements, std::size_t threads)
    : m_text(text), m_elements(&elements) {
    // Each thread parses into its own tree, so at needs no lock.
    for (std::size_t t = 0; t < threads; ++t) m_trees.push_back(std::make_unique<ManifestPartTree>());
}

std::size_t PageValues::size() const { return m_list ? m_list->Size() : m_elements->size(); }

void PageValues::beginBlock(std::size_t first, std::size_t count) const {
    // An empty block must leave here, as first + count - 1 below would name an element outside it.
    if (m_list || count == 0) return;
    const std::size_t begin = (*m_elements)[first].begin;
    const std::size_t end = (*m_elements)[first + count - 1].end;
    if (ManifestPartTree::textRefused(m_text.substr(begin, end - begin))) throw RefusedPageText();
}

const JsonValue& PageValues::at(std::size_t thread, std::size_t index) {
    if (m_list) return (*m_list)[static_cast<rapidjson::SizeType>(index)];
    const TextRange& range = (*m_elements)[index];
    const JsonValue* value = m_trees[thread]->parse(m_text.substr(range.begin, range.end - range.begin));
    if (!value) throw RefusedPageText();
    return *value;
}

}  // namespace zohost
