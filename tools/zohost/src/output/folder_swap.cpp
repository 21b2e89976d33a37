// The exchange of two folders, with the system's calls for it.
#include "output/folder_swap.h"

#include <cerrno>
#include <chrono>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zohost {

namespace fs = std::filesystem;

namespace {

// True when the system exchanged the two; false when it has no exchange for them.
bool exchange(const fs::path& a, const fs::path& b) {
#if defined(__linux__) && defined(SYS_renameat2)
    // By the system call: the C library's wrapper came later than the call.
    constexpr unsigned kRenameExchange = 1u << 1;  // RENAME_EXCHANGE of <linux/fs.h>
    // AT_FDCWD resolves relative paths against the working directory, as the rename calls below
    // do.
    if (syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), kRenameExchange) == 0) return true;
    const int error = errno;
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) return false;  // not on this file system
    // Any other error, such as missing permission, is thrown, so the two-step fallback is not
    // tried after it.
    throw fs::filesystem_error("cannot exchange", a, b, std::error_code(error, std::generic_category()));
#else
    (void)a;
    (void)b;
    return false;
#endif
}

}  // namespace

fs::path replaceFolder(const fs::path& staged, const fs::path& target, const fs::path& oldPlace) {
    std::error_code ec;
    if (!fs::exists(target, ec)) {
        fs::rename(staged, target);
        return {};
    }
    // After an exchange the former target stands under the staged name, so that is the path to
    // answer.
    if (exchange(staged, target)) return staged;
    fs::rename(target, oldPlace);
    try {
        fs::rename(staged, target);
    } catch (...) {
        // Puts the old folder back before passing the error on; ec takes a failure here, so the
        // caller still gets the first exception.
        fs::rename(oldPlace, target, ec);
        throw;
    }
    return oldPlace;
}

#if defined(_WIN32)
unsigned long currentProcessId() { return GetCurrentProcessId(); }

bool processIsAlive(unsigned long id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    // A process that exists but may not be opened still counts as alive.
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// Takes no lock here: on Windows runHoldsFolder compares creation times instead.
RunClaim::RunClaim(const fs::path&) {}
RunClaim::~RunClaim() = default;

namespace {
bool creationTime(HANDLE process, ULONGLONG& time) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return false;
    // Joins the two 32-bit halves into one count of 100 ns units, comparable with the folder's
    // creation time.
    time = (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    return true;
}
}  // namespace

bool runHoldsFolder(unsigned long id, const fs::path& folder) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(folder.wstring().c_str(), GetFileExInfoStandard, &data)) return false;
    const ULONGLONG made = (static_cast<ULONGLONG>(data.ftCreationTime.dwHighDateTime) << 32) |
                           data.ftCreationTime.dwLowDateTime;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    ULONGLONG started = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    // Must be read before the handle is closed; when the time is unknown, a running process counts
    // as the holder.
    const bool known = creationTime(process, started);
    CloseHandle(process);
    // A process that started after the folder was made did not make it.
    return running && (!known || started <= made + 20000000ull);  // 2 s of clock slack, in 100 ns
}
#else
unsigned long currentProcessId() { return static_cast<unsigned long>(getpid()); }

bool processIsAlive(unsigned long id) {
    // kill() takes 0 as the caller's own process group, and a larger id could turn negative in
    // pid_t, where -1 means every process it may signal.
    if (id == 0 || id > static_cast<unsigned long>(INT32_MAX)) return false;
    // Signal 0 only checks that the process exists; EPERM means it does, under another user.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

// O_CLOEXEC keeps the descriptor out of programs this run starts, which would otherwise hold the
// lock after it ends.
RunClaim::RunClaim(const fs::path& folder) : m_handle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // Waits rather than fails, since a probe in runHoldsFolder can hold the lock for a moment.
    if (m_handle >= 0) flock(m_handle, LOCK_EX);
}

RunClaim::~RunClaim() {
    if (m_handle >= 0) close(m_handle);
}

bool runHoldsFolder(unsigned long id, const fs::path& folder) {
    // flock locks belong to the open file, so this separate open conflicts even with a claim of
    // the same process.
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return false;
    // Only EWOULDBLOCK proves a claim; a lock gained here is dropped by the close below.
    const bool claimed = flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(handle);
    if (claimed) return true;
    std::error_code ec;
    // With a live id, a folder changed 1 s ago counts as held, one changed 5 s ago does not.
    const auto age = fs::file_time_type::clock::now() - fs::last_write_time(folder, ec);
    return !ec && age < std::chrono::seconds(2) && processIsAlive(id);
}
#endif

}  // namespace zohost
