// PluginModule: the plug-in loaded at run time, as the real host loads it: the
// module is opened, FSetFunctionAddress is looked up by name and handed a function
// table, and the host then calls the entries the plug-in wrote into the table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CWnd;
class CZoPostType;

namespace zohost {

// The host's function table: pointer-sized slots, of which the plug-in writes three.
struct HostFunctionTable {
    static constexpr std::size_t kRegisterPartTemplates = 18;
    static constexpr std::size_t kOpenPostTypeManager = 52;
    static constexpr std::size_t kOpenTaxonomyManager = 54;
    std::array<void*, 64> slots{};
};

class PluginModule {
public:
    // Opens the module; null with a message in error when it cannot be loaded or
    // lacks the export.
    static std::unique_ptr<PluginModule> load(const std::string& path, std::string& error);
    // The module beside the running program (zowp.dll or libzowp.so).
    static std::string defaultPath();
    // The folder of the running program (UTF-8).
    static std::string programFolder();

    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;
    ~PluginModule();

    // Calls FSetFunctionAddress(table, 0, 1, sizeof table) and answers its result.
    int setFunctionAddress(HostFunctionTable& table);
    // The table's entries, once written; false when the entry is missing.
    bool registerPartTemplates(const HostFunctionTable& table) const;
    bool openPostTypeManager(const HostFunctionTable& table, CWnd* parent) const;
    bool openTaxonomyManager(const HostFunctionTable& table, CZoPostType* postType, CWnd* parent) const;

private:
    using SetFunctionAddressFn = int (*)(void*, std::uint32_t, int, int);
    PluginModule(void* handle, SetFunctionAddressFn entry) : m_handle(handle), m_entry(entry) {}

    void* m_handle;
    SetFunctionAddressFn m_entry;
};

}  // namespace zohost
