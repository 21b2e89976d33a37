/*
 * Runs zohost as a separate process and gives the tests its exit status and both output streams as
 * text. runZohost takes a new scratch folder, runProgram sends the streams into two files there,
 * and these are read back with their line ends made equal. runProgram exists twice: on Windows it
 * starts the process directly, elsewhere it goes through the shell, each with its own quoting. All
 * scratch folders lie under one folder for the test process, which is removed when the tests end.
 */
#include "zohost_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zohost_test {

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
unsigned long processId() { return GetCurrentProcessId(); }
#else
unsigned long processId() { return static_cast<unsigned long>(getpid()); }
#endif

// The process id keeps test programs that run at the same time out of each other's folders.
fs::path runFolder() { return fs::temp_directory_path() / ("zohost-test-" + std::to_string(processId())); }

// Removes this run's scratch folders when the tests end.
class ScratchCleanup : public ::testing::Environment {
public:
    // With the error code, a folder that cannot be removed does not throw and so fails no test.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(runFolder(), ec);
    }
};
// Registered while statics are initialised, before the tests run. GoogleTest owns the object and
// deletes it; the variable is there only for its initialiser.
[[maybe_unused]] ::testing::Environment* const g_cleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

#if defined(_WIN32)
std::wstring wide(const std::string& utf8) {
    // The first call measures, the second fills. The length is passed, so no terminator is counted
    // and an empty text gives an empty result.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// One argument as the C runtime's command-line reader takes it apart again.
std::wstring quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote: one backslash and a quote become three
        // backslashes and the quote, while a\b stays as it is.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// The program beside this test program: the build puts every program in one folder.
fs::path zohostProgram() {
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return fs::path(std::wstring(buffer, n)).parent_path() / fs::path(ZOHOST_EXE).filename();
}

// The handle must be inheritable, or the child could not write to it.
HANDLE inheritableFile(const fs::path& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

int runProgram(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    const fs::path program = zohostProgram();
    std::wstring command = quoted(program.wstring());
    for (const std::string& a : args) command += L" " + quoted(wide(a));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = inheritableFile(out);
    startup.hStdError = inheritableFile(err);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    const BOOL started = CreateProcessW(program.wstring().c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    // The child has its own copies of these handles; closing them here also covers a start that
    // failed.
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (!started) return -1;
    // The exit code is final only once the process has ended.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
#else
std::string quoted(const std::string& arg) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so each one closes the text, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

int runProgram(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    std::string command = quoted(ZOHOST_EXE);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int raw = std::system(command.c_str());
    // The raw value is a wait status, not an exit code; -1 means the command did not end by
    // exiting.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif
// The program's output with "\n" line ends: a Windows program's text output ends
// its lines with "\r\n".
std::string withLineFeeds(std::string text) {
    std::size_t at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos) text.erase(at, 1);
    return text;
}

}  // namespace

// Read as binary, so comparisons are byte for byte. A file that cannot be opened gives an empty
// text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file can be read at
    // once.
    std::ofstream(path, std::ios::binary) << text;
}

fs::path scratchFolder(const std::string& name) {
    const fs::path folder = runFolder() / name;
    // Clears what an earlier call with the same name left.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

Run runZohost(const std::vector<std::string>& args) {
    static int counter = 0;
    // Numbered folders run-1, run-2 and so on keep one run's streams apart from the next one's.
    const fs::path logs = scratchFolder("run-" + std::to_string(++counter));
    Run run;
    run.status = runProgram(args, logs / "out", logs / "err");
    run.out = withLineFeeds(readFile(logs / "out"));
    run.err = withLineFeeds(readFile(logs / "err"));
    return run;
}

int lineOf(const fs::path& file, const std::string& needle) {
    std::istringstream text(readFile(file));
    std::string line;
    for (int n = 1; std::getline(text, line); ++n)
        if (line.find(needle) != std::string::npos) return n;
    return 0;
}

#if defined(_WIN32)
bool hasPhp() { return false; }  // the PHP checks run in the native builds
#else
bool hasPhp() { return std::system("php -v >/dev/null 2>&1") == 0; }
#endif

}  // namespace zohost_test
