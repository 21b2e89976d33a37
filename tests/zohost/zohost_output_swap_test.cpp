// The output folder under interruption: a run killed at any instant leaves the
// complete old or the complete new tree, and the next run clears what killed runs
// left beside it. Messages about the folder name the folder given and the reason.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "zohost_runner.h"

#if !defined(_WIN32)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace fs = std::filesystem;
using zohost_test::readFile;
using zohost_test::runZohost;

namespace {

// What runs left beside out: names that start with out's name and a zohost tag.
std::vector<std::string> leftoversBeside(const fs::path& out) {
    std::vector<std::string> found;
    const std::string name = out.filename().string();
    for (const auto& entry : fs::directory_iterator(out.parent_path())) {
        const std::string n = entry.path().filename().string();
        if (n.rfind(name + ".zohost-", 0) == 0) found.push_back(n);
    }
    return found;
}

// A site of many pages, each a sizeable document, so that writing its theme takes
// a while; word tells the two versions apart in every file.
fs::path largeSite(const fs::path& folder, const std::string& word, int pages) {
    std::string list;
    const std::string text(20000, word[0]);
    for (int i = 0; i < pages; ++i) {
        const std::string n = std::to_string(i);
        list += std::string(i ? ",\n" : "") + "{ \"id\": \"p" + n + "\", \"html\": \"p" + n + ".html\", \"file\": \"p" + n +
                ".xhtml\", \"theme-file\": \"" + (i ? "p" + n : std::string("index")) + ".php\" }";
        zohost_test::writeFile(folder / ("p" + n + ".xhtml"),
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                               "<head><title>" + word + "</title></head><body><p>" + word + " " + text +
                                   "</p><span data-zo-part=\"wp-login-button\"></span></body></html>\n");
    }
    zohost_test::writeFile(folder / "site.json", "{ \"name\": \"" + word + "\", \"wordpress\": true, \"pages\": [\n" +
                                                     list + "\n] }\n");
    return folder;
}

// A dead run's leftovers are removed, a live run's are left alone.
TEST(ZohostOutputSwap, TheNextRunRemovesWhatDeadRunsLeft) {
    const fs::path scratch = zohost_test::scratchFolder("swap-leftovers");
    const fs::path site = largeSite(scratch / "site", "a", 2);
    const fs::path out = scratch / "out";
    const std::string dead = "4294967";  // above every process id this system hands out
    for (const char* tag : {".zohost-tmp-", ".zohost-old-"})
        zohost_test::writeFile(scratch / ("out" + std::string(tag) + dead) / ".zohost-output", "left by a killed run\n");
    zohost_test::writeFile(scratch / "out.zohost-tmp-x1" / "keep.txt", "not zohost's");
    const auto run = runZohost({"theme", site.string(), "--out", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(out / "index.php"));
    EXPECT_EQ(leftoversBeside(out), std::vector<std::string>{"out.zohost-tmp-x1"});
}

struct FolderCase {
    const char* name;
    const char* out;     // below the scratch folder, which holds a file "file"
    const char* reason;  // in the message, after the folder given
};

TEST(ZohostOutputSwap, AnOutputFolderThatCannotBeMadeIsNamedWithTheReason) {
    const fs::path scratch = zohost_test::scratchFolder("swap-reasons");
    const fs::path site = largeSite(scratch / "site", "a", 1);
    zohost_test::writeFile(scratch / "file", "a file");
    const FolderCase cases[] = {
        {"a file", "file", "is a file, not a folder"},
        {"below a file", "file/out", "a part of the path is a file, not a folder"},
    };
    for (const FolderCase& c : cases) {
        const std::string out = (scratch / c.out).string();
        const auto run = runZohost({"theme", site.string(), "--out", out});
        EXPECT_EQ(run.status, 1) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find(out), std::string::npos) << c.name << ": the folder given\n" << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err.find(".zohost-tmp-"), std::string::npos) << c.name << ": no temporary folder\n" << run.err;
        EXPECT_EQ(readFile(scratch / "file"), "a file") << c.name;
    }
}

