/*
 * Both write paths fill a staging folder completely and only then swap it for the output, so a
 * failed read or write leaves the previous output in place. One recursive walk does all the
 * reading and hands each file's bytes to a visitor, which stores, copies or ignores them. Files
 * are held in memory whole, one at a time when copying and all together in a FolderFiles map.
 */
#include "SiteIoFloor.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, since buffered bytes may fail only when they are flushed.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Calls visit(relative path, bytes) for every file below folder; makes each
// sub-folder's counterpart below mirror first when mirror is not empty.
template <typename Visit>
void readEveryFile(const fs::path& folder, const fs::path& mirror, Visit&& visit) {
    // The walk meets a folder before its contents, so the mirror folder exists when visit writes a
    // file into it.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path relative = fs::relative(entry.path(), folder);
        if (entry.is_directory()) {
            if (!mirror.empty()) fs::create_directories(mirror / relative);
        } else if (entry.is_regular_file()) {
            visit(relative, readAll(entry.path()));
        }
    }
}

// Staging shares out's parent, as "site.staging" beside "site", so that the final rename need not
// cross file systems. Leftovers of an interrupted run are removed first.
fs::path stagingFor(const fs::path& out) {
    const fs::path staging = out.parent_path() / (out.filename().string() + ".staging");
    fs::remove_all(staging);
    fs::create_directories(staging);
    return staging;
}

void publish(const fs::path& staging, const fs::path& out) {
    // A rename cannot replace a folder that has files in it, so the old output goes first.
    fs::remove_all(out);
    fs::rename(staging, out);
}

}  // namespace

FolderFiles readFolderFiles(const fs::path& folder) {
    FolderFiles files;
    readEveryFile(folder, {}, [&files](const fs::path& relative, std::string bytes) {
        files.emplace(relative, std::move(bytes));
    });
    return files;
}

std::uintmax_t copySiteThroughStaging(const fs::path& site, const fs::path& out) {
    const fs::path staging = stagingFor(out);
    std::uintmax_t written = 0;
    readEveryFile(site, staging, [&](const fs::path& relative, const std::string& bytes) {
        writeAll(staging / relative, bytes);
        written += bytes.size();
    });
    publish(staging, out);
    return written;
}

std::uintmax_t writeOutputThroughStaging(const fs::path& site, const FolderFiles& output, const fs::path& out) {
    // The bytes are dropped on purpose; only the cost of reading them is wanted.
    readEveryFile(site, {}, [](const fs::path&, const std::string&) {});
    const fs::path staging = stagingFor(out);
    std::uintmax_t written = 0;
    fs::path madeFolder;
    for (const auto& [relative, bytes] : output) {
        // Remembering the last folder saves a call per file, as the map's order puts many
        // neighbours in one folder. Coming back to an earlier folder merely repeats a harmless
        // call.
        if (relative.has_parent_path() && relative.parent_path() != madeFolder) {
            madeFolder = relative.parent_path();
            fs::create_directories(staging / madeFolder);
        }
        writeAll(staging / relative, bytes);
        written += bytes.size();
    }
    publish(staging, out);
    return written;
}
