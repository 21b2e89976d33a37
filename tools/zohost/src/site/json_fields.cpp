// Typed member access for the manifest reader.
#include "site/json_fields.h"

#include "site/site_error.h"

#include <vector>

namespace zohost {

namespace {
const nlohmann::json& nullJson() {
    static const nlohmann::json value;
    return value;
}
}  // namespace

JsonFields::JsonFields(const nlohmann::json& object, std::string where, std::string file)
    : m_object(object), m_where(std::move(where)), m_file(std::move(file)) {
    if (!m_object.is_object()) fail("must be an object");
}

bool JsonFields::has(const char* key) const { return m_object.contains(key); }

const nlohmann::json& JsonFields::member(const char* key) {
    m_taken.insert(key);
    auto it = m_object.find(key);
    return it == m_object.end() ? nullJson() : *it;
}

std::string JsonFields::text(const char* key, const std::string& fallback) {
    const nlohmann::json& value = member(key);
    if (value.is_null()) return fallback;
    if (!value.is_string()) fail(key, "must be a string");
    return value.get<std::string>();
}

std::string JsonFields::requiredText(const char* key) {
    if (!has(key)) fail(std::string("lacks \"") + key + "\"");
    std::string value = text(key);
    if (value.empty()) fail(key, "must not be empty");
    return value;
}

bool JsonFields::flag(const char* key, bool fallback) {
    const nlohmann::json& value = member(key);
    if (value.is_null()) return fallback;
    if (!value.is_boolean()) fail(key, "must be true or false");
    return value.get<bool>();
}

int JsonFields::integer(const char* key, int fallback) {
    const nlohmann::json& value = member(key);
    if (value.is_null()) return fallback;
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000000000)
        fail(key, "must be a whole number from 0");
    return value.get<int>();
}

void JsonFields::finish() const {
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
        if (!m_taken.count(it.key())) fail("has an unknown member \"" + it.key() + "\"");
}

std::size_t firstDuplicateKey(const std::string& text, std::string& key) {
    std::vector<std::set<std::string>> objects;  // the keys of each open object
    std::vector<bool> isObject;                  // what each open bracket is
    bool expectKey = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i;
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            if (!expectKey) continue;
            expectKey = false;
            key = nlohmann::json::parse(text.substr(start, i + 1 - start)).get<std::string>();
            if (!objects.back().insert(key).second) return start;
        } else if (c == '{' || c == '[') {
            isObject.push_back(c == '{');
            if (c == '{') objects.emplace_back();
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            if (!isObject.empty() && isObject.back()) objects.pop_back();
            if (!isObject.empty()) isObject.pop_back();
        } else if (c == ',') {
            expectKey = !isObject.empty() && isObject.back();
        }
    }
    return std::string::npos;
}

void JsonFields::fail(const std::string& message) const { throw SiteError(m_file, 0, m_where + " " + message); }

void JsonFields::fail(const char* key, const std::string& message) const {
    throw SiteError(m_file, 0, m_where + "." + key + " " + message);
}

}  // namespace zohost
