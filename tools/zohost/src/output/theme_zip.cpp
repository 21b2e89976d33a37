/*
 * Packs a theme folder into one zip with libzip, and recognises zips of earlier runs by their
 * archive comment. The writer repeats the target check, gathers and sorts the folder's entries,
 * builds the archive under a temporary name and renames it to the target once zip_close has
 * succeeded. libzip reads the added files only during zip_close, so the folder must stay unchanged
 * until then.
 */
#include "output/theme_zip.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "output/folder_swap.h"
#include "output/staged_folder.h"
#include "site/site_paths.h"

namespace zohost {

namespace fs = std::filesystem;

namespace {

// The archive comment by which zohost knows a zip of its own.
constexpr const char* kZipComment = "Written by zohost theme; the next run replaces this file.";

// Entries carry a fixed time, so that the same theme gives the same zip.
constexpr std::time_t kEntryTime = 315532800;  // 1980-01-01, the format's first day

// A file that libzip cannot open as an archive counts as foreign, so checkThemeZipTarget refuses
// to replace it. The comment is compared at its full length, so a longer one that merely starts
// with the same words does not match.
bool isOwnZip(const fs::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive) return false;
    int length = 0;
    const char* comment = zip_get_archive_comment(archive, &length, ZIP_FL_ENC_RAW);
    const bool own = comment && std::string(comment, static_cast<std::size_t>(length)) == kZipComment;
    zip_discard(archive);
    return own;
}

std::string zipError(zip_t* archive) { return zip_strerror(archive); }

// Sets the entry's time and Unix permissions (a folder 0755, a file 0644).
void describeEntry(zip_t* archive, zip_int64_t index, bool folder) {
    // The mode carries the file type bits too and belongs in the upper 16 bits of the attributes:
    // 0100644 << 16 is 0x81A40000.
    const zip_uint32_t mode = folder ? 040755 : 0100644;
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, mode << 16);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
}

}  // namespace

void checkThemeZipTarget(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) throw std::runtime_error(pathToUtf8(file) + " is a folder; --zip names a file");
    if (fs::exists(file, ec) && !isOwnZip(file))
        throw std::runtime_error(pathToUtf8(file) + " exists and was not written by zohost; choose another --zip");
}

void writeThemeZip(const fs::path& folder, const std::string& name, const fs::path& file) {
    checkThemeZipTarget(file);
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename() != kOutputMarker) entries.push_back(entry.path());
    // Directory iteration has no specified order. Sorting gives the same theme the same entry
    // order, and puts a folder before its contents.
    std::sort(entries.begin(), entries.end());

    // The temporary file lies beside the target, so the final rename stays within one file system;
    // the process id keeps two runs apart.
    fs::path temporary = file;
    temporary += ".zohost-tmp-" + std::to_string(currentProcessId());
    std::error_code ec;
    // A leftover of an earlier process with the same id would make ZIP_EXCL fail.
    fs::remove(temporary, ec);
    int error = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const std::string text = zip_error_strerror(&reason);
        zip_error_fini(&reason);
        throw std::runtime_error("cannot write " + pathToUtf8(file) + ": " + text);
    }
    try {
        const zip_int64_t top = zip_dir_add(archive, (name + "/").c_str(), ZIP_FL_ENC_UTF_8);
        if (top < 0) throw std::runtime_error("cannot add " + name + "/: " + zipError(archive));
        describeEntry(archive, top, true);
        for (const fs::path& path : entries) {
            // With the name "blue", folder/css/a.css becomes "blue/css/a.css".
            const std::string inside = name + "/" + pathToUtf8(path.lexically_relative(folder));
            const bool isFolder = fs::is_directory(path);
            zip_int64_t index = -1;
            if (isFolder) {
                index = zip_dir_add(archive, (inside + "/").c_str(), ZIP_FL_ENC_UTF_8);
            } else {
                zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
                if (!source) throw std::runtime_error("cannot read " + pathToUtf8(path) + ": " + zipError(archive));
                index = zip_file_add(archive, inside.c_str(), source, ZIP_FL_ENC_UTF_8);
                // zip_file_add takes over the source only when it succeeds; after a failure it is
                // still ours to free.
                if (index < 0) zip_source_free(source);
            }
            if (index < 0) throw std::runtime_error("cannot add " + inside + ": " + zipError(archive));
            describeEntry(archive, index, isFolder);
        }
        zip_set_archive_comment(archive, kZipComment, static_cast<zip_uint16_t>(std::strlen(kZipComment)));
        if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + pathToUtf8(file) + ": " + zipError(archive));
    } catch (...) {
        // zip_close failed leaves the archive open; either way nothing is kept.
        zip_discard(archive);
        fs::remove(temporary, ec);
        throw;
    }
    fs::rename(temporary, file);
}

}  // namespace zohost
