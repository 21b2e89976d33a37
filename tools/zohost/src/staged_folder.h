// StagedFolder: an output folder written in full or not at all. Files go into a
// temporary folder beside the target, which replaces the target on commit. A target
// that already exists is replaced only when zohost wrote it (it holds the marker
// file), so that a mistyped --out never wipes someone's folder.
#pragma once

#include <filesystem>
#include <string>

namespace zohost {

class StagedFolder {
public:
    // Throws std::runtime_error when target exists and is not zohost's output.
    StagedFolder(std::filesystem::path target, const std::string& what);
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;
    // Removes the temporary folder unless committed.
    ~StagedFolder();

    // relative uses "/" separators; folders are made as needed.
    void writeFile(const std::string& relative, const std::string& content);
    void copyFile(const std::filesystem::path& from, const std::string& relative);
    std::filesystem::path pathOf(const std::string& relative) const;
    // Moves the staged files into place.
    void commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_staging;
    bool m_committed = false;
};

inline constexpr const char* kOutputMarker = ".zohost-output";

}  // namespace zohost
