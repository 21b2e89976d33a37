#include "host/ZoModelRevision.h"

#include <atomic>

namespace {

// Atomic, so that a page changed on any thread moves the number on without a step
// lost; nothing else is ordered by it.
std::atomic<unsigned long long> revision{1};

// The numbers next .. end - 1 of this thread's open block (none when equal).
struct ReservedNumbers {
    unsigned long long next = 0;
    unsigned long long end = 0;
};
thread_local ReservedNumbers reserved;

}  // namespace

unsigned long long CZoModelRevision::current() { return revision.load(std::memory_order_relaxed); }

unsigned long long CZoModelRevision::advance() {
    ReservedNumbers& own = reserved;
    if (own.next != own.end) return own.next++;
    return revision.fetch_add(1, std::memory_order_relaxed) + 1;
}

CZoRevisionBlock::CZoRevisionBlock(unsigned long long count) {
    const unsigned long long before = revision.fetch_add(count, std::memory_order_relaxed);
    reserved = {before + 1, before + 1 + count};
}

CZoRevisionBlock::~CZoRevisionBlock() { reserved = {}; }
