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

}  // namespace zohost
