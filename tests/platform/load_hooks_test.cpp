// The plug-in module's load hooks: opening the module joins its resources to the
// chain with one link, closing it leaves the chain.
#include <gtest/gtest.h>

#include "module_loader.h"
#include "platform/afxext.h"

#if defined(ZOWP_MODULE_FILE)
TEST(LoadHooks, OpeningTheModuleAddsOneLinkAndClosingItRemovesIt) {
    const int before = zoResourceChainLength();
    void* module = openModule(ZOWP_MODULE_FILE);
    ASSERT_NE(module, nullptr) << ZOWP_MODULE_FILE;
    EXPECT_EQ(zoResourceChainLength(), before + 1);
    closeModule(module);
    EXPECT_EQ(zoResourceChainLength(), before);
}
#endif
