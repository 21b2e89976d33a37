// The model revision's reserved blocks: what pages made in blocks on several threads
// are stamped with, against the numbers before and after, and the stamps of what the
// model's own thread changes once the blocks are closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "host/ZoModelRevision.h"
#include "host/ZoPage.h"
#include "host/ZoPageList.h"

namespace {

// Checks how change numbers are handed out when a block reserves a run of them in advance. Opening
// a block moves the shared number past the whole run at once; advance() on that thread then
// answers from the run and returns to the shared number when the run is used up or the block
// closes. The tests measure against the number current at their start, because the counter is
// shared and carries on from test to test. The last one does the same with pages made on several
// threads.
TEST(ModelRevisionBlock, AnswersItsNumbersInTurnThenTheSharedOnes) {
    const unsigned long long before = CZoModelRevision::current();
    std::vector<unsigned long long> answered;
    {
        const CZoRevisionBlock block(3);
        const unsigned long long afterReserving = CZoModelRevision::current();
        EXPECT_EQ(afterReserving, before + 3) << "reserved in one step";
        // With 10 as the number before, the block holds 11, 12 and 13. Three calls use those up
        // and the other two move the shared number to 14 and 15.
        for (int i = 0; i < 5; ++i) answered.push_back(CZoModelRevision::advance());
        EXPECT_EQ(CZoModelRevision::current(), afterReserving + 2) << "only the two past the block moved it";
    }
    const std::vector<unsigned long long> expected{before + 1, before + 2, before + 3, before + 4, before + 5};
    EXPECT_EQ(answered, expected);
    EXPECT_EQ(CZoModelRevision::advance(), before + 6) << "closed: the shared number again";
}

TEST(ModelRevisionBlock, LeavesTheNumbersItDidNotUseUnanswered) {
    unsigned long long reservedUpTo = 0;
    {
        const CZoRevisionBlock block(100);
        reservedUpTo = CZoModelRevision::current();
        CZoModelRevision::advance();
    }
    // Of the 100 reserved numbers one was used; the other 99 stay a gap. Answering them later
    // would give a newer change a smaller number than one made elsewhere in the meantime.
    EXPECT_EQ(CZoModelRevision::advance(), reservedUpTo + 1);
}

TEST(ModelRevisionBlock, ABlockOpenedInsideAnotherEndsIt) {
    const unsigned long long before = CZoModelRevision::current();
    // Held by pointer and alive to the end of the test, so the check after the inner scope runs
    // while this block still exists.
    const auto outer = std::make_unique<CZoRevisionBlock>(10);
    EXPECT_EQ(CZoModelRevision::advance(), before + 1);
    {
        const CZoRevisionBlock inner(2);
        // The outer block reserved before + 1 to before + 10, so the inner one starts at before +
        // 11. The nine numbers left in the outer block are given up.
        EXPECT_EQ(CZoModelRevision::advance(), before + 11);
        EXPECT_EQ(CZoModelRevision::advance(), before + 12);
    }
    EXPECT_EQ(CZoModelRevision::advance(), before + 13) << "the outer block's numbers are not answered after";
}

// Pages made on threads, each in blocks too small for them (so that each thread
// also moves the shared number on), while this thread moves it too.
TEST(ModelRevisionBlock, PagesMadeOnThreadsAreStampedApartAndBelowWhatFollows) {
    constexpr int kThreads = 4;
    constexpr int kBlocks = 20;
    constexpr int kPagesPerBlock = 50;
    const unsigned long long before = CZoModelRevision::current();
    // Sized before the threads start, and each thread appends to its own element, so the outer
    // vector does not move and no lock is needed.
    std::vector<std::vector<std::unique_ptr<CZoPage>>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&made, t] {
            for (int b = 0; b < kBlocks; ++b) {
                // Fifty pages need 100 numbers but the block holds 50, so about half of each round
                // comes from the shared number while other threads move it.
                const CZoRevisionBlock block(kPagesPerBlock);  // each page takes two numbers
                for (int i = 0; i < kPagesPerBlock; ++i) {
                    auto page = std::make_unique<CZoPost>();
                    page->setTitle(u"t");
                    made[t].push_back(std::move(page));
                }
            }
        });
    }
    std::vector<unsigned long long> shared;
    // This thread has no block open, so its calls compete directly with the shared draws of the
    // workers.
    for (int i = 0; i < 200; ++i) shared.push_back(CZoModelRevision::advance());
    // Joining comes before reading the end number and the pages; until then the workers may still
    // be changing both.
    for (std::thread& t : threads) t.join();
    const unsigned long long after = CZoModelRevision::current();

    std::set<unsigned long long> stamps(shared.begin(), shared.end());
    CZoPageList list;
    std::size_t pages = 0;
    for (const auto& own : made) {
        unsigned long long last = 0;
        for (const auto& page : own) {
            const unsigned long long stamp = page->changeStamp();
            EXPECT_GT(stamp, before);
            EXPECT_LE(stamp, after);
            EXPECT_GT(stamp, last) << "a thread's stamps rise in the order it made its pages";
            last = stamp;
            stamps.insert(stamp);
            // Adding happens on this thread after all blocks are closed, so the list's own stamp
            // comes later than that of any page made above.
            list.addPage(page.get());
            ++pages;
        }
    }
    // A set drops duplicates, so the sizes match only if the 200 shared numbers and the 4000 page
    // stamps all differ.
    EXPECT_EQ(stamps.size(), shared.size() + pages) << "no number answered twice";
    for (const auto& own : made)
        for (const auto& page : own) EXPECT_LT(page->changeStamp(), list.changeStamp());
}

}  // namespace
