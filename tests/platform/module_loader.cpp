// Opening and closing a module by file name, for the load hooks' test. This file
// sees only the system headers, never the window layer's.
#include "module_loader.h"

#if defined(_WIN32)
#include <windows.h>

void* openModule(const char* fileName) {
    // The module lies beside the test program.
    const char* base = fileName;
    for (const char* p = fileName; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    return reinterpret_cast<void*>(LoadLibraryA(base));
}

void closeModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }
#else
#include <dlfcn.h>

void* openModule(const char* fileName) { return dlopen(fileName, RTLD_NOW | RTLD_LOCAL); }

void closeModule(void* module) { dlclose(module); }
#endif
