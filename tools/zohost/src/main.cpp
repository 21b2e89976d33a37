// zohost: the reference host. Loads the plug-in and runs one command.
#include <cstdio>
#include <string>
#include <vector>

#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"
#include "host/ZoWordPressConverter.h"
#include "plugin_module.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: zohost templates [--module PATH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string command = args.empty() ? "templates" : args[0];
    std::string modulePath = zohost::PluginModule::defaultPath();
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--module") modulePath = args[i + 1];
    if (command != "templates") return usage();

    CZoEngineer* engineer = CZoEngineer::createInstance();
    CZoWordPressConverter::setThemeFolder(CString::fromUtf8(ZOWP_THEME_DIR));
    std::string error;
    int status = 0;
    {
        auto module = zohost::PluginModule::load(modulePath, error);
        if (!module) {
            std::fprintf(stderr, "zohost: %s\n", error.c_str());
            return 1;
        }
        zohost::HostFunctionTable table;
        const int result = module->setFunctionAddress(table);
        if (result != 0) {
            std::fprintf(stderr, "zohost: FSetFunctionAddress answered %d\n", result);
            return 1;
        }
        module->registerPartTemplates(table);
        std::printf("plug-in %s registered %d part templates:\n", modulePath.c_str(), engineer->getPartTemplateCount());
        for (const char16_t* name : {u"wp-post-list", u"entry-content", u"wp-widget-area", u"wp-login-button"}) {
            CZoPartTemplate* t = engineer->getPartTemplate(name);
            std::printf("  %s%s\n", CString(name).toUtf8().c_str(), t ? "" : " (missing)");
            if (!t) status = 1;
        }
        // Templates are the module's code: drop them before the module goes.
        CZoEngineer::destroyInstance();
    }
    return status;
}
