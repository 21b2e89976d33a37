/*
 * Runs "zohost preview" as a child process, sends its output to two files in the work folder and
 * turns exit status and text into a BuildResult. After a written preview the pages are counted
 * from standard output; otherwise the error text is taken apart into file, line and message, which
 * buildErrorPage shows as HTML. Every run truncates the same two files and names the same preview
 * folder, so runs sharing a work folder must not overlap.
 */
#include "serve/serve_build.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/dom.h"
#include "site/site_paths.h"

// posix_spawn takes the environment as an argument, and POSIX leaves declaring this variable to
// the program.
extern char** environ;

namespace zohost {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string escaped(const std::string& text) { return dom::escapeText(CString::fromUtf8(text)).toUtf8(); }

// Runs args[0] with its output into the two files; answers its exit status, or -1
// with the reason in why.
int runProcess(const std::vector<std::string>& args, const fs::path& outFile, const fs::path& errFile,
               std::string& why) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // With /dev/null as its input the build cannot take keystrokes from the server's terminal.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The server blocks its stop signals to wait for them; the build takes them as
    // any program does (Ctrl-C reaches the whole group).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, stops;
    sigemptyset(&none);
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &stops);
    // Blocked and ignored signals are inherited across exec. The mask and the defaults set above
    // take effect only with these two flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    // The pointers borrow the strings of args, which outlive the spawn call; the null pointer
    // added below ends the list.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number, so strerror gets that and not errno.
    if (spawned != 0) {
        why = "cannot run " + args[0] + ": " + std::strerror(spawned);
        return -1;
    }
    int status = 0;
    // A signal handled during the wait interrupts waitpid with EINTR, while the child is still
    // there to be collected.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            why = std::string("lost the build process: ") + std::strerror(errno);
            return -1;
        }
    // An exit status is 0 to 255, so -1 stays free to mean that no status was obtained.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    why = "the build ended by signal " + std::to_string(WTERMSIG(status));
    return -1;
}

// The command's failure: "zohost: FILE[:LINE]: MESSAGE", FILE inside the site.
void readFailure(const fs::path& site, BuildResult& result) {
    std::istringstream lines(result.text);
    std::string first;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("zohost: ", 0) == 0) {
            first = line.substr(8);
            break;
        }
    result.message = first.empty() ? result.text : first;
    const std::string prefix = pathToUtf8(site) + "/";
    if (first.rfind(prefix, 0) != 0) return;
    // Searching from behind the prefix keeps a ": " in the site's own path from ending the file
    // name.
    const std::size_t colon = first.find(": ", prefix.size());
    if (colon == std::string::npos) return;
    std::string file = first.substr(prefix.size(), colon - prefix.size());
    const std::size_t lineMark = file.rfind(':');
    // Only digits after the last colon are a line number; a name such as "a:b.html" stays whole.
    if (lineMark != std::string::npos && lineMark + 1 < file.size() &&
        file.find_first_not_of("0123456789", lineMark + 1) == std::string::npos) {
        result.line = std::stoi(file.substr(lineMark + 1));
        file.resize(lineMark);
    }
    result.file = file;
    result.message = first.substr(colon + 2);
}

}  // namespace

PreviewBuild::PreviewBuild(fs::path program, std::string modulePath, fs::path site, fs::path work)
    : m_program(std::move(program)), m_module(std::move(modulePath)), m_site(std::move(site)), m_work(std::move(work)) {}

BuildResult PreviewBuild::run() const {
    const auto started = std::chrono::steady_clock::now();
    BuildResult result;
    std::string why;
    result.status = runProcess({m_program.string(), "preview", m_site.string(), "--out", previewFolder().string(),
                                "--module", m_module},
                               m_work / "build.out", m_work / "build.err", why);
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    result.text = fileText(m_work / "build.err");
    // The reason comes first, followed by whatever the build wrote before it ended.
    if (result.status < 0) result.text = why + (result.text.empty() ? "" : "\n" + result.text);
    result.written = result.status == 0 || result.status == 3;
    if (result.written) {
        std::istringstream lines(fileText(m_work / "build.out"));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("page ", 0) == 0) ++result.pages;
    } else {
        readFailure(m_site, result);
    }
    return result;
}

// The file, message and text are escaped because they can quote markup from the site. The File and
// Line rows are left out when unknown.
std::string buildErrorPage(const BuildResult& result) {
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>zohost serve: the site does not read</title>"
        "<style>body{font-family:sans-serif;margin:2em}dt{font-weight:bold}pre{background:#f4f4f4;padding:1em;"
        "white-space:pre-wrap}</style></head><body><h1>The site does not read</h1>"
        "<p>The preview comes back once the site reads again.</p><dl class=\"zohost-site-error\">";
    if (!result.file.empty()) page += "<dt>File</dt><dd class=\"file\">" + escaped(result.file) + "</dd>";
    if (result.line > 0) page += "<dt>Line</dt><dd class=\"line\">" + std::to_string(result.line) + "</dd>";
    page += "<dt>Message</dt><dd class=\"message\">" + escaped(result.message) + "</dd></dl>";
    page += "<pre>" + escaped(result.text) + "</pre></body></html>\n";
    return page;
}

}  // namespace zohost
