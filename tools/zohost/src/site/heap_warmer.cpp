#include "site/heap_warmer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "host/address_sanitizer.h"

#if defined(__GLIBC__) && !defined(ZO_ASAN)
#include <malloc.h>
#define ZOHOST_WARMS_HEAP 1
#endif

namespace zohost {

#if defined(ZOHOST_WARMS_HEAP)
namespace {
// Blocks below the size glibc maps on their own once told so: they come from the heap,
// one after the other, and freed they stay there for small allocations to come.
constexpr std::size_t kBlock = 16u << 20;
constexpr std::size_t kMost = 256u << 20;
}  // namespace
#endif

HeapWarmer::HeapWarmer(std::size_t bytes) {
#if defined(ZOHOST_WARMS_HEAP)
    bytes = std::min(bytes, kMost);
    if (bytes < kBlock) return;
    // Kept in the heap: neither mapped apart nor given back to the system when freed.
    if (!mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kBlock)) || !mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kMost)))
        return;
    for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
        void* block = std::malloc(kBlock);
        if (!block) break;
        m_blocks.push_back(block);
    }
    try {
        m_thread = std::thread([this] {
            for (void* block : m_blocks) std::memset(block, 0, kBlock);
        });
    } catch (const std::system_error&) {
        release();
    }
#else
    (void)bytes;
#endif
}

void HeapWarmer::release() {
    if (m_thread.joinable()) m_thread.join();
    for (void* block : m_blocks) std::free(block);
    m_blocks.clear();
}

}  // namespace zohost
