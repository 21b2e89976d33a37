// Staging beside the target keeps the final rename on one file system.
#include "staged_folder.h"

#include <fstream>
#include <stdexcept>

#include "site_paths.h"

#if defined(_WIN32)
#include <process.h>
#define ZOHOST_PID _getpid()
#else
#include <unistd.h>
#define ZOHOST_PID getpid()
#endif

namespace zohost {

namespace fs = std::filesystem;

namespace {

// Accepts a missing path, an empty folder or a folder holding the marker; a plain file is refused.
bool isReplaceable(const fs::path& target) {
    std::error_code ec;
    if (!fs::exists(target, ec)) return true;
    if (!fs::is_directory(target, ec)) return false;
    return fs::is_empty(target, ec) || fs::exists(target / kOutputMarker, ec);
}

}  // namespace

StagedFolder::StagedFolder(fs::path target, const std::string& what) : m_target(std::move(target)) {
    // "out/" has an empty filename; without this step the suffix below would give
    // "out/.zohost-tmp-12", inside the target instead of beside it.
    if (m_target.filename().empty()) m_target = m_target.parent_path();
    if (!isReplaceable(m_target))
        throw std::runtime_error(pathToUtf8(m_target) + " exists and was not written by zohost; choose another --out");
    m_staging = m_target;
    m_staging += ".zohost-tmp-" + std::to_string(ZOHOST_PID);
    std::error_code ec;
    fs::remove_all(m_staging, ec);
    fs::create_directories(m_staging);
    // The marker is staged like any other file, so it arrives with the commit and lets
    // isReplaceable accept the folder on the next run.
    writeFile(kOutputMarker, "Written by zohost " + what + "; the next run replaces this folder.\n");
}

StagedFolder::~StagedFolder() {
    std::error_code ec;
    if (!m_committed) fs::remove_all(m_staging, ec);
}

fs::path StagedFolder::pathOf(const std::string& relative) const { return m_staging / pathFromUtf8(relative); }

void StagedFolder::writeFile(const std::string& relative, const std::string& content) {
    const fs::path path = pathOf(relative);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + pathToUtf8(path));
}

void StagedFolder::copyFile(const fs::path& from, const std::string& relative) {
    const fs::path path = pathOf(relative);
    fs::create_directories(path.parent_path());
    fs::copy_file(from, path, fs::copy_options::overwrite_existing);
}

void StagedFolder::commit() {
    fs::path old = m_target;
    old += ".zohost-old-" + std::to_string(ZOHOST_PID);
    std::error_code ec;
    const bool existed = fs::exists(m_target, ec);
    // A rename cannot replace a folder that has content, so the old one steps aside first and
    // stays whole until the new one is in place.
    if (existed) fs::rename(m_target, old);
    try {
        fs::create_directories(m_target.parent_path().empty() ? fs::path(".") : m_target.parent_path());
        fs::rename(m_staging, m_target);
    } catch (...) {
        // The error_code form does not throw on a filesystem error, so the caller gets the
        // exception that stopped the commit.
        if (existed) fs::rename(old, m_target, ec);
        throw;
    }
    m_committed = true;
    // The new folder is already in place, so failing to delete the old one does not fail the
    // commit.
    if (existed) fs::remove_all(old, ec);
}

}  // namespace zohost
