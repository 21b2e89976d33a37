// Staging beside the target keeps the final exchange on one file system.
#include "output/staged_folder.h"

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "output/file_errors.h"
#include "output/folder_swap.h"
#include "site/site_paths.h"

namespace zohost {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingTag = ".zohost-tmp-";
constexpr const char* kOldTag = ".zohost-old-";

// An empty folder counts as zohost's too, as replacing it loses nothing; one with content needs
// the marker.
bool isZohostFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && (fs::is_empty(folder, ec) || fs::exists(folder / kOutputMarker, ec));
}

// Appends to the last name without a separator, so the result is a sibling: "out" with kStagingTag
// and pid 42 gives "out.zohost-tmp-42".
fs::path tagged(const fs::path& target, const char* tag, unsigned long pid) {
    fs::path path = target;
    path += tag + std::to_string(pid);
    return path;
}

// The run id of name when name is prefix followed by digits alone; 0 otherwise.
unsigned long runIdOf(const std::string& name, const std::string& prefix) {
    // With the prefix "out.zohost-tmp-", "out.zohost-tmp-42" gives 42, while "out.zohost-tmp-42b"
    // and the bare prefix give 0.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    unsigned long id = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || id > 0xFFFFFFFFul) return 0;
        id = id * 10 + static_cast<unsigned long>(name[i] - '0');
    }
    return id;
}

// Removes a tree zohost wrote, its marker last: a run killed meanwhile leaves a
// folder the next run still knows as zohost's.
void removeOutputTree(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != kOutputMarker) fs::remove_all(it->path(), ec);
    // Takes the marker and the folder itself. A missing folder is no error, so callers may clear a
    // path without checking it first.
    fs::remove_all(folder, ec);
}

// Trees replaced by commits, removed while the process goes on.
class ReplacedTrees {
public:
    // A std::thread destroyed while still joinable ends the process, so the threads are joined
    // first.
    ~ReplacedTrees() { wait(); }

    void remove(fs::path folder) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_threads.emplace_back([folder = std::move(folder)] { removeOutputTree(folder); });
    }

    void wait() {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Taken out under the lock but joined without it, so remove() isn't held up by a long
            // deletion. A tree handed over after the swap is left to the next wait().
            threads.swap(m_threads);
        }
        for (std::thread& t : threads) t.join();
    }

private:
    std::mutex m_mutex;
    std::vector<std::thread> m_threads;
};

ReplacedTrees& replacedTrees() {
    // Destroyed at normal process exit, which is where the last wait() happens.
    static ReplacedTrees trees;
    return trees;
}

}  // namespace

void waitForReplacedTrees() { replacedTrees().wait(); }

StagedFolder::StagedFolder(fs::path target, const std::string& what, std::ostream* messages)
    : m_target(std::move(target)), m_files(messages) {
    m_given = pathToUtf8(m_target);
    m_target = m_target.lexically_normal();  // "out/", "out/sub/.." name "out"
    // Normalizing "out/" keeps the trailing separator and so an empty file name; the parent path
    // is then "out", to which the tags can be appended.
    if (m_target.filename().empty()) m_target = m_target.parent_path();
    // Runs before the checks below, since it may put an old tree back at m_target.
    clearDeadRuns();
    std::error_code ec;
    if (fs::exists(m_target, ec) && !fs::is_directory(m_target, ec))
        throw std::runtime_error(m_given + " is a file, not a folder; choose another --out");
    if (fs::exists(m_target, ec) && !isZohostFolder(m_target))
        throw std::runtime_error(m_given + " exists and was not written by zohost; choose another --out");
    m_staging = tagged(m_target, kStagingTag, currentProcessId());
    // clearDeadRuns() skips this process's own id, so a leftover from an earlier run with the same
    // id is cleared here.
    removeOutputTree(m_staging);
    fs::create_directories(m_staging, ec);
    if (ec) fail("cannot be made", reasonOf(ec));
    m_claim = std::make_unique<RunClaim>(m_staging);
    // Queued before any other file, so that a run killed later leaves a folder isZohostFolder()
    // recognizes.
    writeFile(kOutputMarker, "Written by zohost " + what + "; the next run replaces this folder.\n");
}

StagedFolder::~StagedFolder() {
    // A command that stopped on an error of its own has said what it wrote so far.
    m_files.finish();
    m_files.abandon();
    // Members are destroyed after this body, so m_claim is still held while the tree is removed.
    if (!m_committed) removeOutputTree(m_staging);
}

void StagedFolder::fail(const std::string& doing, const std::string& reason) const {
    throw std::runtime_error("the output folder " + m_given + " " + doing + ": " + reason);
}

void StagedFolder::clearDeadRuns() const {
    // A bare "out" has no parent path; its siblings are in the current folder.
    const fs::path parent = m_target.parent_path().empty() ? fs::path(".") : m_target.parent_path();
    const std::string name = pathToUtf8(m_target.filename());
    std::error_code ec;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = pathToUtf8(it->path().filename());
        const unsigned long staging = runIdOf(entry, name + kStagingTag);
        const unsigned long old = runIdOf(entry, name + kOldTag);
        // The two tags differ, so at most one of staging and old is nonzero.
        const unsigned long run = staging ? staging : old;
        if (!run || run == currentProcessId() || !isZohostFolder(it->path())) continue;
        if (staging ? runHoldsFolder(run, it->path()) : processIsAlive(run)) continue;
        // Kept apart from ec, which the loop condition tests: a failure here must not end the
        // scan.
        std::error_code ignored;
        // A run killed between its two renames: the old tree is complete, the new one may not be.
        if (old && !fs::exists(m_target, ignored) && fs::exists(it->path() / kOutputMarker, ignored)) {
            fs::rename(it->path(), m_target, ignored);
            if (!ignored) continue;
        }
        removeOutputTree(it->path());
    }
}

fs::path StagedFolder::pathOf(const std::string& relative) const { return m_staging / pathFromUtf8(relative); }

void StagedFolder::throwIfFailed(const std::optional<FileWriteQueue::Failure>& failure) const {
    if (failure) fail("cannot be written (" + failure->relative + ")", failure->reason);
}

void StagedFolder::writeFile(const std::string& relative, std::string content) {
    throwIfFailed(m_files.failure());
    m_files.write(pathOf(relative), relative, std::move(content));
}

void StagedFolder::say(std::string text) { m_files.say(std::move(text)); }

void StagedFolder::copyFile(const fs::path& from, const std::string& relative) {
    throwIfFailed(m_files.failure());
    m_files.copy(from, pathOf(relative), relative);
}

void StagedFolder::commit() {
    // Comes before the target is touched: if a file failed, the old tree stays and the destructor
    // drops the staging folder.
    throwIfFailed(m_files.finish());
    std::error_code ec;
    const fs::path parent = m_target.parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const fs::path oldPlace = tagged(m_target, kOldTag, currentProcessId());
    // A leftover at this path, from an earlier run with the same process id, would be in the way
    // of the old tree.
    removeOutputTree(oldPlace);
    fs::path old;
    try {
        old = replaceFolder(m_staging, m_target, oldPlace);
    } catch (const fs::filesystem_error& e) {
        fail("cannot be replaced", reasonOf(e.code()));
    }
    // Set only once the exchange has succeeded, and before the old tree is handed over, so trouble
    // starting that thread doesn't undo the commit.
    m_committed = true;
    if (!old.empty()) replacedTrees().remove(std::move(old));
}

}  // namespace zohost
