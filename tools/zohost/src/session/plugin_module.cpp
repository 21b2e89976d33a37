// Loading the plug-in module with the operating system's loader.
#include "session/plugin_module.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace zohost {

namespace {

// Copies the slot's bytes into a function pointer, so an empty slot comes out as null and callers
// can test for it. The assertion guards the copy: both kinds of pointer must have the same size.
template <typename Fn>
Fn slotFunction(const HostFunctionTable& table, std::size_t slot) {
    Fn fn = nullptr;
    static_assert(sizeof(Fn) == sizeof(void*));
    std::memcpy(&fn, &table.slots[slot], sizeof fn);
    return fn;
}

std::string folderOfProgram() {
#if defined(_WIN32)
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer, n);
    const auto slash = path.find_last_of(L"\\/");
    path = slash == std::wstring::npos ? L"." : path.substr(0, slash);
    // Given -1 as the length, the call counts the terminating null as well: for "C:\app" len is 7,
    // the string gets 6 characters, and the second call writes the null over the string's own
    // terminator.
    const int len = WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(len > 0 ? len - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, out.data(), len, nullptr, nullptr);
    return out;
#else
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink adds no terminating null, so the length it returned sets the end of the string. On
    // failure the path is ".", which has no slash and is returned as it is.
    std::string path = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string(".");
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
#endif
}

}  // namespace

std::string PluginModule::programFolder() { return folderOfProgram(); }

std::string PluginModule::defaultPath() {
#if defined(_WIN32)
    return folderOfProgram() + "\\zowp.dll";
#else
    return folderOfProgram() + "/libzowp.so";
#endif
}

std::unique_ptr<PluginModule> PluginModule::load(const std::string& path, std::string& error) {
#if defined(_WIN32)
    const int len = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(len > 0 ? len : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), len);
    HMODULE handle = LoadLibraryW(wide.c_str());
    if (!handle) {
        error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    auto entry = reinterpret_cast<SetFunctionAddressFn>(reinterpret_cast<void*>(GetProcAddress(handle, "FSetFunctionAddress")));
    if (!entry) {
        // No PluginModule owns the handle yet, so it has to be released by hand on this path.
        FreeLibrary(handle);
        error = path + " does not export FSetFunctionAddress";
        return nullptr;
    }
    return std::unique_ptr<PluginModule>(new PluginModule(handle, entry));
#else
    // RTLD_NOW resolves the module's undefined functions here, so a missing one makes the load
    // fail with a message rather than stopping the program at a later call. RTLD_LOCAL keeps its
    // symbols from serving libraries loaded afterwards.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Reading dlerror also clears it, so the one answer is kept for both the test and the
        // message.
        const char* why = dlerror();
        error = "cannot load " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto entry = reinterpret_cast<SetFunctionAddressFn>(dlsym(handle, "FSetFunctionAddress"));
    if (!entry) {
        dlclose(handle);
        error = path + " does not export FSetFunctionAddress";
        return nullptr;
    }
    return std::unique_ptr<PluginModule>(new PluginModule(handle, entry));
#endif
}

// Functions taken from the table lie in this module's code, so none of them may be called after
// this.
PluginModule::~PluginModule() {
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(m_handle));
#else
    dlclose(m_handle);
#endif
}

int PluginModule::setFunctionAddress(HostFunctionTable& table) {
    // The last argument is the table's size in bytes, not its number of slots. The module writes
    // its functions into the slots, which the methods below then read.
    return m_entry(table.slots.data(), 0, 1, static_cast<int>(sizeof table.slots));
}

bool PluginModule::registerPartTemplates(const HostFunctionTable& table) const {
    auto fn = slotFunction<void (*)()>(table, HostFunctionTable::kRegisterPartTemplates);
    if (!fn) return false;
    fn();
    return true;
}

bool PluginModule::openPostTypeManager(const HostFunctionTable& table, CWnd* parent) const {
    auto fn = slotFunction<bool (*)(CWnd*)>(table, HostFunctionTable::kOpenPostTypeManager);
    // False can mean an empty slot or that the function itself answered false; the caller cannot
    // tell which.
    return fn && fn(parent);
}

bool PluginModule::openTaxonomyManager(const HostFunctionTable& table, CZoPostType* postType, CWnd* parent) const {
    auto fn = slotFunction<bool (*)(CZoPostType*, CWnd*)>(table, HostFunctionTable::kOpenTaxonomyManager);
    return fn && fn(postType, parent);
}

}  // namespace zohost
