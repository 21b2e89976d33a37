// The checks run on the open file, not on its name, so that what is read is what was
// checked: the kind and the real place come from the handle (fstat and /proc/self/fd
// on POSIX, GetFileInformationByHandle and GetFinalPathNameByHandleW on Windows).
#include "site/site_files.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "output/file_errors.h"
#include "output/folder_swap.h"
#include "site/site_error.h"
#include "site/reading_threads.h"
#include "site/site_paths.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zohost {

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)

std::string systemReason(DWORD code) { return reasonOf(std::error_code(static_cast<int>(code), std::system_category())); }

// Closes what it holds on every way out, a thrown SiteError included. Code that closes the handle
// itself must put the empty value back, or it would be closed twice.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

// Opens for reading; a folder opens too (FILE_FLAG_BACKUP_SEMANTICS), to be told apart.
bool openForReading(const fs::path& path, Handle& file) {
    file.h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return file.h != INVALID_HANDLE_VALUE;
}

std::string finalPath(HANDLE h) {
    std::wstring buffer(1024, L'\0');
    // On success n is the length without the final NUL; when the buffer is too small it is the
    // size needed. So n >= size means a second try with more room. If that fails too, the result
    // is empty, and inside() takes an empty place for one outside.
    DWORD n = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
    if (n >= buffer.size()) {
        buffer.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
    }
    if (n == 0 || n >= buffer.size()) return {};
    buffer.resize(n);
    // Without the "\\?\" of long paths, as the user writes them (both sides of every
    // comparison come from here).
    if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0) buffer.replace(0, 8, L"\\\\");
    else if (buffer.rfind(L"\\\\?\\", 0) == 0) buffer.erase(0, 4);
    return pathToUtf8(fs::path(buffer));
}

// The real place of an existing file or folder, "" when it cannot be opened.
std::string realPlace(const fs::path& path) {
    Handle h;
    // No access is asked for, neither reading nor writing, which is enough to learn the place.
    h.h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return h.h == INVALID_HANDLE_VALUE ? std::string() : finalPath(h.h);
}

bool inside(const std::string& folder, const std::string& file) {
    // Windows' names are compared without case (ASCII is enough for the prefix test:
    // both come from the same normalisation).
    const auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    // folder must not be empty; the callers refuse that before. The separator after the prefix
    // matters: C:\site2\a begins with C:\site but is not inside it. A drive's root already ends in
    // its separator, hence the second test.
    const std::string f = lower(folder), p = lower(file);
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0 && (p[f.size()] == '\\' || f.back() == '\\');
}

#else

std::string systemReason(int code) { return reasonOfErrno(code); }

struct Handle {
    int fd = -1;
    ~Handle() {
        if (fd >= 0) close(fd);
    }
};

std::string realPlace(const fs::path& path) {
    // Given no buffer, realpath allocates the result with malloc, so it must go back through free.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// The place of the open file itself; its name could have been changed since.
std::string realPlace(int fd, const fs::path& path) {
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer);
    // readlink adds no NUL and cuts a long place without a word, so a full buffer counts as a
    // failure. Then, or where /proc is not there, the name is resolved instead.
    if (n > 0 && n < static_cast<ssize_t>(sizeof buffer)) return std::string(buffer, static_cast<std::size_t>(n));
    return realPlace(path);
}

bool inside(const std::string& folder, const std::string& file) {
    // /srv/site2/a begins with /srv/site but has "2" where the separator must stand. The root
    // folder "/" has no further separator after it and is let through by the last test. The folder
    // itself is not inside itself.
    return file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 &&
           (file[folder.size()] == '/' || folder == "/");
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

#endif

std::string realFolder(const fs::path& folder) {
    const std::string real = realPlace(folder);
    // An empty folder must stop here: as a prefix it would match every absolute path, and inside()
    // would then hold for files anywhere.
    if (real.empty()) throw SiteError(pathToUtf8(folder), 0, "cannot be opened as a folder");
    return real;
}

[[noreturn]] void leavesFolder(const std::string& label, const std::string& real, const std::string& folder) {
    throw SiteError(label, 0,
                    "leads out of the site folder (a link to " + real + "); zohost reads and writes only inside " +
                        folder);
}

}  // namespace

bool siteFileExists(const fs::path& folder, const std::string& relative) {
    std::error_code ec;
    // The link itself is looked at, not its target. When the status cannot be determined, the
    // answer is false, as for a missing file.
    return fs::exists(fs::symlink_status(folder / pathFromUtf8(relative), ec));
}

fs::path siteFilePath(const fs::path& folder, const std::string& relative) {
    return folder / pathFromUtf8(relative).make_preferred();
}

