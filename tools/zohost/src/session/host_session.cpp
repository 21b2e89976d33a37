// Start and stop of the host.
#include "session/host_session.h"

#include <filesystem>

#include "host/KavCommon.h"
#include "host/ZoEngineer.h"
#include "host/ZoWordPressConverter.h"
#include "platform/wnd.h"
#include "site/site_paths.h"

namespace zohost {

namespace fs = std::filesystem;

std::string HostSession::themeFolder() {
    std::error_code ec;
    // The overload with an error code answers false for a path it cannot examine, where the other
    // would throw, so such a path also leads to the folder beside the program.
    if (fs::is_directory(pathFromUtf8(ZOWP_THEME_DIR), ec)) return ZOWP_THEME_DIR;
    return pathToUtf8(pathFromUtf8(PluginModule::programFolder()) / "theme");
}

std::unique_ptr<HostSession> HostSession::start(const std::string& modulePath, std::string& error) {
    std::unique_ptr<HostSession> session(new HostSession);
    // The caption of every message box of the process, the plug-in's included.
    AfxSetAppName(u"zohost");
    // From here on, an early return destroys session, and its destructor removes this engineer
    // again.
    CZoEngineer::createInstance();
    const fs::path theme = pathFromUtf8(themeFolder());
    CZoWordPressConverter::setThemeFolder(CString::fromUtf8(pathToUtf8(theme)));
    // The product data folder is the one that holds "theme".
    CKavCommon::setProductFolder(CKavCommon::FOLDER_PRODUCT_DATA, CString::fromUtf8(pathToUtf8(theme.parent_path())));
    session->m_module = PluginModule::load(modulePath, error);
    if (!session->m_module) return nullptr;
    const int result = session->m_module->setFunctionAddress(session->m_table);
    if (result != 0) {
        error = "FSetFunctionAddress of " + modulePath + " answered " + std::to_string(result);
        return nullptr;
    }
    // Needs the table that setFunctionAddress has just filled, as the function called is taken
    // from one of its slots.
    if (!session->m_module->registerPartTemplates(session->m_table)) {
        error = modulePath + " wrote no registerPartTemplates entry";
        return nullptr;
    }
    return session;
}

// A destructor's body runs before the members are destroyed, so m_module still keeps the plug-in
// loaded during this call.
HostSession::~HostSession() { CZoEngineer::destroyInstance(); }

}  // namespace zohost
