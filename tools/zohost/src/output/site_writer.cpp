// The manifest write-back: new contents for the two members from the engineer, and a
// splice of just those members' text into the manifest as it was.
#include "output/site_writer.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "host/ZoEngineer.h"
#include "host/ZoPage.h"
#include "site/site_error.h"
#include "site/site_files.h"
#include "site/site_paths.h"
#include "site/site_reader.h"

namespace zohost {

namespace fs = std::filesystem;
// Ordered, so that the members of an entry keep the order the manifest gave them.
using ojson = nlohmann::ordered_json;

namespace {

constexpr const char* kPostTypes = "post-types";
constexpr const char* kTaxonomies = "taxonomies";

std::string utf8(const CString& text) { return text.toUtf8(); }

// --- new contents ------------------------------------------------------------

// A member is written when the entry already has it or its value is not the one the
// reader would take without it.
void setMember(ojson& entry, const char* key, const std::string& value, const std::string& fallback) {
    if (entry.contains(key) || value != fallback) entry[key] = value;
}

std::string idOf(const ojson& entry) {
    const auto it = entry.find("id");
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ojson postTypeEntry(ojson entry, const CZoPostType& postType, const CZoEngineer& defaults) {
    const CZoPostType* builtIn = defaults.getPostType(postType.getIdentifier());
    setMember(entry, "label", utf8(postType.getLabel()), utf8(builtIn ? builtIn->getLabel() : postType.getIdentifier()));
    setMember(entry, "category-key", utf8(postType.getCategoryKey()), builtIn ? utf8(builtIn->getCategoryKey()) : "");
    return entry;
}

// The categories in the order the manifest listed them, then the new ones by name.
ojson categoryList(const ojson& listed, const CategoryMap& categories) {
    ojson result = ojson::array();
    std::set<CString> written;
    for (const ojson& old : listed) {
        const auto name = old.find("name");
        if (name == old.end() || !name->is_string()) continue;
        const auto it = categories.find(CString::fromUtf8(name->get<std::string>()));
        if (it == categories.end()) continue;
        ojson entry = old;
        setMember(entry, "parent", utf8(it->second.parent), "");
        setMember(entry, "description", utf8(it->second.description), "");
        result.push_back(std::move(entry));
        written.insert(it->first);
    }
    for (const auto& [name, category] : categories) {
        if (written.count(name)) continue;
        result.push_back(
            {{"name", utf8(category.name)}, {"parent", utf8(category.parent)}, {"description", utf8(category.description)}});
    }
    return result;
}

ojson taxonomyEntry(ojson entry, const CZoTaxonomy& taxonomy, const CZoEngineer& defaults) {
    const CZoTaxonomy* builtIn = defaults.getTaxonomy(taxonomy.getIdentifier());
    setMember(entry, "label", utf8(taxonomy.getLabel()), utf8(builtIn ? builtIn->getLabel() : taxonomy.getIdentifier()));
    if (!builtIn) entry["post-type"] = utf8(taxonomy.getPostType());
    // The reader's default is the category format, for the built-ins as well.
    setMember(entry, "format", taxonomy.isCategoryFormat() ? "category" : "tag", "category");
    if (taxonomy.isCategoryFormat()) {
        if (entry.contains("categories") || !taxonomy.getCategories().empty())
            entry["categories"] = categoryList(entry.value("categories", ojson::array()), taxonomy.getCategories());
    } else {
        entry.erase("categories");
    }
    return entry;
}

bool differs(const CZoPostType& postType, const CZoEngineer& defaults) {
    const CZoPostType* d = defaults.getPostType(postType.getIdentifier());
    return !d || d->getLabel() != postType.getLabel() || d->getCategoryKey() != postType.getCategoryKey();
}

bool differs(const CZoTaxonomy& taxonomy, const CZoEngineer& defaults) {
    const CZoTaxonomy* d = defaults.getTaxonomy(taxonomy.getIdentifier());
    return !d || d->getLabel() != taxonomy.getLabel() || d->isCategoryFormat() != taxonomy.isCategoryFormat() ||
           d->getCategories() != taxonomy.getCategories();
}

// Entries the manifest listed, in its order, while the engineer still has them;
// then the engineer's others: user-defined ones always, built-ins that differ from
// their defaults. make(entry, item) fills an entry.
template <typename Item, typename Find, typename Make>
ojson mergedList(const ojson& listed, const std::vector<Item*>& items, const CZoEngineer& defaults, Find find,
                 Make make) {
    ojson result = ojson::array();
    std::set<std::string> written;
    for (const ojson& old : listed) {
        const std::string id = idOf(old);
        const Item* item = find(CString::fromUtf8(id));
        if (!item || !written.insert(id).second) continue;
        result.push_back(make(old, *item));
    }
    for (const Item* item : items) {
        const std::string id = utf8(item->getIdentifier());
        if (written.count(id)) continue;
        if (!item->isBuiltIn() || differs(*item, defaults)) result.push_back(make(ojson{{"id", id}}, *item));
    }
    return result;
}

// --- the manifest's text -----------------------------------------------------

struct MemberSpan {
    std::size_t keyBegin = 0;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

struct TopLevel {
    std::size_t open = 0;   // the object's "{"
    std::size_t close = 0;  // its "}"
    std::map<std::string, MemberSpan> members;
    std::size_t lastValueEnd = std::string::npos;  // npos: no members
    std::size_t lastKeyBegin = 0;
};

// Finds the top-level members of a manifest the reader has accepted, so the text
// is valid JSON; malformed text still ends the scan rather than running past it.
class MemberScanner {
public:
    explicit MemberScanner(const std::string& text) : m_text(text) {}

    TopLevel scan() {
        TopLevel top;
        if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0) m_at = 3;  // a byte-order mark
        skipBlanks();
        if (!at('{')) fail();
        top.open = m_at++;
        for (;;) {
            skipBlanks();
            if (at('}')) break;
            MemberSpan span;
            span.keyBegin = m_at;
            skipString();
            const std::string key = ojson::parse(m_text.substr(span.keyBegin, m_at - span.keyBegin)).get<std::string>();
            skipBlanks();
            if (!at(':')) fail();
            ++m_at;
            skipBlanks();
            span.valueBegin = m_at;
            skipValue();
            span.valueEnd = m_at;
            top.members[key] = span;  // a repeated key: the last one counts, as for the reader
            top.lastValueEnd = span.valueEnd;
            top.lastKeyBegin = span.keyBegin;
            skipBlanks();
            if (at(',')) {
                ++m_at;
                continue;
            }
            if (!at('}')) fail();
            break;
        }
        top.close = m_at;
        return top;
    }

private:
    bool at(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }
    [[noreturn]] void fail() const { throw SiteError(kManifestName, 0, "is not a JSON object"); }

    void skipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' ||
                                        m_text[m_at] == '\r'))
            ++m_at;
    }
    void skipString() {
        if (!at('"')) fail();
        for (++m_at; m_at < m_text.size(); ++m_at) {
            if (m_text[m_at] == '\\') {
                ++m_at;
            } else if (m_text[m_at] == '"') {
                ++m_at;
                return;
            }
        }
        fail();
    }
    void skipValue() {
        if (at('"')) return skipString();
        if (at('{') || at('[')) {
            int depth = 0;
            while (m_at < m_text.size()) {
                const char c = m_text[m_at];
                if (c == '"') {
                    skipString();
                    continue;
                }
                ++m_at;
                if (c == '{' || c == '[') ++depth;
                if ((c == '}' || c == ']') && --depth == 0) return;
            }
            fail();
        }
        // A number, true, false or null.
        const std::size_t begin = m_at;
        while (m_at < m_text.size() && std::string_view(",}] \t\r\n").find(m_text[m_at]) == std::string_view::npos)
            ++m_at;
        if (m_at == begin) fail();
    }

