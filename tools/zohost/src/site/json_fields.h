// JsonFields: reads the members of one manifest object with clear messages: each
// member is taken by name and type, and members nobody took are reported, so that a
// misspelt key is an error rather than a silent default.
#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zohost {

// A value of the manifest's tree; every value lives in the tree's one arena.
using JsonValue = rapidjson::Value;

// The text of a string value, which may hold NUL characters.
inline std::string_view jsonText(const JsonValue& value) { return {value.GetString(), value.GetStringLength()}; }

// The members of an object in the order of their names (bytewise), so that of two
// faulty members the same one is reported whatever their order in the text.
std::vector<const JsonValue::Member*> inNameOrder(const JsonValue& object);

class JsonFields {
public:
    // where: how messages name the object ("pages[3]"); file: the manifest's name,
    // which must outlive the fields.
    JsonFields(const JsonValue& object, std::string where, const std::string& file);

    bool has(const char* key) const;
    std::string text(const char* key, const std::string& fallback = {});
    // As text, for a caller that copies what it keeps: the view lives as the tree does.
    std::string_view textView(const char* key);
    std::string requiredText(const char* key);
    std::string_view requiredTextView(const char* key);
    bool flag(const char* key, bool fallback = false);
    int integer(const char* key, int fallback);
    // The member itself (a null value when absent); the caller checks its shape.
    const JsonValue& member(const char* key);

    // Throws for the first member no call above asked for.
    void finish() const;
    // Throws a SiteError about this object, or about one of its members.
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void fail(const char* key, const std::string& message) const;

    const std::string& where() const { return m_where; }

private:
    const JsonValue& m_object;
    std::string m_where;
    const std::string& m_file;
    // The names asked for: the reader's own literals, a handful per object, so a
    // list beats a set; the first ones in place, as the manifest holds an object per
    // post and each would otherwise allocate its list.
    bool taken(std::string_view name) const;
    const JsonValue* stringMember(const char* key);  // null when absent
    static constexpr std::size_t kInPlace = 20;
    std::array<std::string_view, kInPlace> m_taken;
    std::size_t m_takenCount = 0;
    std::vector<std::string_view> m_takenMore;
    // The members found by name, by their place among the first 64 (finish passes
    // over them without comparing names).
    std::uint64_t m_found = 0;
};

// The parser keeps the last of two members of one name; a manifest must not hold
// two. The offset of the first key that repeats one of its object's keys (its
// decoded name in key), npos for none. Meant for well-formed JSON; another text gets
// an answer of no use (or an exception), never a read outside it.
std::size_t firstDuplicateKey(std::string_view text, std::string& key);

}  // namespace zohost
