// The first entries of the merge sort's order, selected without the full sort, are
// the sort's own, ties included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/MergeSelectCheck.h"

namespace {

// Joins the keys with a trailing space after each, for the failure messages. An empty list gives
// an empty string.
std::string keysText(const std::vector<int>& keys) {
    std::string out;
    for (int k : keys) out += std::to_string(k) + " ";
    return out;
}

TEST(MergeSelect, GivesTheSortsFirstEntriesOnListsFullOfTies) {
    // The seed is fixed so that a failing list comes up again on the next run.
    std::mt19937 random(20261224);
    for (int round = 0; round < 3000; ++round) {
        // The first 2000 rounds stay at 40 keys or fewer, and the other 1000 go up to 700.
        const std::size_t size = std::uniform_int_distribution<std::size_t>(1, round < 2000 ? 40 : 700)(random);
        // From all keys equal to nearly all distinct.
        const int distinct = std::uniform_int_distribution<int>(1, static_cast<int>(size) + 1)(random);
        std::vector<int> keys(size);
        for (int& k : keys) k = std::uniform_int_distribution<int>(0, distinct - 1)(random);
        // The fractions and size - 1 can be 0, as size / 10 is for 9 keys; the loop skips those.
        // For a single key the count 2 asks for more than there is.
        const std::size_t counts[] = {1, 2, size / 10, size / 3, size / 2, size - 1, size,
                                      std::uniform_int_distribution<std::size_t>(1, size)(random)};
        for (std::size_t count : counts) {
            if (count == 0) continue;
            for (bool ascending : {true, false}) {
                // An empty string means agreement, otherwise the text describes the mismatch.
                const std::string mismatch = mergeSelectMismatch(keys, count, ascending);
                ASSERT_EQ(mismatch, "") << (ascending ? "ascending" : "descending") << ", first " << count
                                        << " of " << keysText(keys);
            }
        }
    }
}

TEST(MergeSelect, SortedRunsAndEdgeCounts) {
    const std::vector<std::vector<int>> lists = {
        {5}, {1, 1}, {2, 1}, {1, 2, 3, 3}, {3, 3, 2, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, {9, 8, 7, 7, 7, 1, 1, 1, 0, 9, 9, 9},
    };
    for (const auto& keys : lists)
        for (std::size_t count = 0; count <= keys.size() + 1; ++count)
            for (bool ascending : {true, false})
                EXPECT_EQ(mergeSelectMismatch(keys, count, ascending), "")
                    << (ascending ? "ascending" : "descending") << ", first " << count << " of " << keysText(keys);
}

}  // namespace
