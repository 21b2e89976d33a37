// The module's load hooks in the 32-bit build: at process attach the module joins
// the host's resource chain as an extension module (its dialog templates, menu and
// strings are then found by ordinary lookups); at detach it leaves the chain.
#include <windows.h>

#include "platform/afxext.h"

namespace {
AFX_EXTENSION_MODULE g_module = {false, nullptr, nullptr};
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        if (!AfxInitExtensionModule(g_module, instance)) return FALSE;
        new CDynLinkLibrary(g_module);  // owned by the chain from here on
        return TRUE;
    case DLL_PROCESS_DETACH:
        // At process exit (reserved set) the chain goes with the process.
        if (reserved == nullptr) AfxTermExtensionModule(g_module);
        return TRUE;
    default:
        return TRUE;
    }
}
