// Replays fuzz inputs of the theme-code target and writes, per input and part,
// <name>.<part>.php (the code) and <name>.<part>.literals (the texts that must read
// back as single-quoted literals, one per line, as hexadecimal UTF-8).
// Usage: theme_code_replay OUTPUT_DIR INPUT...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ThemeCodeCase.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR INPUT...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::filesystem::create_directories(outDir);
    for (int i = 2; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::string stem = std::filesystem::path(argv[i]).filename().string();
        for (const ThemeCodeOutput& output :
             themecase::generate(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
            if (output.code.IsEmpty()) continue;
            const std::filesystem::path base = outDir / (stem + "." + output.part);
            std::ofstream(base.string() + ".php", std::ios::binary) << output.code.toUtf8();
            std::ofstream literals(base.string() + ".literals", std::ios::binary);
            for (const CString& literal : output.literals) {
                static const char digits[] = "0123456789abcdef";
                for (unsigned char c : literal.toUtf8()) literals << digits[c >> 4] << digits[c & 15];
                literals << '\n';
            }
        }
    }
    return 0;
}
