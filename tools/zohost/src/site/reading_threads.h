// The threads the site reader spreads a large manifest's pages over. The plug-in
// never runs on them: they parse and check the manifest's texts and make the host's
// page objects, which join the site once all are read.
#pragma once

#include <cstddef>
#include <functional>

namespace zohost {

// The processors this process may run on (its affinity where the system tells it),
// at most twelve: past that, on a machine of 15, the threads gain too little to take
// the processors from others.
std::size_t readingThreadsAvailable();

// Runs work(0) ... work(count - 1) at once, work(0) on the calling thread, and returns
// when all have returned. work must not throw. A thread the system does not give is
// run on the calling thread after work(0).
void runOnThreads(std::size_t count, const std::function<void(std::size_t)>& work);

// Blocks of work that threads read in any order, each block once.
struct BlocksOnThreads {
    std::size_t threads = 2;  // the calling thread is thread 0
    std::size_t blocks = 0;
    std::function<void(std::size_t thread, std::size_t block)> read;  // may throw: the work stops
    // On each thread, the calling one too, once every block is read; not after a
    // fault. Must not throw.
    std::function<void(std::size_t thread)> allRead;
};

// False when a read threw (the work is then left where it stood).
bool runBlocksOnThreads(const BlocksOnThreads& work);

}  // namespace zohost
