// zohost's preview and theme on generated sites of many pages and posts, each timed
// against its I/O floors (SiteIoFloor.h) in the same iteration, in rotating order,
// so that load from other programs meets all alike. zohost runs as a child process
// (what a user runs, start and exit included); the floors run in this process.
// Counters: floor_s and ratio against the site floor (the site's bytes through a
// staging folder), out_floor_s and out_ratio against the output floor (the site
// read, the command's own output files written through a staging folder); with
// ZOHOST_BENCH_BEFORE, before_s and before_out_ratio for that build's zohost.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <vector>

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

// Runs program's command with its output thrown away; returns its exit status (-1:
// not run).
int runProgram(const char* program, const std::string& command, const fs::path& site, const fs::path& out) {
    const std::string siteText = site.string(), outText = out.string();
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

// Another build's zohost timed in the same iterations (ZOHOST_BENCH_BEFORE), so
// that a change is measured before and after on one machine state; null when unset.
const char* beforeProgram() {
    const char* before = std::getenv("ZOHOST_BENCH_BEFORE");
    return before && *before ? before : nullptr;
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
    // Each side replaces its own output of the run before, as a command run again
    // on the same --out does: the output floor's old tree is an output's, not a
    // copy of the site.
    const fs::path zohostOut = workFolder() / "out-zohost", floorOut = workFolder() / "out-floor",
                   outputFloorOut = workFolder() / "out-output-floor";
    const fs::path beforeOut = workFolder() / "out-before";
    const char* before = beforeProgram();
    // The site must go through the command cleanly: a failing run is no figure.
    for (const char* program : {zohostProgram(), before}) {
        if (!program) continue;
        if (const int status = runProgram(program, command, site, program == before ? beforeOut : zohostOut);
            status != 0) {
            const std::string why = std::string(program) + " " + command + " exited with " + std::to_string(status);
            state.SkipWithError(why.c_str());
            return;
        }
    }
    const FolderFiles output = readFolderFiles(zohostOut);
    copySiteThroughStaging(site, floorOut);
    writeOutputThroughStaging(site, output, outputFloorOut);
    // What is timed, in rotating order: the program, its floors, the build before.
    double seconds[4] = {};
    std::vector<std::function<void()>> sides = {
        [&] { runProgram(zohostProgram(), command, site, zohostOut); },
        [&] { copySiteThroughStaging(site, floorOut); },
        [&] { writeOutputThroughStaging(site, output, outputFloorOut); },
    };
    if (before) sides.push_back([&] { runProgram(before, command, site, beforeOut); });
    int turn = 0;
    for (auto _ : state) {
        double zohost = 0;
        for (std::size_t k = 0; k < sides.size(); ++k) {
            const std::size_t side = (k + static_cast<std::size_t>(turn)) % sides.size();
            const double s = secondsOf(sides[side]);
            seconds[side] += s;
            if (side == 0) zohost = s;
        }
        ++turn;
        state.SetIterationTime(zohost);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_s"] = seconds[1] / n;
    state.counters["ratio"] = seconds[1] > 0 ? seconds[0] / seconds[1] : 0;
    state.counters["out_floor_s"] = seconds[2] / n;
    state.counters["out_ratio"] = seconds[2] > 0 ? seconds[0] / seconds[2] : 0;
    if (before) {
        state.counters["before_s"] = seconds[3] / n;
        state.counters["before_out_ratio"] = seconds[2] > 0 ? seconds[3] / seconds[2] : 0;
    }
}

BENCHMARK(BM_ZohostVsFloor)
    ->ArgNames({"theme", "wp", "pages", "posts"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1000}, {1000, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(beforeProgram() ? 4 : 3);  // each side first once

// Removes the generated sites and outputs when the run ends.
struct WorkFolderCleanup {
    ~WorkFolderCleanup() {
        std::error_code ec;
        fs::remove_all(workFolder(), ec);
    }
} g_cleanup;

}  // namespace

BENCHMARK_MAIN();
