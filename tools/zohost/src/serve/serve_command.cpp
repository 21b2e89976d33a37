// zohost serve: builds the preview, serves it, and builds it again a moment after
// the site's files stop changing (a save often touches several files, or one file
// several times). The main thread watches and builds; stop signals are taken by
// the main thread alone (blocked everywhere, waited for between looks).
#include "serve/serve_command.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>

#include "output/scratch_folder.h"
#include "serve/serve_build.h"
#include "serve/serve_server.h"
#include "serve/serve_watcher.h"
#include "site/site_paths.h"

namespace zohost {

namespace fs = std::filesystem;

namespace {

// How long the site must stay still before a build starts.
constexpr auto kSettle = std::chrono::milliseconds(150);
constexpr auto kLook = std::chrono::milliseconds(100);

std::string clockTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

void report(const BuildResult& result, std::ostream& out) {
    out << "[" << clockTime() << "] ";
    if (!result.written) {
        out << "the site does not read: "
            << (result.file.empty() ? std::string() : result.file + (result.line > 0 ? ":" + std::to_string(result.line) : "") + ": ")
            << result.message << "\n";
    } else {
        out << "preview built: " << result.pages << " pages in " << result.took.count() << " ms"
            << (result.status == 3 ? " (some parts could not be shown)" : "") << "\n";
    }
    out.flush();
}

bool stopRequested(const sigset_t& stops) {
    const timespec now{0, 0};
    return sigtimedwait(&stops, nullptr, &now) > 0;
}

int serve(const std::vector<std::string>& positional, const std::string& modulePath, const CommandOptions& options,
          const std::string& bundledSite, std::ostream& out, std::ostream& err) {
    if (positional.size() > 1) {
        err << "zohost: too many arguments for serve\n";
        return 2;
    }
    std::error_code ec;
    const fs::path site = fs::weakly_canonical(fs::absolute(pathFromUtf8(positional.empty() ? bundledSite : positional[0])), ec);
    if (ec || !fs::is_directory(site, ec)) {
        err << "zohost: " << (positional.empty() ? bundledSite : positional[0]) << " is not a site folder\n";
        return 1;
    }
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "zohost: cannot find the zohost program to build with: " << ec.message() << "\n";
        return 1;
    }
    const ScratchFolder work("serve");  // the builds; removed on the way out

    // Blocked before any thread starts, so that every thread inherits the block.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);  // a browser that goes away mid-answer

    const PreviewBuild build(program, modulePath, site, work.path());
    int status = 0;
    {
        PreviewServer server(build.previewFolder());
        const int port = server.start(options.port);
        if (port < 0) {
            err << "zohost: cannot listen on 127.0.0.1:" << options.port << " (in use? --port 0 takes a free port)\n";
            status = 1;
        } else {
            SiteWatcher watcher(site);
            out << "serving " << pathToUtf8(site) << " at http://127.0.0.1:" << port << "/ (watching with "
                << (watcher.usesInotify() ? "inotify" : "polling") << "; Ctrl-C stops)" << std::endl;
            BuildResult result = build.run();
            server.publish(result);
            report(result, out);
            bool pending = false;
            auto lastChange = std::chrono::steady_clock::now();
            while (!stopRequested(stops)) {
                if (watcher.waitForChange(kLook)) {
                    pending = true;
                    lastChange = std::chrono::steady_clock::now();
                } else if (pending && std::chrono::steady_clock::now() - lastChange >= kSettle) {
                    pending = false;
                    result = build.run();
                    server.publish(result);
                    report(result, out);
                }
            }
            out << "[" << clockTime() << "] stopped" << std::endl;
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return status;
}

}  // namespace

int runServe(const std::vector<std::string>& positional, const std::string& modulePath, const CommandOptions& options,
             const std::string& bundledSite, std::ostream& out, std::ostream& err) {
    try {
        return serve(positional, modulePath, options, bundledSite, out, err);
    } catch (const std::exception& e) {
        err << "zohost: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace zohost
