// The reader's name table, grown from empty past many rehashes.
#include <gtest/gtest.h>

#include <string>

#include "site/name_table.h"

namespace {

// Lookups run while the table is empty, between inserts and after the last one, so a name lost or
// invented by growth shows up. The strings passed in die at the end of each pass, so the second
// loop holds only if the table keeps its own text.
TEST(NameTable, FindsWhatWasAddedWithItsValueAndNothingElse) {
    zohost::NameTable table;
    const std::string empty;
    EXPECT_EQ(table.find("a"), nullptr);
    table.insert(empty, "the empty name");
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        const std::string name = "news/p" + std::to_string(i) + ".html";
        ASSERT_EQ(table.find(name), nullptr) << name;
        table.insert(name, std::to_string(i));
    }
    for (int i = 0; i < count; ++i) {
        const std::string name = "news/p" + std::to_string(i) + ".html";
        const std::string_view* value = table.find(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(*value, std::to_string(i)) << name;
        // Near misses: a name one character shorter, and the same name with a NUL added. The
        // second would be found if names were compared as C strings.
        EXPECT_EQ(table.find("news/p" + std::to_string(i) + ".htm"), nullptr) << name;
        EXPECT_EQ(table.find(name + '\0'), nullptr) << name;
    }
    ASSERT_NE(table.find(empty), nullptr);
    EXPECT_EQ(*table.find(empty), "the empty name");
}

TEST(NameTable, InsertKeepsTheFirstValueAndTellsItToLaterInserts) {
    zohost::NameTable table;
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        const std::string name = "p" + std::to_string(i) + ".jpg";
        ASSERT_EQ(table.insert(name, "P" + std::to_string(i) + ".jpg"), nullptr) << name;
    }
    for (int i = 0; i < count; ++i) {
        const std::string name = "p" + std::to_string(i) + ".jpg";
        const std::string_view* first = table.insert(name, "other");
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(*first, "P" + std::to_string(i) + ".jpg") << name;
        // No new name goes in between the two calls, so the pointers themselves can be compared.
        EXPECT_EQ(table.find(name), first) << name;
    }
    // A null result means the name was new, even when no value is given.
    EXPECT_EQ(table.insert("p0.jpeg"), nullptr);
    EXPECT_NE(table.find("p0.jpeg"), nullptr);
}

}  // namespace
