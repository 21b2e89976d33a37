// The commands of zohost on a site that has been read. Each answers the program's
// exit status: 0 done, 1 failed (nothing written), 3 written, but some part could
// not be shown (its error view stands in its place).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "site/site_model.h"

namespace zohost {

inline constexpr int kExitPartFailed = 3;

struct CommandOptions {
    std::string out;   // --out
    std::string page;  // parts: the page (id or HTML file name); "" for every page
    bool json = false; // parts: --json
    std::string part;  // properties: the part (part id or 1-based place on the page)
    std::vector<std::string> actions;  // properties: --do, the user's actions in order
    std::string zip;   // theme: --zip, the theme as a zip WordPress installs
    int port = 8080;   // serve: --port (0: any free port)
};

int runPreview(HostSite& site, const CommandOptions& options, std::ostream& out, std::ostream& err);
int runTheme(HostSite& site, const CommandOptions& options, std::ostream& out, std::ostream& err);
int runParts(HostSite& site, const CommandOptions& options, std::ostream& out, std::ostream& err);
int runProperties(HostSite& site, const CommandOptions& options, std::ostream& out, std::ostream& err);
// manage post-types [SITE] | manage taxonomies POSTTYPE [SITE]: starts the host and
// reads the site itself (the manager needs the plug-in's table), runs the manager
// and writes the changes back into the site's manifest. bundledSite stands in for SITE.
int runManage(const std::vector<std::string>& positional, const std::string& modulePath, const CommandOptions& options,
              const std::string& bundledSite, std::ostream& out, std::ostream& err);

}  // namespace zohost
