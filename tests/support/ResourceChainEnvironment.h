// Test support: joins the library's resources (dialog templates, menus, strings) to
// the resource chain for the whole test program, as the module's load hook does.
// A test program that opens dialogs registers it once, in one of its sources:
//
//   ZOWP_JOIN_RESOURCE_CHAIN();
#pragma once

#include <gtest/gtest.h>

#include "platform/afxext.h"
#include "resources/resource_module.h"

class ResourceChainEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(AfxInitExtensionModule(m_module, zowpResourceModule())) << "the resources cannot be read";
        new CDynLinkLibrary(m_module);  // owned by the chain
    }
    void TearDown() override { AfxTermExtensionModule(m_module); }

private:
    AFX_EXTENSION_MODULE m_module = {false, nullptr, nullptr};
};

#define ZOWP_JOIN_RESOURCE_CHAIN()                                                        \
    [[maybe_unused]] static ::testing::Environment* const zowpResourceChainEnvironment = \
        ::testing::AddGlobalTestEnvironment(new ResourceChainEnvironment)
