// StagedFolder: an output folder written in full or not at all. Files go into a
// temporary folder beside the target ("OUT.zohost-tmp-PID"), which takes the
// target's place on commit (folder_swap.h): at every instant the target is the
// complete old or the complete new tree. A target that already exists is replaced
// only when zohost wrote it (it holds the marker file), so that a mistyped --out
// never wipes someone's folder.
//
// What killed runs leave beside the target (their temporary folder, or the old
// tree at "OUT.zohost-old-PID" where the system has no exchange) is cleared by the
// next run on the same target: a dead run's old tree is put back when the target
// is missing, everything else of dead runs is removed. Messages name the folder
// the user gave and the system's reason.
//
// Files are written by a thread of the folder's own (file_write_queue.h) while the
// command goes on; a file that could not be written is told by a later write or
// by commit. The tree the commit replaces is removed by another thread, which the
// process waits for before it exits (or waitForReplacedTrees()), so that the
// command's own teardown runs meanwhile.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <system_error>

#include "output/file_write_queue.h"

namespace zohost {

class RunClaim;

class StagedFolder {
public:
    // Throws std::runtime_error when target exists and is not zohost's output, or
    // when the temporary folder cannot be made. messages receives say()'s texts.
    StagedFolder(std::filesystem::path target, const std::string& what, std::ostream* messages = nullptr);
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;
    // Writes what was given (and says what was to be said), then removes the
    // temporary folder unless committed.
    ~StagedFolder();

    // relative uses "/" separators; folders are made as needed. Throw
    // std::runtime_error naming the target, the file and the reason (of this file
    // or of one given before that could not be written).
    void writeFile(const std::string& relative, std::string content);
    void copyFile(const std::filesystem::path& from, const std::string& relative);
    std::filesystem::path pathOf(const std::string& relative) const;
    // A message about the files given so far, written once they are: a run that
    // fails tells only of the files it wrote. Nothing else may write to the
    // messages' stream until commit() returns.
    void say(std::string text);
    // Puts the staged files in the target's place, once every one is written.
    void commit();

private:
    [[noreturn]] void fail(const std::string& doing, const std::string& reason) const;
    void throwIfFailed(const std::optional<FileWriteQueue::Failure>& failure) const;
    void clearDeadRuns() const;

    std::filesystem::path m_target;
    std::string m_given;  // the target as the user wrote it, for messages
    std::filesystem::path m_staging;
    std::unique_ptr<RunClaim> m_claim;  // while this run writes into m_staging
    bool m_committed = false;
    FileWriteQueue m_files;
};

// Waits until the trees that commits replaced are removed.
void waitForReplacedTrees();

inline constexpr const char* kOutputMarker = ".zohost-output";

}  // namespace zohost
