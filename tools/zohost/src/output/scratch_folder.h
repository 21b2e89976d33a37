// ScratchFolder: a fresh folder of the program's own under the system's temporary
// folder, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace zohost {

class ScratchFolder {
public:
    // what names the folder ("zohost-WHAT-..."); "" makes no folder (path() is empty).
    // Throws std::runtime_error when no folder can be made.
    explicit ScratchFolder(const std::string& what);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace zohost
