// HeapWarmer: memory the heap will hand out to this thread next, touched on a thread
// of its own meanwhile. The host's pages of a large site are made on one thread
// (CZoModelRevision), and there the system's fault on the first touch of each fresh
// page of memory was close to half the work. Where the heap's growth cannot be steered
// so (another C library than glibc) it does nothing.
#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace zohost {

class HeapWarmer {
public:
    // Takes bytes of the heap and touches them on a thread.
    explicit HeapWarmer(std::size_t bytes);
    HeapWarmer(const HeapWarmer&) = delete;
    HeapWarmer& operator=(const HeapWarmer&) = delete;
    ~HeapWarmer() { release(); }

    // Waits for the thread and gives the memory back to the heap, for what is
    // allocated next.
    void release();

private:
    std::vector<void*> m_blocks;
    std::thread m_thread;
};

}  // namespace zohost