    const std::string& m_text;
    std::size_t m_at = 0;
};

// How a member at keyBegin is laid out: the blanks before it on its line, or none
// at all when it does not start a line (a manifest on one line).
struct Layout {
    bool multiline = false;
    std::string indent;
};

Layout layoutAt(const std::string& text, std::size_t keyBegin) {
    std::size_t start = keyBegin;
    while (start > 0 && (text[start - 1] == ' ' || text[start - 1] == '\t')) --start;
    if (start > 0 && text[start - 1] != '\n') return {};
    return {true, text.substr(start, keyBegin - start)};
}

// A value on one line, spaced as people write JSON by hand: { "id": "a" }, [ 1, 2 ].
std::string inlineText(const ojson& value) {
    if (!value.is_structured() || value.empty()) return value.dump(-1, ' ', false);
    std::string out = value.is_object() ? "{ " : "[ ";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "" : ", ";
        first = false;
        if (value.is_object()) out += ojson(it.key()).dump(-1, ' ', false) + ": ";
        out += inlineText(*it);
    }
    return out + (value.is_object() ? " }" : " ]");
}

// A value as the manifest around it is written: on one line where the member was,
// else indented one step per level, the step being the member's own indentation,
// continuation lines under the member.
std::string formatValue(const ojson& value, const Layout& layout) {
    if (!layout.multiline) return inlineText(value);
    const bool tabs = !layout.indent.empty() && layout.indent[0] == '\t';
    const int step = tabs ? 1 : layout.indent.empty() ? 2 : static_cast<int>(layout.indent.size());
    const std::string text = value.dump(step, tabs ? '\t' : ' ', false);
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n') out += layout.indent;
    }
    return out;
}

}  // namespace

