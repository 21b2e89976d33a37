// Putting a finished folder in the place of another, and telling whether the run
// that left a folder behind still runs.
#pragma once

#include <filesystem>

namespace zohost {

// Puts the folder staged in the place of target and answers where the former
// target is now ("" when there was none); the caller removes it. On Linux the two
// names are exchanged in one step (renameat2 with RENAME_EXCHANGE): target is at
// every instant the complete old or the complete new folder, and the old one ends
// up at staged. Where the system has no exchange (Windows, and file systems that
// refuse it) target is moved to oldPlace first and staged into target next: a
// run killed between the two leaves no target but the complete old folder at
// oldPlace, which the next run puts back (StagedFolder). Throws
// std::filesystem::filesystem_error.
std::filesystem::path replaceFolder(const std::filesystem::path& staged, const std::filesystem::path& target,
                                    const std::filesystem::path& oldPlace);

unsigned long currentProcessId();
// False only when no process of this id runs (a process of another user runs too).
bool processIsAlive(unsigned long id);

// A run's claim on its temporary folder, which ends with the process however it
// ends (a lock the system drops). Process ids alone do not tell: they are handed
// out again, often within seconds on a busy machine.
class RunClaim {
public:
    explicit RunClaim(const std::filesystem::path& folder);
    RunClaim(const RunClaim&) = delete;
    RunClaim& operator=(const RunClaim&) = delete;
    ~RunClaim();

private:
    int m_handle = -1;
};

// True while the run with process id made folder and still runs: on Linux its
// claim holds; on Windows a process of that id runs that started before folder was
// made. A folder changed in the last two seconds counts as claimed while its process
// id runs (the claim is taken just after the folder is made).
bool runHoldsFolder(unsigned long id, const std::filesystem::path& folder);

}  // namespace zohost
