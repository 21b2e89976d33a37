// HostSession: the host's start and stop around one command. Start: the engineer,
// the product and theme folders, the plug-in module with its function table and
// its templates. Stop, in reverse: the templates (the module's code) go with the
// engineer before the module is unloaded.
#pragma once

#include <memory>
#include <string>

#include "session/plugin_module.h"

namespace zohost {

class HostSession {
public:
    // Null with a message in error when the module cannot be loaded or refuses the table.
    static std::unique_ptr<HostSession> start(const std::string& modulePath, std::string& error);
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;
    ~HostSession();

    // The folder of the theme template files: ZOWP_THEME_DIR when it exists, else
    // "theme" beside the program.
    static std::string themeFolder();

    // The plug-in and the table it wrote, for the commands that call its entries.
    const PluginModule& module() const { return *m_module; }
    const HostFunctionTable& table() const { return m_table; }

private:
    HostSession() = default;

    std::unique_ptr<PluginModule> m_module;
    HostFunctionTable m_table;
};

}  // namespace zohost
