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
constexpr std::size_t kMostThreads = 8;
}

std::size_t readingThreadsAvailable() {
    std::size_t processors = std::thread::hardware_concurrency();
#if defined(__linux__)
    // hardware_concurrency counts the machine's processors, not the ones a process
    // bound to a few (taskset, a container's share) may use.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = static_cast<std::size_t>(CPU_COUNT(&allowed));
#endif
    return std::clamp<std::size_t>(processors, 1, kMostThreads);
}

void runOnThreads(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::vector<std::thread> threads;
    std::vector<std::size_t> refused;
    threads.reserve(count);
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

bool runBlocksInOrder(const BlocksInOrder& work) {
    std::atomic<std::size_t> nextBlock{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable changed;
    // Under mutex:
    std::vector<char> isRead(work.blocks, 0);
    std::size_t readCount = 0;
    bool allTaken = false;

    const auto tell = [&](auto change) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            change();
        }
        changed.notify_all();
    };
    // Reads the next block nobody has taken; false when none is left or one failed.
    const auto readNext = [&](std::size_t thread) {
        const std::size_t block = nextBlock.fetch_add(1);
        if (block >= work.blocks || failed) return false;
        try {
            work.read(thread, block);
        } catch (...) {
            failed = true;
        }
        tell([&] {
            isRead[block] = 1;
            ++readCount;
        });
        return !failed;
    };
    const auto waitFor = [&](auto done) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return failed || done(); });
        return !failed;
    };

    runOnThreads(work.threads, [&](std::size_t thread) {
        if (thread > 0) {
            while (readNext(thread)) {
            }
            if (waitFor([&] { return readCount == work.blocks; })) work.allRead(thread);
            if (waitFor([&] { return allTaken; })) work.allTaken(thread);
            return;
        }
        try {
            for (std::size_t block = 0; block < work.blocks && !failed; ++block) {
                std::unique_lock<std::mutex> lock(mutex);
                while (!isRead[block] && !failed) {
                    if (nextBlock.load() <= block) {
                        lock.unlock();
                        readNext(0);
                        lock.lock();
                    } else {
                        changed.wait(lock);
                    }
                }
                lock.unlock();
                if (!failed) work.take(block);
            }
        } catch (...) {
            failed = true;
        }
        tell([&] { allTaken = true; });
    });
    return !failed;
}

}  // namespace zohost
