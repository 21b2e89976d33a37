// The module's load hooks natively: the same as the 32-bit build's DllMain, run when
// the module is opened and closed. The module's resources are its embedded .res
// file. A module that cannot join the chain stays out of it and records why, since
// a native module cannot refuse its own loading.
#include "platform/afxext.h"
#include "resources/resource_module.h"

namespace {

AFX_EXTENSION_MODULE g_module = {false, nullptr, nullptr};

__attribute__((constructor)) void onModuleLoad() {
    if (!AfxInitExtensionModule(g_module, zowpResourceModule())) return;
    new CDynLinkLibrary(g_module);  // owned by the chain from here on
}

__attribute__((destructor)) void onModuleUnload() { AfxTermExtensionModule(g_module); }

}  // namespace
