// The build without the HTTP library (the 32-bit Windows one): the command is known
// and says why it cannot run.
#include "serve/serve_command.h"

namespace zohost {

int runServe(const std::vector<std::string>&, const std::string&, const CommandOptions&, const std::string&,
             std::ostream&, std::ostream& err) {
    err << "zohost: serve is not available in this build (it needs cpp-httplib; the native build has it)\n";
    return 1;
}

}  // namespace zohost
