#include "zohost_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace zohost_test {

namespace fs = std::filesystem;

namespace {

fs::path runFolder() { return fs::temp_directory_path() / ("zohost-test-" + std::to_string(getpid())); }

// Removes this run's scratch folders when the tests end.
class ScratchCleanup : public ::testing::Environment {
public:
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(runFolder(), ec);
    }
};
[[maybe_unused]] ::testing::Environment* const g_cleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

std::string quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

fs::path scratchFolder(const std::string& name) {
    const fs::path folder = runFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

Run runZohost(const std::vector<std::string>& args) {
    static int counter = 0;
    const fs::path logs = scratchFolder("run-" + std::to_string(++counter));
    std::string command = quoted(ZOHOST_EXE);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " >" + quoted((logs / "out").string()) + " 2>" + quoted((logs / "err").string());
    Run run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(logs / "out");
    run.err = readFile(logs / "err");
    return run;
}

int lineOf(const fs::path& file, const std::string& needle) {
    std::istringstream text(readFile(file));
    std::string line;
    for (int n = 1; std::getline(text, line); ++n)
        if (line.find(needle) != std::string::npos) return n;
    return 0;
}

bool hasPhp() { return std::system("php -v >/dev/null 2>&1") == 0; }

}  // namespace zohost_test
