#include "parts/postlist/PostListPassMemory.h"

#include <algorithm>

#include "host/ZoModelRevision.h"
#include "host/ZoPageList.h"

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
    PostListPassFound find(const CZoPageList* list, const PassKey& key, std::size_t keyKind) {
        const unsigned long long now = CZoModelRevision::current();
        // A pass over a list changed since (or another list at its address) cannot serve.
        for (auto it = m_passes.begin(); it != m_passes.end();) {
            if (it->key == key && it->revision != now && list->changeStamp() > it->revision) {
                keepRoom(std::move(it->pass));
                it = m_passes.erase(it);
            } else {
                ++it;
            }
        }
        // The present model before a change to follow, the same kind of key before another.
        auto rank = [&](const Entry& e) { return (e.revision == now ? 0 : 2) + (e.pass.index() == keyKind ? 0 : 1); };
        auto best = m_passes.end();
        for (auto it = m_passes.begin(); it != m_passes.end(); ++it)
            if (it->key == key && (best == m_passes.end() || rank(*it) < rank(*best))) best = it;
        if (best == m_passes.end()) return {};
        std::rotate(best, best + 1, m_passes.end());  // the most recently used last
        const Entry& found = m_passes.back();
        return {&found.pass, found.revision, found.revision != now};
    }

    const PostListPass& remember(PassKey key, PostListPass pass) {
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
        m_passes.push_back({std::move(key), std::move(pass), CZoModelRevision::current()});
        return m_passes.back().pass;
    }

    PostListPass takeRoom(std::size_t keyKind) {
        PostListPass room = std::move(m_rooms[keyKind]);
        m_rooms[keyKind] = emptyPass(keyKind);
        return room;
    }

private:
    struct Entry {
        PassKey key;
        PostListPass pass;
        unsigned long long revision;  // of the model the pass holds for
    };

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

    std::vector<Entry> m_passes;
    PostListPass m_rooms[std::variant_size_v<PostListPass>] = {emptyPass(0), emptyPass(1), emptyPass(2)};
};

PassMemory& memory() {
    static PassMemory passes;
    return passes;
}

}  // namespace

PostListPassFound findPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters,
                                   std::size_t keyKind) {
    return memory().find(list, keyOf(list, filters), keyKind);
}

const PostListPass& rememberPostListPass(const CZoPageList* list, const std::vector<FilterRow>& filters,
                                         PostListPass pass) {
    return memory().remember(keyOf(list, filters), std::move(pass));
}

PostListPass takePostListPassStorage(std::size_t keyKind) { return memory().takeRoom(keyKind); }
