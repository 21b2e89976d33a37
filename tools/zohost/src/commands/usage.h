// The usage texts of zohost: the whole program's and each command's. `zohost --help`,
// `zohost help COMMAND` and `zohost COMMAND --help` print them on standard output.
#pragma once

#include <string>

namespace zohost {

// Every command and what they share.
std::string programUsage();
// One command's usage; "" when there is no such command.
std::string commandUsage(const std::string& command);
bool isHelpOption(const std::string& argument);

}  // namespace zohost
