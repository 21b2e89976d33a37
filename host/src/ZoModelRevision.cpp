#include "host/ZoModelRevision.h"

#include <atomic>

namespace {

// Atomic, so that a page changed on any thread moves the number on without a step
// lost; nothing else is ordered by it.
std::atomic<unsigned long long> revision{1};

}  // namespace

unsigned long long CZoModelRevision::current() { return revision.load(std::memory_order_relaxed); }

unsigned long long CZoModelRevision::advance() { return revision.fetch_add(1, std::memory_order_relaxed) + 1; }
