// Running the zohost program from the tests, and the files it writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zohost_test {

struct Run {
    int status = -1;
    std::string out, err;
};

// Runs zohost with args (each quoted for the shell).
Run runZohost(const std::vector<std::string>& args);
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);
// A fresh, empty folder under the system's temporary folder, named after the test.
std::filesystem::path scratchFolder(const std::string& name);
// The 1-based line of the first line of file that contains needle, 0 when none.
int lineOf(const std::filesystem::path& file, const std::string& needle);
bool hasPhp();

}  // namespace zohost_test
