// The manager entries of the function table answer true.
#include <gtest/gtest.h>

#include "plugin/src/function_table.h"

TEST(ManagerEntries, AnswerTrue) {
    EXPECT_TRUE(zowp::openPostTypeManager(nullptr));
    EXPECT_TRUE(zowp::openTaxonomyManager(nullptr, nullptr));
}