// A page file that cannot be written (a page's folder would be another page's file)
// ends the run: the message names the file and the reason, the progress tells of the
// pages written before it and of no other, and neither the output nor a temporary
// folder is left.
TEST(ZohostOutputSwap, AFileThatCannotBeWrittenEndsTheRunAndIsNamed) {
    const fs::path scratch = zohost_test::scratchFolder("swap-write-fails");
    const fs::path site = scratch / "site";
    zohost_test::writeFile(site / "p.xhtml",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                           "<head><title>t</title></head><body><p>x</p></body></html>\n");
    std::string pages;
    const char* names[][2] = {{"a", "a.html"}, {"b", "a.html/b.html"}, {"c", "c.html"}, {"d", "d.html"}};
    for (const auto& [id, html] : names)
        pages += std::string(pages.empty() ? "" : ",\n") + "{ \"id\": \"" + id + "\", \"html\": \"" + html +
                 "\", \"file\": \"p.xhtml\", \"theme-file\": \"" + id + ".php\" }";
    zohost_test::writeFile(site / "site.json", "{ \"name\": \"f\", \"wordpress\": true, \"pages\": [\n" + pages + "\n] }\n");
    const fs::path out = scratch / "out";
    const auto run = runZohost({"preview", site.string(), "--out", out.string()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("the output folder " + out.string() +
                           " cannot be written (pages/a.html/b.html): a part of the path is a file, not a folder"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "page a (p.xhtml): 0 parts\n");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(leftoversBeside(out), std::vector<std::string>{});
}

#if !defined(_WIN32)
using Tree = std::map<std::string, std::string>;  // relative path -> content

Tree treeOf(const fs::path& folder) {
    Tree tree;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) tree[fs::relative(it->path(), folder).generic_string()] = readFile(it->path());
    return tree;
}

// Runs zohost without waiting; its output goes nowhere.
pid_t startZohost(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv{const_cast<char*>(ZOHOST_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execv(ZOHOST_EXE, argv.data());
    _exit(127);
}

// Killed at instants spread over a whole run (and a little jitter), by each of the
// signals a user or the system sends, a run leaves the complete old or new theme.
TEST(ZohostOutputSwap, AKilledRunLeavesTheCompleteOldOrNewTree) {
    const fs::path scratch = zohost_test::scratchFolder("swap-kill");
    const fs::path sites[] = {largeSite(scratch / "a", "a", 150), largeSite(scratch / "b", "b", 150)};
    const fs::path out = scratch / "out";
    Tree trees[2];
    std::chrono::steady_clock::duration longest{};
    for (int v : {0, 1}) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(runZohost({"theme", sites[v].string(), "--out", out.string()}).status, 0);
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
        trees[v] = treeOf(out);
    }
    ASSERT_NE(trees[0], trees[1]);

    std::mt19937 random(20261224);
    const int signals[] = {SIGINT, SIGTERM, SIGKILL};
    const int kills = 15;
    int oldTrees = 0, newTrees = 0;
    int current = 1;  // the version the output holds
    for (int i = 0; i < kills; ++i) {
        const int next = 1 - current;
        // Over the whole run and a little past its end, where some runs have finished.
        const auto at = longest * 1.2 * (i + std::uniform_real_distribution<double>(0.0, 1.0)(random)) / kills;
        const pid_t pid = startZohost({"theme", sites[next].string(), "--out", out.string()});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(at);
        kill(pid, signals[i % 3]);
        int status = 0;
        waitpid(pid, &status, 0);
        const Tree now = treeOf(out);
        ASSERT_TRUE(now == trees[0] || now == trees[1])
            << "kill " << i << " (signal " << signals[i % 3] << " after " << std::chrono::duration<double>(at).count()
            << " s): neither the old nor the new tree, " << now.size() << " files";
        (now == trees[next] ? newTrees : oldTrees) += 1;
        current = now == trees[0] ? 0 : 1;
    }
    std::cout << "[          ] killed runs: " << oldTrees << " left the old tree, " << newTrees << " the new one\n";

    const auto final = runZohost({"theme", sites[0].string(), "--out", out.string()});
    ASSERT_EQ(final.status, 0) << final.err;
    EXPECT_EQ(treeOf(out) == trees[0], true);
    EXPECT_EQ(leftoversBeside(out), std::vector<std::string>{}) << "the last run cleared every killed run's folders";
}
#endif

}  // namespace
