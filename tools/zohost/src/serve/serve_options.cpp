/*
 * Checks the port number typed for the serve command and supplies its help text.
 */
#include "serve/serve_command.h"

#include <cstdlib>

namespace zohost {

bool parsePort(const std::string& text, int& port) {
    // Five digits at most keep strtol within a 32-bit long: "99999" still converts, then fails the
    // range check below. A refused text leaves port untouched.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

const char* serveUsage() {
    return "  serve [SITE] [--port N]        the preview on http://127.0.0.1:N/ (default 8080; 0: any free\n"
           "                                 port), built again when the site changes; open pages reload.\n"
           "                                 Ctrl-C stops it. Not in the 32-bit Windows build.\n";
}

}  // namespace zohost