namespace {

// A site file opened for reading, checked: a regular file whose real place lies
// inside the folder; size as the system told it when opened.
struct CheckedFile {
    Handle file;
    std::uint64_t size = 0;
};

void openChecked(const std::string& root, const fs::path& path, const std::string& label, CheckedFile& opened) {
#if defined(_WIN32)
    Handle& file = opened.file;
    if (!openForReading(path, file)) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) throw SiteError(label, 0, "does not exist");
        // Wine, for one, refuses to open a pipe of the file system so.
        throw SiteError(label, 0, "cannot be opened as a regular file: " + systemReason(code));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.h, &info)) throw SiteError(label, 0, "cannot be read: " + systemReason(GetLastError()));
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw SiteError(label, 0, "is a folder, not a file");
    if (GetFileType(file.h) != FILE_TYPE_DISK) throw SiteError(label, 0, "is not a regular file");
    const std::string real = finalPath(file.h);
    if (!inside(root, real)) leavesFolder(label, real, root);
    opened.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
#else
    // The name is looked at first, so that opening never waits on a pipe or wakes a
    // device; the open file is looked at again, in case the name changed meanwhile.
    struct stat named {};
    if (stat(path.c_str(), &named) != 0) {
        const int code = errno;
        struct stat link {};
        if (code == ENOENT && lstat(path.c_str(), &link) == 0) throw SiteError(label, 0, "is a link to nothing");
        if (code == ENOENT) throw SiteError(label, 0, "does not exist");
        throw SiteError(label, 0, "cannot be read: " + systemReason(code));
    }
    if (!S_ISREG(named.st_mode)) throw SiteError(label, 0, kindOf(named.st_mode));
    Handle& file = opened.file;
    file.fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) throw SiteError(label, 0, "cannot be read: " + systemReason(errno));
    struct stat checked {};
    if (fstat(file.fd, &checked) != 0) throw SiteError(label, 0, "cannot be read: " + systemReason(errno));
    if (!S_ISREG(checked.st_mode)) throw SiteError(label, 0, kindOf(checked.st_mode));
    const std::string real = realPlace(file.fd, path);
    if (!inside(root, real)) leavesFolder(label, real, root);
    opened.size = static_cast<std::uint64_t>(checked.st_size);
#endif
}

// Reads the open file from its start into out, at most size bytes; the bytes read
// (fewer when the file ended sooner).
std::size_t readInTurn(const Handle& file, char* out, std::size_t size, const std::string& label) {
    std::size_t done = 0;
#if defined(_WIN32)
    while (done < size) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        if (!ReadFile(file.h, out + done, want, &got, nullptr))
            throw SiteError(label, 0, "cannot be read: " + systemReason(GetLastError()));
        if (got == 0) break;
        done += got;
    }
