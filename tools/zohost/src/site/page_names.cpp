/*
 * Finds names that clash across pages in two ways. CheckedPageNames compares each name with those
 * before it as it arrives and fails at once. PageNameLog only copies and hashes names into parts,
 * and namesClashInPart later puts one part of every log through fresh tables. Equal names hash
 * alike, so they land in the same part of each log, and parts can be compared independently.
 */
#include "site/page_names.h"

#include <algorithm>
#include <cstring>

#include "site/site_names.h"

namespace zohost {

void CheckedPageNames::reserve(std::size_t pages) {
    m_ids.reserve(pages);
    m_outputNames.reserve(pages);
}

void CheckedPageNames::addOutputName(JsonFields& fields, const char* key, const std::string& relative) {
    const std::string folded = caseFolded(relative);
    // The same spelling twice passes: after "a.html", another "a.html" finds an equal value, while
    // "A.html" folds to the same key, finds "a.html" and fails.
    const std::string_view* written = m_outputNames.insert(folded, relative);
    if (written && *written != relative)
        fields.fail(key, "differs from " + std::string(*written) + " only by case: " + relative +
                             " (file systems without case would hold one file for both)");
}

void CheckedPageNames::addPageNames(JsonFields& fields, const std::string& id, const std::string& htmlRelative) {
    // Kept at once: a page that fails after this fails the whole read.
    if (m_ids.insert(id) || (htmlRelative != id && m_ids.insert(htmlRelative)))
        fields.fail("html", "names a page twice: " + id);
}

PageNameLog::PageNameLog(std::size_t parts, std::size_t pages) : m_ids(parts), m_outputNames(parts) {
    // An id a page (and its HTML file, where that differs), an HTML file a page and a
    // thumbnail for some: a little more than this, spread over the parts.
    const std::size_t perPart = pages / std::max<std::size_t>(parts, 1) + 16;
    // With 8 parts and 1000 pages, perPart is 141 and each part gets room for 176 names; an uneven
    // spread merely makes a vector grow.
    for (auto& part : m_ids) part.reserve(perPart + perPart / 4);
    for (auto& part : m_outputNames) part.reserve(perPart + perPart / 4);
}

void PageNameLog::keep(std::vector<std::vector<Name>>& parts, std::string_view name, std::string_view written) {
    const std::uint64_t hash = NameTable::hashOf(name);
    // The modulo needs at least one part.
    parts[(hash >> 40) % parts.size()].push_back({name, written, hash});
}

std::string_view PageNameLog::kept(std::string_view text) {
    if (text.empty()) return {};
    char* copy = static_cast<char*>(m_arena.allocate(text.size(), 1));
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

void PageNameLog::addOutputName(JsonFields&, const char*, const std::string& relative) {
    const std::string_view written = kept(relative);
    std::string_view name = written;
    // Where folding changes nothing, name and written view the same arena copy; a second copy is
    // made only for a differing folded form.
    if (!isFoldedAscii(relative)) {
        const std::string folded = caseFolded(relative);
        if (folded != relative) name = kept(folded);
    }
    keep(m_outputNames, name, written);
}

void PageNameLog::addPageNames(JsonFields&, const std::string& id, const std::string& htmlRelative) {
    const std::string_view keptId = kept(id);
    keep(m_ids, keptId, {});
    // Logged once when both are equal, or the page would later clash with itself.
    if (htmlRelative != id) keep(m_ids, kept(htmlRelative), {});
}

bool namesClashInPart(const std::deque<PageNameLog>& logs, std::size_t part) {
    // The logs' names outlive the tables; the room for all of them taken at once.
    NameTable ids(false), outputNames(false);
    std::size_t idCount = 0, outputCount = 0;
    for (const PageNameLog& log : logs) {
        idCount += log.m_ids[part].size();
        outputCount += log.m_outputNames[part].size();
    }
    ids.reserve(idCount);
    outputNames.reserve(outputCount);
    for (const PageNameLog& log : logs) {
        for (const PageNameLog::Name& n : log.m_ids[part])
            if (ids.insert(n.name, {}, n.hash)) return true;
        for (const PageNameLog::Name& n : log.m_outputNames[part]) {
            const std::string_view* written = outputNames.insert(n.name, n.written, n.hash);
            // Comparing with the first spelling kept is enough: if two spellings under one folded
            // name differ, at least one of them differs from the first.
            if (written && *written != n.written) return true;
        }
    }
    return false;
}

}  // namespace zohost
