/*
 * Spreads numbered work over threads, with the calling thread as number 0. runBlocksOnThreads
 * builds on runOnThreads: threads draw blocks from a shared counter, then wait until all blocks
 * are read or one has failed before the closing step.
 */
#include "site/reading_threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace zohost {

namespace {
constexpr std::size_t kMostThreads = 12;
}

std::size_t readingThreadsAvailable() {
    std::size_t processors = std::thread::hardware_concurrency();
#if defined(__linux__)
    // hardware_concurrency counts the machine's processors, not the ones a process
    // bound to a few (taskset, a container's share) may use.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = static_cast<std::size_t>(CPU_COUNT(&allowed));
#endif
    // The lower bound matters because hardware_concurrency may return 0.
    return std::clamp<std::size_t>(processors, 1, kMostThreads);
}

void runOnThreads(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::vector<std::thread> threads;
    std::vector<std::size_t> refused;
    threads.reserve(count);
    // Room taken beforehand keeps push_back in the handler from allocating, and so from throwing
    // while started threads are still unjoined.
    refused.reserve(count);
    for (std::size_t i = 1; i < count; ++i) {
        try {
            threads.emplace_back(work, i);
        } catch (const std::system_error&) {
            refused.push_back(i);
        }
    }
    if (count > 0) work(0);
    for (const std::size_t i : refused) work(i);
    for (std::thread& t : threads) t.join();
}

bool runBlocksOnThreads(const BlocksOnThreads& work) {
    std::atomic<std::size_t> nextBlock{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t readCount = 0;  // under mutex

    runOnThreads(work.threads, [&](std::size_t thread) {
        for (std::size_t block = nextBlock.fetch_add(1); block < work.blocks && !failed; block = nextBlock.fetch_add(1)) {
            try {
                work.read(thread, block);
            } catch (...) {
                failed = true;
            }
            {
                const std::lock_guard<std::mutex> lock(mutex);
                // Counted after a failure too. Taking the mutex after failed is set keeps a waiter
                // from testing the condition, missing the notification and sleeping on.
                ++readCount;
            }
            changed.notify_all();
        }
        std::unique_lock<std::mutex> lock(mutex);
        // A refused thread's turn, run late on the calling thread, finds no blocks left and passes
        // straight through.
        changed.wait(lock, [&] { return failed || readCount == work.blocks; });
        lock.unlock();
        if (!failed) work.allRead(thread);
    });
    return !failed;
}

}  // namespace zohost
