// The output folder's writing thread: files land in the order given, messages come
// out only once the files before them are written, and the first file that cannot
// be written stops everything after it.
#include <gtest/gtest.h>

#include <sstream>

#include "output/file_write_queue.h"
#include "zohost_runner.h"

namespace fs = std::filesystem;
using zohost::FileWriteQueue;

namespace {

// Files spread over seven folders, of sizes from a few bytes to about 150.
std::string fileName(int i) { return "f" + std::to_string(i % 7) + "/" + std::to_string(i) + ".txt"; }
std::string contentOf(int i) { return std::string(static_cast<std::size_t>(i) * 3, 'x') + std::to_string(i); }

struct QueueCase {
    const char* name;
    std::size_t bound;  // bytes the queue holds
    int files;
};

// Small bounds make the writer wait for room and hand over a file larger than
// the bound; a large one lets the whole run queue up; with many files the queue
// is given more while the writer is still at its first ones, and with a bound of
// a few files it is taken from and given to for long without running dry.
TEST(FileWriteQueue, WritesInOrderAndSaysWhatWasWritten) {
    const QueueCase cases[] = {
        {"one byte", 1, 50},     {"a few files", 40, 50},        {"everything", 1 << 20, 50},
        {"many files", 1 << 20, 400}, {"many, a few at a time", 4000, 400}};
    for (const QueueCase& c : cases) {
        const fs::path folder =
            zohost_test::scratchFolder(std::string("write-queue-") + std::to_string(c.bound) + "-" + std::to_string(c.files));
        std::ostringstream said;
        {
            FileWriteQueue queue(&said, c.bound);
            for (int i = 0; i < c.files; ++i) {
                queue.write(folder / fileName(i), fileName(i), contentOf(i));
                queue.say(fileName(i) + "\n");
            }
            // The same file again: the last content given stays.
            queue.write(folder / "f0/0.txt", "f0/0.txt", "again");
            EXPECT_FALSE(queue.finish()) << c.name;
        }
        std::string expected;
        for (int i = 0; i < c.files; ++i) {
            expected += fileName(i) + "\n";
            if (i == 0) continue;  // written again below
            EXPECT_EQ(zohost_test::readFile(folder / fileName(i)), contentOf(i)) << c.name << ": " << i;
        }
        EXPECT_EQ(zohost_test::readFile(folder / "f0/0.txt"), "again") << c.name;
        EXPECT_EQ(said.str(), expected) << c.name;
    }
}

TEST(FileWriteQueue, TheFirstFileThatCannotBeWrittenStopsTheRest) {
    const fs::path folder = zohost_test::scratchFolder("write-queue-fails");
    zohost_test::writeFile(folder / "file", "a file");
    std::ostringstream said;
    FileWriteQueue queue(&said, 1 << 20);
    queue.write(folder / "a.txt", "a.txt", "a");
    queue.say("a\n");
    queue.write(folder / "file" / "b.txt", "file/b.txt", "b");  // below a file
    queue.say("b\n");
    queue.write(folder / "c.txt", "c.txt", "c");
    queue.say("c\n");
    const auto failure = queue.finish();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->relative, "file/b.txt");
    EXPECT_EQ(failure->reason, "a part of the path is a file, not a folder");
    // Given after the failure: dropped as well.
    queue.write(folder / "d.txt", "d.txt", "d");
    EXPECT_EQ(queue.failure()->relative, "file/b.txt");
    EXPECT_EQ(said.str(), "a\n");
    EXPECT_TRUE(fs::exists(folder / "a.txt"));
    EXPECT_FALSE(fs::exists(folder / "c.txt"));
    EXPECT_FALSE(fs::exists(folder / "d.txt"));
}

}  // namespace
