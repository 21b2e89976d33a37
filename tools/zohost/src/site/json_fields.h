// JsonFields: reads the members of one manifest object with clear messages: each
// member is taken by name and type, and members nobody took are reported, so that a
// misspelt key is an error rather than a silent default.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace zohost {

class JsonFields {
public:
    // where: how messages name the object ("pages[3]"); file: the manifest's name.
    JsonFields(const nlohmann::json& object, std::string where, std::string file);

    bool has(const char* key) const;
    std::string text(const char* key, const std::string& fallback = {});
    std::string requiredText(const char* key);
    bool flag(const char* key, bool fallback = false);
    int integer(const char* key, int fallback);
    // The member itself (null json when absent); the caller checks its shape.
    const nlohmann::json& member(const char* key);

    // Throws for the first member no call above asked for.
    void finish() const;
    // Throws a SiteError about this object, or about one of its members.
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void fail(const char* key, const std::string& message) const;

    const std::string& where() const { return m_where; }

private:
    const nlohmann::json& m_object;
    std::string m_where;
    std::string m_file;
    // The names asked for: the reader's own literals, a handful per object, so a
    // list beats a set (the manifest holds an object per post).
    std::vector<const char*> m_taken;
};

// The parser keeps the last of two members of one name; a manifest must not hold
// two. The offset of the first key that repeats one of its object's keys (its
// decoded name in key), npos for none. text is well-formed JSON.
std::size_t firstDuplicateKey(const std::string& text, std::string& key);

}  // namespace zohost
