// The values of the manifest's pages as the threads that read them see them: the
// pages list of the manifest's tree, or the elements of its text, each parsed by the
// thread that reads it (the parse of a large manifest then runs on every thread).
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "site/json_fields.h"
#include "site/manifest_scan.h"
#include "site/manifest_tree.h"

namespace zohost {

// Pages whose text the manifest's parse refuses (its message is ManifestTree's).
struct RefusedPageText : std::exception {
    const char* what() const noexcept override { return "a page's text is no JSON the manifest may hold"; }
};

class PageValues {
public:
    // The elements of a tree's list.
    explicit PageValues(const JsonValue& list);
    // The elements of text, read on up to threads threads; text and elements outlive
    // the values.
    PageValues(std::string_view text, const std::vector<TextRange>& elements, std::size_t threads);

    std::size_t size() const;
    // Before the pages first .. first + count - 1 are read: the text of elements is
    // checked (ManifestPartTree::textRefused) in one scan of them all. Throws
    // RefusedPageText.
    void beginBlock(std::size_t first, std::size_t count) const;
    // The value of page index, read on thread (elements are parsed: it lives until
    // the thread's next call). Throws RefusedPageText.
    const JsonValue& at(std::size_t thread, std::size_t index);

private:
    const JsonValue* m_list = nullptr;
    std::string_view m_text;
    const std::vector<TextRange>* m_elements = nullptr;
    std::vector<std::unique_ptr<ManifestPartTree>> m_trees;  // one a thread
};

}  // namespace zohost
