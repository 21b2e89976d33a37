#include "site/thread_heap.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/address_sanitizer.h"

#if defined(__GLIBC__) && !defined(ZO_ASAN)
#include <malloc.h>
#define ZOHOST_GROWS_HEAP 1
#endif

namespace zohost {

namespace {
#if defined(ZOHOST_GROWS_HEAP)
// Blocks below the size glibc maps on their own once told so: they come from the heap,
// one after the other, and freed they stay there for small allocations to come.
constexpr std::size_t kBlock = 16u << 20;
constexpr std::size_t kMost = 256u << 20;
// Below this a heap grows as it will: too few calls to the system to matter.
constexpr std::size_t kFewestToGrow = 1u << 20;
#endif

// True once glibc keeps blocks and freed memory so (see the header).
bool keepHeap() {
#if defined(ZOHOST_GROWS_HEAP)
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kBlock)) &&
           mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kMost));
#else
    return false;
#endif
}
}  // namespace

void keepFreedMemoryInHeap() { (void)keepHeap(); }

void growThreadHeap(std::size_t bytes) {
#if defined(ZOHOST_GROWS_HEAP)
    bytes = std::min(bytes, kMost);
    if (bytes < kFewestToGrow) return;
    if (!keepHeap()) return;
    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
        void* block = std::malloc(std::min(kBlock, bytes - taken));
        if (!block) break;
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
#else
    (void)bytes;
#endif
}

}  // namespace zohost