std::string rewriteManifest(const std::string& manifest, const CZoEngineer& engineer) {
    const TopLevel top = MemberScanner(manifest).scan();
    const CZoEngineer defaults;  // the host's built-ins as they start
    auto listed = [&](const char* key) {
        const auto it = top.members.find(key);
        if (it == top.members.end()) return ojson();
        return ojson::parse(manifest.substr(it->second.valueBegin, it->second.valueEnd - it->second.valueBegin));
    };

    std::vector<CZoPostType*> postTypes;
    engineer.getAllPostTypes(postTypes);
    std::vector<CZoTaxonomy*> taxonomies;
    engineer.getAllTaxonomies(taxonomies, CString());
    const ojson oldPostTypes = listed(kPostTypes);
    const ojson oldTaxonomies = listed(kTaxonomies);
    const ojson newPostTypes = mergedList(
        oldPostTypes.is_array() ? oldPostTypes : ojson::array(), postTypes, defaults,
        [&](const CString& id) { return engineer.getPostType(id); },
        [&](ojson entry, const CZoPostType& t) { return postTypeEntry(std::move(entry), t, defaults); });
    const ojson newTaxonomies = mergedList(
        oldTaxonomies.is_array() ? oldTaxonomies : ojson::array(), taxonomies, defaults,
        [&](const CString& id) { return engineer.getTaxonomy(id); },
        [&](ojson entry, const CZoTaxonomy& t) { return taxonomyEntry(std::move(entry), t, defaults); });

    // Edits from the end of the text backwards, so that earlier offsets hold.
    std::map<std::size_t, std::pair<std::size_t, std::string>, std::greater<>> edits;  // at -> (length, text)
    std::string inserted;
    Layout insertLayout;
    std::size_t insertAt = std::string::npos;
    const auto pages = top.members.find("pages");
    if (pages != top.members.end()) {
        insertAt = pages->second.keyBegin;
        insertLayout = layoutAt(manifest, insertAt);
    } else if (top.lastValueEnd != std::string::npos) {
        insertAt = top.lastValueEnd;
        insertLayout = layoutAt(manifest, top.lastKeyBegin);
    } else {
        insertAt = top.open + 1;
        insertLayout = {true, "  "};
    }
    for (const auto& [key, oldValue, newValue] :
         {std::tuple{kPostTypes, oldPostTypes, newPostTypes}, std::tuple{kTaxonomies, oldTaxonomies, newTaxonomies}}) {
        const auto member = top.members.find(key);
        if (member != top.members.end()) {
            if (oldValue == newValue) continue;
            const MemberSpan& span = member->second;
            const std::string oldText = manifest.substr(span.valueBegin, span.valueEnd - span.valueBegin);
            // An empty list tells nothing of how its entries were written.
            const bool oneLine = oldText.find('\n') == std::string::npos && !oldValue.empty();
            const Layout layout = oneLine ? Layout{} : layoutAt(manifest, span.keyBegin);
            edits[span.valueBegin] = {span.valueEnd - span.valueBegin, formatValue(newValue, layout)};
            continue;
        }
        if (newValue.empty()) continue;
        const std::string text = "\"" + std::string(key) + "\": " + formatValue(newValue, insertLayout);
        const std::string lineBreak = insertLayout.multiline ? "\n" + insertLayout.indent : " ";
        if (pages != top.members.end())
            inserted += text + "," + lineBreak;  // before "pages"
        else if (top.lastValueEnd != std::string::npos)
            inserted += "," + lineBreak + text;  // after the last member
        else
            inserted += (inserted.empty() ? "\n  " : ",\n  ") + text;
    }
    if (!inserted.empty()) {
        if (pages == top.members.end() && top.lastValueEnd == std::string::npos) inserted += "\n";
        edits[insertAt] = {0, inserted};
    }
    // The new lines end as the manifest's do.
    const bool crlf = manifest.find("\r\n") != std::string::npos;
    std::string out = manifest;
    for (const auto& [at, edit] : edits) {
        std::string text;
        for (char c : edit.second) text += crlf && c == '\n' ? std::string("\r\n") : std::string(1, c);
        out.replace(at, edit.first, text);
    }
    return out;
}

std::vector<std::string> staleReferences(const HostSite& site, const CZoEngineer& engineer) {
    std::vector<std::string> problems;
    for (const SitePage& page : site.pages) {
        const CString& postType = page.page->getPostType();
        if (!postType.IsEmpty() && !engineer.getPostType(postType))
            problems.push_back("page " + page.id + " is of the deleted post type " + utf8(postType));
        const auto* post = dynamic_cast<const CZoPost*>(page.page);
        if (!post) continue;
        std::map<CString, CString> values;
        post->getTaxonomyMap(values);
        for (const auto& [taxonomy, value] : values)
            if (!engineer.getTaxonomy(taxonomy))
                problems.push_back("post " + page.id + " has values of the deleted taxonomy " + utf8(taxonomy));
    }
    return problems;
}

bool replaceManifest(const fs::path& folder, const std::string& text, std::string& error) {
    return replaceSiteFile(folder, kManifestName, text, error);
}

}  // namespace zohost
