// zohost serve [SITE] [--port N]: the site's preview over HTTP on 127.0.0.1, built
// again whenever a file of the site changes; open pages reload themselves.
// Only in builds that have the HTTP library (the native one); elsewhere the
// command answers that it is not available in this build.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "commands/commands.h"

namespace zohost {

// The command's lines of the program's usage text.
const char* serveUsage();
// --port N: false unless text is a port number (0 to 65535; 0: any free port).
bool parsePort(const std::string& text, int& port);
// positional: [SITE]; bundledSite stands in for SITE. Runs until SIGINT or SIGTERM;
// answers 0 then, 1 when the server cannot start.
int runServe(const std::vector<std::string>& positional, const std::string& modulePath,
             const CommandOptions& options, const std::string& bundledSite, std::ostream& out, std::ostream& err);

}  // namespace zohost
