// Fuzz target: the selection of a post list's first entries (postListMergeSortFirst)
// against the full merge sort, on keys the input chooses: few distinct keys, so that
// ties abound, any length and count, both directions.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FuzzInput.h"
#include "tests/support/MergeSelectCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const bool ascending = in.flag();
    const int distinct = in.number<int>(1, 16);
    const std::size_t count = in.number<std::size_t>(0, 1100);
    std::vector<int> keys;
    // One key per byte left, up to a thousand; an input may also ask for a long run of one key.
    while (!in.empty() && keys.size() < 1000) {
        const int key = in.number<int>(0, distinct - 1);
        const int run = in.flag() ? in.number<int>(1, 64) : 1;
        for (int r = 0; r < run && keys.size() < 1000; ++r) keys.push_back(key);
    }
    const std::string mismatch = mergeSelectMismatch(keys, count, ascending);
    if (!mismatch.empty()) {
        std::fprintf(stderr, "merge selection differs from the sort (%s, first %zu of %zu): %s\n",
                     ascending ? "ascending" : "descending", count, keys.size(), mismatch.c_str());
        std::abort();
    }
    return 0;
}
