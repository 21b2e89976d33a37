#include "parts/postlist/PostListPassMemory.h"

#include <algorithm>

#include "host/ZoModelRevision.h"

namespace {

// What a pass depends on besides the pages: the list and the filters (taxonomy and
// value; whether an entry was written as a bare value changes nothing).
struct PassKey {
    const CZoPageList* list = nullptr;
    std::vector<std::pair<CString, CString>> filters;

    friend bool operator==(const PassKey&, const PassKey&) = default;
};

PassKey keyOf(const CZoPageList* list, const std::vector<FilterRow>& filters) {
    PassKey key{list, {}};
    key.filters.reserve(filters.size());
    for (const FilterRow& f : filters) key.filters.emplace_back(f.taxonomy, f.value);
    return key;
}

// Lists on one page seldom use more filters than this; each pass holds a pointer per
// shown post, so the bound also bounds the memory.
constexpr std::size_t kPassesKept = 4;

class PassMemory {
public:
    const PostListPass* find(const PassKey& key) {
        forgetIfChanged();
        auto it = std::find_if(m_passes.begin(), m_passes.end(), [&key](const auto& p) { return p.first == key; });
        if (it == m_passes.end()) return nullptr;
        std::rotate(it, it + 1, m_passes.end());  // the most recently used last
        return &m_passes.back().second;
    }

    void remember(PassKey key, PostListPass pass) {
        forgetIfChanged();
        auto it = std::find_if(m_passes.begin(), m_passes.end(), [&key](const auto& p) { return p.first == key; });
        if (it != m_passes.end()) m_passes.erase(it);
        if (m_passes.size() == kPassesKept) m_passes.erase(m_passes.begin());
        m_passes.emplace_back(std::move(key), std::move(pass));
    }

private:
    void forgetIfChanged() {
        const unsigned long long now = CZoModelRevision::current();
        if (now == m_revision) return;
        m_passes.clear();
        m_revision = now;
    }

    unsigned long long m_revision = 0;
    std::vector<std::pair<PassKey, PostListPass>> m_passes;
};

PassMemory& memory() {
    static PassMemory passes;
    return passes;
}

}  // namespace

const PostListPass* findPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters) {
    return memory().find(keyOf(list, filters));
}

void rememberPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters, PostListPass pass) {
    memory().remember(keyOf(list, filters), std::move(pass));
}
