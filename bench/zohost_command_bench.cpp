// zohost's preview and theme on generated sites of many pages and posts, each timed
// against its I/O floors (SiteIoFloor.h) in the same iteration, in rotating order,
// so that load from other programs meets all alike. zohost runs as a child process
// (what a user runs, start and exit included); the floors run in this process.
// Counters: floor_s and ratio against the site floor (the site's bytes through a
// staging folder), out_floor_s and out_ratio against the output floor (the site
// read, the command's own output files written through a staging folder).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>

#include "SiteIoFloor.h"
#include "ZohostSiteGenerator.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path workFolder() { return fs::temp_directory_path() / ("zohost-bench-" + std::to_string(getpid())); }

// The site of a shape, generated once per run.
const fs::path& siteFor(const ZohostSiteShape& shape) {
    static std::map<std::string, fs::path> sites;
    const std::string key = std::to_string(shape.pages) + "x" + std::to_string(shape.posts) +
                            (shape.wordpress ? "-wp" : "-static");
    fs::path& site = sites[key];
    if (site.empty()) {
        site = workFolder() / ("site-" + key);
        writeZohostSite(site, shape);
    }
    return site;
}

// The program timed: the build's zohost, or ZOHOST_BENCH_PROGRAM (another build's
// copy, to set two builds side by side on one machine state).
const char* zohostProgram() {
    const char* other = std::getenv("ZOHOST_BENCH_PROGRAM");
    return other && *other ? other : ZOHOST_EXE;
}

// Runs zohost with its output thrown away; returns its exit status (-1: not run).
int runZohost(const std::string& command, const fs::path& site, const fs::path& out) {
    const std::string siteText = site.string(), outText = out.string();
    const char* program = zohostProgram();
    const char* argv[] = {program, command.c_str(), siteText.c_str(), "--out", outText.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, program, &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

template <typename F>
double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Arguments: command (0 preview, 1 theme), WordPress flag, pages, posts.
void BM_ZohostVsFloor(benchmark::State& state) {
    const std::string command = state.range(0) == 0 ? "preview" : "theme";
    ZohostSiteShape shape;
    shape.wordpress = state.range(1) != 0;
    shape.pages = static_cast<int>(state.range(2));
    shape.posts = static_cast<int>(state.range(3));
    const fs::path& site = siteFor(shape);
    const fs::path zohostOut = workFolder() / "out-zohost", floorOut = workFolder() / "out-floor";
    // The site must go through the command cleanly: a failing run is no figure.
    if (const int status = runZohost(command, site, zohostOut); status != 0) {
        state.SkipWithError(("zohost " + command + " exited with " + std::to_string(status)).c_str());
        return;
    }
    const FolderFiles output = readFolderFiles(zohostOut);
    double zohostSeconds = 0, floorSeconds = 0, outputFloorSeconds = 0;
    int turn = 0;
    for (auto _ : state) {
        double z = 0, f = 0, o = 0;
        const auto zohost = [&] { z = secondsOf([&] { runZohost(command, site, zohostOut); }); };
        const auto siteFloor = [&] { f = secondsOf([&] { copySiteThroughStaging(site, floorOut); }); };
        const auto outputFloor = [&] { o = secondsOf([&] { writeOutputThroughStaging(site, output, floorOut); }); };
        switch (turn++ % 3) {
            case 0: zohost(), siteFloor(), outputFloor(); break;
            case 1: siteFloor(), outputFloor(), zohost(); break;
            default: outputFloor(), zohost(), siteFloor(); break;
        }
        zohostSeconds += z;
        floorSeconds += f;
        outputFloorSeconds += o;
        state.SetIterationTime(z);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_s"] = floorSeconds / n;
    state.counters["ratio"] = floorSeconds > 0 ? zohostSeconds / floorSeconds : 0;
    state.counters["out_floor_s"] = outputFloorSeconds / n;
    state.counters["out_ratio"] = outputFloorSeconds > 0 ? zohostSeconds / outputFloorSeconds : 0;
}

BENCHMARK(BM_ZohostVsFloor)
    ->ArgNames({"theme", "wp", "pages", "posts"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1000}, {1000, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Removes the generated sites and outputs when the run ends.
struct WorkFolderCleanup {
    ~WorkFolderCleanup() {
        std::error_code ec;
        fs::remove_all(workFolder(), ec);
    }
} g_cleanup;

}  // namespace

BENCHMARK_MAIN();
