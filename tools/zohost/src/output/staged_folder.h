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
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace zohost {

class RunClaim;

class StagedFolder {
public:
    // Throws std::runtime_error when target exists and is not zohost's output, or
    // when the temporary folder cannot be made.
    StagedFolder(std::filesystem::path target, const std::string& what);
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;
    // Removes the temporary folder unless committed.
    ~StagedFolder();

    // relative uses "/" separators; folders are made as needed. Throw
    // std::runtime_error naming the target, the file and the reason.
    void writeFile(const std::string& relative, const std::string& content);
    void copyFile(const std::filesystem::path& from, const std::string& relative);
    std::filesystem::path pathOf(const std::string& relative) const;
    // Puts the staged files in the target's place.
    void commit();

private:
    [[noreturn]] void fail(const std::string& doing, const std::string& reason) const;
    void makeParentOf(const std::filesystem::path& path, const std::string& relative);
    void clearDeadRuns() const;

    std::filesystem::path m_target;
    std::string m_given;  // the target as the user wrote it, for messages
    std::filesystem::path m_staging;
    std::unique_ptr<RunClaim> m_claim;  // while this run writes into m_staging
    bool m_committed = false;
};

inline constexpr const char* kOutputMarker = ".zohost-output";

}  // namespace zohost
