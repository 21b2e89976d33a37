// Typed member access for the manifest reader.
#include "site/json_fields.h"

#include <nlohmann/json.hpp>

#include "site/manifest_scan.h"
#include "site/site_error.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zohost {

namespace {
const JsonValue& nullJson() {
    static const JsonValue value;
    return value;
}
}  // namespace

JsonFields::JsonFields(const JsonValue& object, std::string where, const std::string& file)
    : m_object(object), m_where(std::move(where)), m_file(file) {
    if (!m_object.IsObject()) fail("must be an object");
}

bool JsonFields::has(const char* key) const { return m_object.FindMember(key) != m_object.MemberEnd(); }

const JsonValue& JsonFields::member(const char* key) {
    const std::string_view name(key);
    if (m_takenCount < kInPlace) m_taken[m_takenCount++] = name;
    else m_takenMore.push_back(name);
    const auto it = m_object.FindMember(JsonValue(rapidjson::StringRef(key, name.size())));
    if (it == m_object.MemberEnd()) return nullJson();
    const auto place = static_cast<std::size_t>(it - m_object.MemberBegin());
    if (place < 64) m_found |= std::uint64_t{1} << place;
    return it->value;
}

const JsonValue* JsonFields::stringMember(const char* key) {
    const JsonValue& value = member(key);
    if (value.IsNull()) return nullptr;
    if (!value.IsString()) fail(key, "must be a string");
    return &value;
}

std::string JsonFields::text(const char* key, const std::string& fallback) {
    const JsonValue* value = stringMember(key);
    return value ? std::string(jsonText(*value)) : fallback;
}

std::string_view JsonFields::textView(const char* key) {
    const JsonValue* value = stringMember(key);
    return value ? jsonText(*value) : std::string_view();
}

bool JsonFields::taken(std::string_view name) const {
    const auto is = [&name](std::string_view key) { return name == key; };
    return std::any_of(m_taken.begin(), m_taken.begin() + static_cast<std::ptrdiff_t>(m_takenCount), is) ||
           std::any_of(m_takenMore.begin(), m_takenMore.end(), is);
}

std::string JsonFields::requiredText(const char* key) { return std::string(requiredTextView(key)); }

std::string_view JsonFields::requiredTextView(const char* key) {
    if (!has(key)) fail(std::string("lacks \"") + key + "\"");
    const std::string_view value = textView(key);
    if (value.empty()) fail(key, "must not be empty");
    return value;
}

bool JsonFields::flag(const char* key, bool fallback) {
    const JsonValue& value = member(key);
    if (value.IsNull()) return fallback;
    if (!value.IsBool()) fail(key, "must be true or false");
    return value.GetBool();
}

int JsonFields::integer(const char* key, int fallback) {
    const JsonValue& value = member(key);
    if (value.IsNull()) return fallback;
    // A whole number is one written without fraction or exponent, as large as it may be.
    if (!value.IsInt64() || value.GetInt64() < 0 || value.GetInt64() > 1000000000) {
        fail(key, "must be a whole number from 0");
    }
    return static_cast<int>(value.GetInt64());
}

std::vector<const JsonValue::Member*> inNameOrder(const JsonValue& object) {
    std::vector<const JsonValue::Member*> members;
    members.reserve(object.MemberCount());
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) members.push_back(&*it);
    std::sort(members.begin(), members.end(), [](const JsonValue::Member* a, const JsonValue::Member* b) {
        return jsonText(a->name) < jsonText(b->name);
    });
    return members;
}

void JsonFields::finish() const {
    // The first unknown member in the order of names, as inNameOrder gives them.
    std::optional<std::string_view> unknown;
    std::size_t place = 0;
    for (auto it = m_object.MemberBegin(); it != m_object.MemberEnd(); ++it, ++place) {
        if (place < 64 && (m_found >> place) & 1) continue;
        const std::string_view name = jsonText(it->name);
        if (taken(name)) continue;
        if (!unknown || name < *unknown) unknown = name;
    }
    if (unknown) fail("has an unknown member \"" + std::string(*unknown) + "\"");
}

namespace {

// The keys of one open object. Most objects hold a few keys, compared in a list; an
// object with many (a hostile manifest) moves them into a hash set, so the scan stays
// linear. The views point into the manifest's text or into decoded.
class OpenObjectKeys {
public:
    void clear() {
        m_few.clear();
        m_many.clear();
        m_decoded.clear();
    }
    // False when the object already holds key.
    bool insert(std::string_view key, bool escaped) {
        if (escaped) {
            m_decoded.push_back(std::string(key));
            key = m_decoded.back();
        }
        if (m_many.empty()) {
            if (std::find(m_few.begin(), m_few.end(), key) != m_few.end()) return false;
            m_few.push_back(key);
            if (m_few.size() > kFew) m_many.insert(m_few.begin(), m_few.end());
            return true;
        }
        return m_many.insert(key).second;
    }

private:
    static constexpr std::size_t kFew = 32;
    std::vector<std::string_view> m_few;
    std::unordered_set<std::string_view> m_many;
    std::deque<std::string> m_decoded;  // grows without moving its strings
};

}  // namespace

std::size_t firstDuplicateKey(std::string_view text, std::string& key) {
    // One entry per open object, kept for reuse when the object closes: the manifest
    // opens an object per post, and each would otherwise allocate its keys' storage.
    std::vector<OpenObjectKeys> objects;
    std::size_t openObjects = 0;
    std::vector<bool> isObject;  // what each open bracket is
    bool expectKey = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i;
            bool escaped = false;
            i = closingQuote(text, i, escaped);
            if (!expectKey || openObjects == 0) continue;
            expectKey = false;
            std::string_view name(text.data() + start + 1, i - start - 1);
            std::string decoded;
            if (escaped) {
                decoded = nlohmann::json::parse(std::string(text.substr(start, i + 1 - start))).get<std::string>();
                name = decoded;
            }
            if (!objects[openObjects - 1].insert(name, escaped)) {
                key = std::string(name);
                return start;
            }
        } else if (c == '{' || c == '[') {
            isObject.push_back(c == '{');
            if (c == '{') {
                if (objects.size() == openObjects) objects.emplace_back();
                objects[openObjects++].clear();
            }
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            if (!isObject.empty() && isObject.back()) --openObjects;
            if (!isObject.empty()) isObject.pop_back();
            expectKey = false;  // no key follows a close in JSON; the scan may meet a text that is none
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
