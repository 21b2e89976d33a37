// The suite's entry: joins the test program's resources to the resource chain, as
// a module's load hook does, and runs the tests.
#include <gtest/gtest.h>

#include "platform/afxext.h"
#include "resource_module.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    static AFX_EXTENSION_MODULE resources = {false, nullptr, nullptr};
    if (!AfxInitExtensionModule(resources, zowpResourceModule())) {
        fprintf(stderr, "the test program's resources cannot be read\n");
        return 1;
    }
    new CDynLinkLibrary(resources);
    const int result = RUN_ALL_TESTS();
    AfxTermExtensionModule(resources);
    return result;
}
