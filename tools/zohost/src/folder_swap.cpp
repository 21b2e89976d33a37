// The exchange of two folders, with the system's calls for it.
#include "folder_swap.h"

#include <cerrno>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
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
    if (syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), kRenameExchange) == 0) return true;
    const int error = errno;
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) return false;  // not on this file system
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
    if (exchange(staged, target)) return staged;
    fs::rename(target, oldPlace);
    try {
        fs::rename(staged, target);
    } catch (...) {
        fs::rename(oldPlace, target, ec);
        throw;
    }
    return oldPlace;
}

#if defined(_WIN32)
unsigned long currentProcessId() { return GetCurrentProcessId(); }

bool processIsAlive(unsigned long id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}
#else
unsigned long currentProcessId() { return static_cast<unsigned long>(getpid()); }

bool processIsAlive(unsigned long id) {
    if (id == 0 || id > static_cast<unsigned long>(INT32_MAX)) return false;
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}
#endif

}  // namespace zohost
