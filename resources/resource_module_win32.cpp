// In the 32-bit build the resources are linked into the module: its handle is the
// instance handle of the module that holds this function.
#include <windows.h>

#include "resource_module.h"

void* zowpResourceModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&zowpResourceModule), &module);
    return module;
}
