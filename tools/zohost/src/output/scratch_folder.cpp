/*
 * Claims a private folder under a random name in the system's temporary folder and deletes it with
 * its owner.
 */
#include "output/scratch_folder.h"

#include <random>
#include <stdexcept>

#include "site/site_paths.h"

namespace zohost {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& what) {
    if (what.empty()) return;
    const fs::path parent = fs::temp_directory_path();
    std::random_device random;
    // A parent that can't be written fails each try like a taken name, so it ends in the throw.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // create_directory answers false for a folder that is there: the name is taken.
        const fs::path candidate = parent / ("zohost-" + what + "-" + std::to_string(random()));
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) {
            m_path = candidate;
            fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::replace, ec);
            return;
        }
    }
    throw std::runtime_error("cannot make a folder of zohost's own in " + pathToUtf8(parent));
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    if (!m_path.empty()) fs::remove_all(m_path, ec);
}

}  // namespace zohost
