// The manifest's text parsed into one tree, whose values and strings all live in one
// arena: a manifest of many posts costs neither an allocation nor a free per value.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "site/json_fields.h"

namespace zohost {

class ManifestTree {
public:
    // Throws SiteError naming label and, where the parser knows it, the line: for
    // text that is no JSON (also ill-formed UTF-8 and numbers too large for a double)
    // and for an object that gives one member twice.
    ManifestTree(const std::string& text, const std::string& label);
    ManifestTree(const ManifestTree&) = delete;
    ManifestTree& operator=(const ManifestTree&) = delete;

    const JsonValue& root() const { return m_document; }

private:
    rapidjson::MemoryPoolAllocator<> m_arena;
    rapidjson::Document m_document;
};

}  // namespace zohost
