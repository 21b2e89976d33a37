// The program's arguments as UTF-8 text, as the rest of the host reads every text.
#pragma once

#include <string>
#include <vector>

namespace zohost {

// The arguments after the program's name. In the Windows build they come from the
// wide command line (argv holds them in the ANSI code page, which loses characters).
std::vector<std::string> commandArguments(int argc, char** argv);

}  // namespace zohost
