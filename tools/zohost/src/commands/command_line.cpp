/*
 * Gives the arguments without the program's name, on Windows converted from the wide command line
 * to UTF-8, and from argv elsewhere or when the wide line cannot be split.
 */
#include "commands/command_line.h"

#if defined(_WIN32)
#include <windows.h>
#include <shellapi.h>
#endif

namespace zohost {

std::vector<std::string> commandArguments(int argc, char** argv) {
#if defined(_WIN32)
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> args;
        for (int i = 1; i < count; ++i) {
            // The length -1 counts the terminator too: "é" gives n = 3, and arg gets 2 bytes.
            const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
            std::string arg(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), n, nullptr, nullptr);
            args.push_back(arg);
        }
        // The array and its strings are one block, freed by one call.
        LocalFree(wide);
        return args;
    }
#endif
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace zohost
