// The names the site reader checks across pages: no two pages share an id or an HTML
// file (nor is one page's id another's file), and no two of the names a preview
// writes into one folder (HTML files, thumbnails) differ only by case, as file systems
// without case would hold one file for both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "site/json_fields.h"
#include "site/name_table.h"

namespace zohost {

class PageNames {
public:
    // A file the preview writes (key: the member that names it, for the message).
    virtual void addOutputName(JsonFields& fields, const char* key, const std::string& relative) = 0;
    // A page's id and its HTML file as a relative path (the same for most pages).
    virtual void addPageNames(JsonFields& fields, const std::string& id, const std::string& htmlRelative) = 0;

protected:
    ~PageNames() = default;
};

// Checks each name against the names before it and throws through fields for the
// first that clashes: the message names the page that repeats a name.
class CheckedPageNames final : public PageNames {
public:
    void reserve(std::size_t pages);
    void addOutputName(JsonFields& fields, const char* key, const std::string& relative) override;
    void addPageNames(JsonFields& fields, const std::string& id, const std::string& htmlRelative) override;

private:
    // The names, two or three per page, all freed at once.
    NameTable m_outputNames;  // case-folded name: name as written
    NameTable m_ids;
};

// Keeps the names of the pages one thread reads, for namesClashInPart once all are
// read (which page clashes first is then not known: a reader that finds a clash reads
// the pages again with CheckedPageNames, for the message).
class PageNameLog final : public PageNames {
public:
    // parts: how many parts the names are kept in, to be compared each on a thread;
    // pages: about how many pages the log will be given, for the room it takes.
    PageNameLog(std::size_t parts, std::size_t pages);
    void addOutputName(JsonFields& fields, const char* key, const std::string& relative) override;
    void addPageNames(JsonFields& fields, const std::string& id, const std::string& htmlRelative) override;

private:
    friend bool namesClashInPart(const std::deque<PageNameLog>& logs, std::size_t part);
    struct Name {
        std::string_view name, written;
        std::uint64_t hash;  // NameTable::hashOf(name), made once
    };
    // Kept in the part that bits of the name's hash tell (not the low ones, by which
    // the part's table places it): a name and its twins fall into one part.
    void keep(std::vector<std::vector<Name>>& parts, std::string_view name, std::string_view written);
    std::string_view kept(std::string_view text);

    std::pmr::monotonic_buffer_resource m_arena;
    std::vector<std::vector<Name>> m_ids;
    std::vector<std::vector<Name>> m_outputNames;  // case-folded
};

// True when one part of the names of all logs (which must have as many parts each)
// holds a clash CheckedPageNames would refuse; the parts together hold every clash,
// whatever order the pages were read in.
bool namesClashInPart(const std::deque<PageNameLog>& logs, std::size_t part);

}  // namespace zohost
