// FSetFunctionAddress: result codes in their order, and exactly three entries
// written at their byte offsets, every other byte of the table untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plugin/src/function_table.h"

namespace {

// Calls FSetFunctionAddress on byte tables filled with a known pattern, then compares both the
// result code and the bytes. The first tests check the layout numbers and the table of refused and
// accepted calls; the last reads the entries back and checks the bytes around them. entryOffsets
// turns slot numbers into byte offsets, so the same checks hold at either pointer size. The fill
// is not zero, so a byte cleared by mistake shows up too.
constexpr unsigned char kFill = 0xA5;

struct Call {
    const char* name;
    bool nullTable;
    int mode;
    int size;
    int expected;
};

// Offsets of the entries: 72, 208 and 216 bytes in the 32-bit build, the same
// slots at the pointer size of any other build.
std::vector<std::size_t> entryOffsets() {
    // The 32-bit offsets 72, 208 and 216 are slots 18, 52 and 54 times four; eight-byte pointers
    // give 144, 416 and 432.
    return {zowp::kRegisterPartTemplatesSlot * sizeof(void*), zowp::kOpenPostTypeManagerSlot * sizeof(void*),
            zowp::kOpenTaxonomyManagerSlot * sizeof(void*)};
}

TEST(FunctionTable, EntryOffsetsOfThe32BitLayout) {
    if (sizeof(void*) != 4) GTEST_SKIP() << "the byte offsets are those of the 32-bit build";
    EXPECT_EQ(entryOffsets(), (std::vector<std::size_t>{72, 208, 216}));
    // The last entry starts at 216 and takes four bytes, so the smallest table ends at 220.
    EXPECT_EQ(zowp::kMinimumTableSize, 220u);
}

TEST(FunctionTable, ResultCodesAndUntouchedTable) {
    const int minimum = static_cast<int>(zowp::kMinimumTableSize);
    // Rows with two faults fix the order of the checks: mode before table, table before size.
    const Call calls[] = {
        {"mode 0 with a null table", true, 0, 4096, 1},
        {"mode 2", false, 2, 4096, 1},
        {"null table", true, 1, 4096, 2},
        {"null table and size 0", true, 1, 0, 2},
        {"size 204", false, 1, 204, 3},
        {"negative size", false, 1, -1, 3},
        {"size one short of the last entry", false, 1, minimum - 1, 3},
        {"size just holding the last entry", false, 1, minimum, 0},
        {"large table", false, 1, 4096, 0},
    };
    for (const Call& c : calls) {
        // As long as the largest size passed below, so an accepted call stays inside it.
        std::vector<unsigned char> table(4096, kFill);
        const int result = FSetFunctionAddress(c.nullTable ? nullptr : table.data(), 0xDEADBEEF, c.mode, c.size);
        EXPECT_EQ(result, c.expected) << c.name;
        if (result != 0) {
            EXPECT_EQ(std::count(table.begin(), table.end(), kFill), 4096) << c.name << ": table written";
        }
    }
}

TEST(FunctionTable, SuccessWritesTheThreeEntriesOnly) {
    std::vector<unsigned char> table(512, kFill);
    ASSERT_EQ(FSetFunctionAddress(table.data(), 0, 1, static_cast<int>(table.size())), 0);

    void* expected[] = {reinterpret_cast<void*>(&zowp::registerPartTemplates),
                        reinterpret_cast<void*>(&zowp::openPostTypeManager),
                        reinterpret_cast<void*>(&zowp::openTaxonomyManager)};
    const auto offsets = entryOffsets();
    std::vector<bool> isEntry(table.size(), false);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        void* stored = nullptr;
        // Copied out bytewise, since a byte vector holds no pointer objects to read directly.
        std::memcpy(&stored, table.data() + offsets[i], sizeof stored);
        EXPECT_EQ(stored, expected[i]) << "entry at byte " << offsets[i];
        for (std::size_t b = 0; b < sizeof(void*); ++b) isEntry[offsets[i] + b] = true;
    }
    for (std::size_t b = 0; b < table.size(); ++b) {
        if (!isEntry[b]) {
            EXPECT_EQ(table[b], kFill) << "byte " << b << " changed";
        }
    }

    // A second call writes the same entries again.
    std::vector<unsigned char> again = table;
    ASSERT_EQ(FSetFunctionAddress(again.data(), 0, 1, static_cast<int>(again.size())), 0);
    // The copy already held the entries, so equality means the second call changed nothing.
    EXPECT_EQ(again, table);
}

}  // namespace
