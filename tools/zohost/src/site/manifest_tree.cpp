// RapidJSON parses; a text it refuses is parsed again by nlohmann-json, whose
// messages the reader has always given (that path runs only for a faulty manifest).
#include "site/manifest_tree.h"

#include <nlohmann/json.hpp>
#include <rapidjson/error/en.h>

#include "site/page_encoding.h"
#include "site/site_error.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace zohost {

namespace {

// Large chunks: a manifest of 10^5 posts takes tens of megabytes.
constexpr std::size_t kArenaChunk = 1 << 20;
// A page's element takes a few hundred bytes of tree; its arena starts in a buffer of
// its own, which every parse reuses (a larger element takes chunks of the heap).
constexpr std::size_t kPartArenaBuffer = 64 << 10;
constexpr std::size_t kPartArenaChunk = 64 << 10;
// The text's UTF-8 is checked beforehand, in one pass: faster than the parser's check
// of each string, and it sees the same faults (bytes outside strings are no JSON).
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;
// A manifest this large is scanned on a thread of its own while it is parsed.
constexpr std::size_t kScanApart = 1 << 20;

bool hex4(std::string_view text, std::size_t at, unsigned& value) {
    if (at + 4 > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return true;
}

// RapidJSON takes an escaped low surrogate that follows no escaped high surrogate
// ("\uDC00" alone) and makes a string that is no UTF-8; JSON's rule refuses it. Every
// backslash of a well-formed text starts an escape, so a scan from one to the next
// sees each escape as the parser does.
bool hasLoneLowSurrogate(std::string_view text) {
    std::size_t pairEnd = std::string_view::npos;  // just past the last escaped high surrogate
    for (std::size_t i = text.find('\\'); i != std::string_view::npos && i + 1 < text.size(); i = text.find('\\', i)) {
        unsigned unit = 0;
        if (text[i + 1] != 'u' || !hex4(text, i + 2, unit)) {
            i += 2;
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF && i != pairEnd) return true;
        if (unit >= 0xD800 && unit <= 0xDBFF) pairEnd = i + 6;
        i += 6;
    }
    return false;
}

// Throws the message nlohmann-json gives for text; returns when it takes the text.
void explainRefusal(std::string_view text, const std::string& label) {
    using nlohmann::json;
    try {
        const json taken = json::parse(text.begin(), text.end());
        (void)taken;
    } catch (const json::parse_error& e) {
        std::string why = e.what();
        const std::size_t column = why.find("column");
        const std::size_t colon = column == std::string::npos ? std::string::npos : why.find(": ", column);
        if (colon != std::string::npos) why = why.substr(colon + 2);
        const int line = lineOfOffset(text, e.byte > 0 ? static_cast<std::size_t>(e.byte - 1) : 0);
        throw SiteError(label, line, "not valid JSON: " + why);
    } catch (const json::exception& e) {
        // Well-formed but not readable, as a number too large for a double ("1e999").
        std::string why = e.what();
        const std::size_t tag = why.find("] ");
        if (tag != std::string::npos) why = why.substr(tag + 2);
        throw SiteError(label, 0, "not valid JSON: " + why);
    }
}

// The scans for ill-formed UTF-8 and for a member given twice, on a thread of their
// own while the parser makes the tree of a large manifest (they read the text only).
class TextScans {
public:
    TextScans(std::string_view text, bool apart) : m_text(text) {
        if (!apart) return;
        try {
            m_thread = std::thread([this] { scan(); });
        } catch (const std::system_error&) {
        }
    }
    TextScans(const TextScans&) = delete;
    TextScans& operator=(const TextScans&) = delete;
    ~TextScans() { join(); }

    std::size_t illFormed() {
        join();
        return m_scanned ? m_illFormed : firstIllFormedUtf8(m_text);
    }
    // For a well-formed text.
    std::size_t duplicateKey(std::string& key) {
        join();
        if (!m_keysScanned) return firstDuplicateKey(m_text, key);
        key = m_key;
        return m_duplicate;
    }

private:
    void join() {
        if (m_thread.joinable()) m_thread.join();
    }
    void scan() noexcept {
        m_illFormed = firstIllFormedUtf8(m_text);
        m_scanned = true;
        try {
            // The text may yet prove no JSON, on which the scan may throw: its answer
            // is then needed by no one.
            m_duplicate = firstDuplicateKey(m_text, m_key);
            m_keysScanned = true;
        } catch (...) {
        }
    }

    const std::string_view m_text;
    std::thread m_thread;
    bool m_scanned = false;
    bool m_keysScanned = false;
    std::size_t m_illFormed = std::string::npos;
    std::size_t m_duplicate = std::string::npos;
    std::string m_key;
};

}  // namespace

ManifestTree::ManifestTree(std::string_view text, const std::string& label)
    : m_arena(kArenaChunk), m_document(&m_arena) {
    // The parser reads up to the first NUL: a text that holds one is refused, as JSON
    // allows none outside escapes (nor does it allow bytes that are no UTF-8, which the
    // parser takes as they come: it is told not to check them).
    std::size_t fault = text.find('\0');
    TextScans scans(text, fault == std::string::npos && text.size() >= kScanApart);
    if (fault == std::string::npos) m_document.Parse<kParseFlags>(text.data(), text.size());
    if (fault == std::string::npos) fault = scans.illFormed();
    if (fault != std::string::npos || m_document.HasParseError() || hasLoneLowSurrogate(text)) {
        explainRefusal(text, label);
        // The two parsers differ on this text (as on "0e400", which only one takes).
        if (fault == std::string::npos && m_document.HasParseError()) {
            throw SiteError(label, lineOfOffset(text, m_document.GetErrorOffset()),
                            std::string("not valid JSON: ") + rapidjson::GetParseError_En(m_document.GetParseError()));
        }
        throw SiteError(label, fault == std::string::npos ? 0 : lineOfOffset(text, fault),
                        "not valid JSON: a character that JSON does not allow");
    }
    std::string key;
    const std::size_t duplicate = scans.duplicateKey(key);
    if (duplicate != std::string::npos)
        throw SiteError(label, lineOfOffset(text, duplicate),
                        "the member \"" + key + "\" is given twice in one object (only one may stand)");
}

bool ManifestPartTree::textRefused(std::string_view text) {
    return text.find('\0') != std::string_view::npos || firstIllFormedUtf8(text) != std::string_view::npos ||
           hasLoneLowSurrogate(text);
}

ManifestPartTree::ManifestPartTree()
    : m_buffer(kPartArenaBuffer), m_arena(m_buffer.data(), m_buffer.size(), kPartArenaChunk), m_document(&m_arena) {}

const JsonValue* ManifestPartTree::parse(std::string_view text) {
    m_document.SetNull();
    m_arena.Clear();
    // Parsed in place in a copy of its own: the strings stay where they stand in it,
    // not copied again into the arena. A NUL would end the text early: refused.
    if (text.find('\0') != std::string_view::npos) return nullptr;
    m_text.assign(text.data(), text.size());
    m_document.ParseInsitu<kParseFlags>(m_text.data());
    if (m_document.HasParseError() || givesAMemberTwice(m_document)) return nullptr;
    return &m_document;
}

bool ManifestPartTree::givesAMemberTwice(const JsonValue& root) {
    // Walked with a stack of its own: the parser takes values nested as deep as a
    // text may hold them.
    std::vector<const JsonValue*>& open = m_walk;
    open.assign(1, &root);
    while (!open.empty()) {
        const JsonValue& value = *open.back();
        open.pop_back();
        if (value.IsArray()) {
            for (const JsonValue& element : value.GetArray())
                if (element.IsObject() || element.IsArray()) open.push_back(&element);
            continue;
        }
        if (!value.IsObject()) continue;
        const rapidjson::SizeType count = value.MemberCount();
        if (count > kFewMembers) {
            std::vector<std::string_view>& names = m_names;
            names.clear();
            for (const auto& member : value.GetObject()) names.push_back(jsonText(member.name));
            std::sort(names.begin(), names.end());
            if (std::adjacent_find(names.begin(), names.end()) != names.end()) return true;
        } else {
            // A page's object holds a dozen members: each compared with those before it.
            const auto first = value.MemberBegin();
            for (rapidjson::SizeType i = 1; i < count; ++i)
                for (rapidjson::SizeType j = 0; j < i; ++j)
                    if (first[i].name == first[j].name) return true;
        }
        for (const auto& member : value.GetObject())
            if (member.value.IsObject() || member.value.IsArray()) open.push_back(&member.value);
    }
    return false;
}

}  // namespace zohost
