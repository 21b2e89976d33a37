// The manifest's text parsed into one tree, whose values and strings all live in one
// arena: a manifest of many posts costs neither an allocation nor a free per value.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

#include "site/json_fields.h"

namespace zohost {

class ManifestTree {
public:
    // Throws SiteError naming label and, where the parser knows it, the line: for
    // text that is no JSON (also ill-formed UTF-8 and numbers too large for a double)
    // and for an object that gives one member twice.
    ManifestTree(std::string_view text, const std::string& label);
    ManifestTree(const ManifestTree&) = delete;
    ManifestTree& operator=(const ManifestTree&) = delete;

    const JsonValue& root() const { return m_document; }

private:
    rapidjson::MemoryPoolAllocator<> m_arena;
    rapidjson::Document m_document;
};

// A part of the manifest's text that is one JSON value (an element of its pages
// list), parsed apart on the thread that reads it, into an arena the next part
// reuses. Where the text is cut into such parts and a rest (findManifestPages),
// ManifestTree refuses the whole text exactly when ManifestTree refuses the rest, or
// parse() or textRefused one of the parts; the words are then ManifestTree's to give.
class ManifestPartTree {
public:
    ManifestPartTree();
    ManifestPartTree(const ManifestPartTree&) = delete;
    ManifestPartTree& operator=(const ManifestPartTree&) = delete;

    // True when text (values one after the other, with what stands between them)
    // holds what ManifestTree refuses besides the parser's syntax and a member given
    // twice: a NUL, ill-formed UTF-8, an escaped low surrogate alone.
    static bool textRefused(std::string_view text);
    // The value text holds, null when the parser refuses it or one of its objects
    // gives a member twice (names compared as decoded, as ManifestTree's scan does);
    // it lives until the next parse.
    const JsonValue* parse(std::string_view text);

private:
    static constexpr rapidjson::SizeType kFewMembers = 16;
    bool givesAMemberTwice(const JsonValue& root);

    std::vector<char> m_buffer;
    rapidjson::MemoryPoolAllocator<> m_arena;
    rapidjson::Document m_document;
    std::string m_text;  // the text parsed in place, kept for the next parse's
    // Kept for the next parse's walk.
    std::vector<const JsonValue*> m_walk;
    std::vector<std::string_view> m_names;
};

}  // namespace zohost
