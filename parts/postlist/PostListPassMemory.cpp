#include "parts/postlist/PostListPassMemory.h"

#include <algorithm>

#include "host/ZoModelRevision.h"

static_assert(std::is_same_v<std::variant_alternative_t<kPostListKeyKind<PostListNoKey>, PostListPass>,
                             PostListKept<PostListNoKey>> &&
              std::is_same_v<std::variant_alternative_t<kPostListKeyKind<PostListTitleKey>, PostListPass>,
                             PostListKept<PostListTitleKey>> &&
              std::is_same_v<std::variant_alternative_t<kPostListKeyKind<PostListDateKey>, PostListPass>,
                             PostListKept<PostListDateKey>>);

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

// Lists on one page seldom use more filters and keys than this; each pass holds a
// key and a pointer per kept post, so the bound also bounds the memory.
constexpr std::size_t kPassesKept = 4;

class PassMemory {
public:
    const PostListPass* find(const PassKey& key, std::size_t keyKind) {
        forgetIfChanged();
        auto it = std::find_if(m_passes.begin(), m_passes.end(), [&](const Entry& e) {
            return e.pass.index() == keyKind && e.key == key;
        });
        if (it == m_passes.end())
            it = std::find_if(m_passes.begin(), m_passes.end(), [&](const Entry& e) { return e.key == key; });
        if (it == m_passes.end()) return nullptr;
        std::rotate(it, it + 1, m_passes.end());  // the most recently used last
        return &m_passes.back().pass;
    }

    const PostListPass& remember(PassKey key, PostListPass pass) {
        forgetIfChanged();
        auto it = std::find_if(m_passes.begin(), m_passes.end(), [&](const Entry& e) {
            return e.pass.index() == pass.index() && e.key == key;
        });
        if (it != m_passes.end()) {
            keepRoom(std::move(it->pass));
            m_passes.erase(it);
        }
        if (m_passes.size() == kPassesKept) {
            keepRoom(std::move(m_passes.front().pass));
            m_passes.erase(m_passes.begin());
        }
        m_passes.push_back({std::move(key), std::move(pass)});
        return m_passes.back().pass;
    }

    PostListPass takeRoom(std::size_t keyKind) {
        forgetIfChanged();
        PostListPass room = std::move(m_rooms[keyKind]);
        m_rooms[keyKind] = emptyPass(keyKind);
        return room;
    }

private:
    struct Entry {
        PassKey key;
        PostListPass pass;
    };

    void forgetIfChanged() {
        const unsigned long long now = CZoModelRevision::current();
        if (now == m_revision) return;
        for (Entry& entry : m_passes) keepRoom(std::move(entry.pass));
        m_passes.clear();
        m_revision = now;
    }

    static PostListPass emptyPass(std::size_t keyKind) {
        switch (keyKind) {
        case kPostListKeyKind<PostListNoKey>: return PostListKept<PostListNoKey>{};
        case kPostListKeyKind<PostListTitleKey>: return PostListKept<PostListTitleKey>{};
        default: return PostListKept<PostListDateKey>{};
        }
    }

    // Keeps the larger room of pass and the one kept for its kind, emptied.
    void keepRoom(PostListPass pass) {
        PostListPass& room = m_rooms[pass.index()];
        const auto capacity = [](const PostListPass& p) {
            return std::visit([](const auto& kept) { return kept.posts.capacity(); }, p);
        };
        if (capacity(pass) <= capacity(room)) return;
        std::visit(
            [](auto& kept) {
                kept.posts.clear();
                kept.others.clear();
            },
            pass);
        room = std::move(pass);
    }

    unsigned long long m_revision = 0;
    std::vector<Entry> m_passes;
    PostListPass m_rooms[std::variant_size_v<PostListPass>] = {emptyPass(0), emptyPass(1), emptyPass(2)};
};

PassMemory& memory() {
    static PassMemory passes;
    return passes;
}

}  // namespace

const PostListPass* findPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters,
                                     std::size_t keyKind) {
    return memory().find(keyOf(list, filters), keyKind);
}

const PostListPass& rememberPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters,
                                         PostListPass pass) {
    return memory().remember(keyOf(list, filters), std::move(pass));
}

PostListPass takePostListPassStorage(std::size_t keyKind) { return memory().takeRoom(keyKind); }