#else
    while (done < size) {
        const ssize_t got = read(file.fd, out + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw SiteError(label, 0, "cannot be read: " + systemReason(errno));
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
#endif
    return done;
}

#if !defined(_WIN32)
// A large file is read in parts of at least this, each on a thread: the first touch
// of the buffer's pages, which the system fills as it copies, is most of the time.
constexpr std::size_t kReadPart = 4u << 20;

// As readInTurn, in parts on threads. A part that ends short (the file shrank while
// read) ends what was read.
std::size_t readInParts(const Handle& file, char* out, std::size_t size, const std::string& label) {
    const std::size_t parts = std::min(readingThreadsAvailable(), size / kReadPart);
    if (parts < 2) return readInTurn(file, out, size, label);
    const std::size_t share = (size + parts - 1) / parts;
    std::vector<std::size_t> got(parts, 0);
    std::vector<int> failure(parts, 0);
    runOnThreads(parts, [&](std::size_t k) {
        const std::size_t begin = std::min(size, k * share), end = std::min(size, begin + share);
        std::size_t at = begin;
        while (at < end) {
            const ssize_t n = pread(file.fd, out + at, end - at, static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failure[k] = errno;
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        got[k] = at - begin;
    });
    std::size_t done = 0;
    for (std::size_t k = 0; k < parts; ++k) {
        if (failure[k]) throw SiteError(label, 0, "cannot be read: " + systemReason(failure[k]));
        done += got[k];
        if (got[k] < std::min(size, (k + 1) * share) - std::min(size, k * share)) break;
    }
    return done;
}
#endif

}  // namespace

std::string realSiteFolder(const fs::path& folder) { return realFolder(folder); }

std::string readSiteFile(const fs::path& folder, const std::string& relative) {
    return readSiteFile(folder, realFolder(folder), relative);
}

std::string readSiteFile(const fs::path& folder, const std::string& root, const std::string& relative) {
    const fs::path path = siteFilePath(folder, relative);
    const std::string label = pathToUtf8(path);
    CheckedFile opened;
    openChecked(root, path, label, opened);
    std::string content;
    if (opened.size > content.max_size() / 2) throw SiteError(label, 0, "is too large to be read");
    content.resize(static_cast<std::size_t>(opened.size));
    content.resize(readInTurn(opened.file, content.data(), content.size(), label));
    return content;
}

SiteText readLargeSiteFile(const fs::path& folder, const std::string& relative) {
    const fs::path path = siteFilePath(folder, relative);
    const std::string label = pathToUtf8(path);
    CheckedFile opened;
    openChecked(realFolder(folder), path, label, opened);
    if (opened.size > std::numeric_limits<std::size_t>::max() / 4) throw SiteError(label, 0, "is too large to be read");
    const auto size = static_cast<std::size_t>(opened.size);
    std::unique_ptr<char[]> bytes(new char[size + 1]);  // not filled: read over at once
#if defined(_WIN32)
    const std::size_t done = readInTurn(opened.file, bytes.get(), size, label);
#else
    const std::size_t done = readInParts(opened.file, bytes.get(), size, label);
#endif
    bytes[done] = '\0';
    return SiteText(std::move(bytes), done);
}

bool replaceSiteFile(const fs::path& folder, const std::string& relative, const std::string& content,
                     std::string& error) {
    const fs::path path = siteFilePath(folder, relative);
    const std::string label = pathToUtf8(path);
    const std::string root = realPlace(folder);
    // The folder is resolved, not the file: a link at the file's own place is replaced by the
    // rename and never followed, so where it leads does not matter.
    const std::string parent = realPlace(path.parent_path());
    if (root.empty() || parent.empty()) {
        error = label + " cannot be written: its folder cannot be opened";
        return false;
    }
    // A file directly in the site folder has the root itself as its parent, which inside() does
    // not accept, so equality is tested apart.
    if (parent != root && !inside(root, parent)) {
        error = label + " cannot be written: its folder leads out of the site folder (to " + parent + ")";
        return false;
    }
    fs::path aside = path;
    // The new file lies in the same folder, so the rename stays within one file system. The
    // process number keeps two runs at work at the same time from sharing a name: page.html
    // becomes page.html.zohost-new-4711 in process 4711.
    aside += ".zohost-new-" + std::to_string(currentProcessId());
#if defined(_WIN32)
    DeleteFileW(aside.c_str());  // one left by a run that died (a link is removed, not followed)
    Handle file;
    // CREATE_NEW fails if the name is there again after the deletion, so nothing that exists is
    // written into.
    file.h = CreateFileW(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.h == INVALID_HANDLE_VALUE) {
        error = label + " cannot be written: " + systemReason(GetLastError());
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < content.size()) {
        DWORD wrote = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
        // A write of no bytes counts as a failure; otherwise the loop would never end.
        ok = WriteFile(file.h, content.data() + done, want, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    ok = ok && FlushFileBuffers(file.h);
    // Read before CloseHandle and DeleteFileW, which may set another code. It has a meaning only
    // when ok is false.
    const DWORD code = GetLastError();
    CloseHandle(file.h);
    file.h = INVALID_HANDLE_VALUE;
    if (!ok) {
        DeleteFileW(aside.c_str());
        error = label + " cannot be written: " + systemReason(code);
        return false;
    }
    // The new file was opened without sharing, so it must be closed before it can be moved. If the
    // move fails, the new file is removed and the old one stays.
    if (!MoveFileExW(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveCode = GetLastError();
        DeleteFileW(aside.c_str());
        error = label + " cannot be replaced: " + systemReason(moveCode);
        return false;
    }
#else
    unlink(aside.c_str());  // one left by a run that died (a link is removed, not followed)
    // The new file keeps the old one's permissions.
    struct stat old {};
    // stat follows a link here, so the mode is that of the link's target. Where there is no
    // regular file, 0666 is asked for and the process's umask narrows it.
    const mode_t mode = stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0666;
    Handle file;
    // O_EXCL makes the open fail when anything, even a link, has the name again since the unlink.
    file.fd = open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (file.fd < 0) {
        error = label + " cannot be written: " + systemReason(errno);
        return false;
    }
    std::size_t done = 0;
    int code = 0;
    while (done < content.size()) {
        const ssize_t wrote = write(file.fd, content.data() + done, content.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            code = wrote < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // The content is forced to the disk before the rename gives it the file's name; otherwise a
    // crash could leave the name with an incomplete text.
    if (code == 0 && fsync(file.fd) != 0) code = errno;
    // Closing can report a late write error, so it is checked as well. It runs after a failed
    // write too, and the first error is the one kept.
    if (close(file.fd) != 0 && code == 0) code = errno;
    file.fd = -1;
    if (code != 0) {
        unlink(aside.c_str());
        error = label + " cannot be written: " + systemReason(code);
        return false;
    }
    if (rename(aside.c_str(), path.c_str()) != 0) {
        code = errno;
        unlink(aside.c_str());
        error = label + " cannot be replaced: " + systemReason(code);
        return false;
    }
#endif
    return true;
}

}  // namespace zohost
