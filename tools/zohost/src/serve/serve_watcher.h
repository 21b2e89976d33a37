// SiteWatcher: tells when any file under a site folder changes. It uses inotify
// where the system has it (a watch on every folder, new folders included) and
// otherwise compares the folder's files (name, size, time) at each look.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace zohost {

class SiteWatcher {
public:
    enum class Mode { Automatic, Polling };

    explicit SiteWatcher(std::filesystem::path folder, Mode mode = Mode::Automatic);
    SiteWatcher(const SiteWatcher&) = delete;
    SiteWatcher& operator=(const SiteWatcher&) = delete;
    ~SiteWatcher();

    // Waits up to timeout for a change; true when something changed since the last
    // call (or since the watcher was made).
    bool waitForChange(std::chrono::milliseconds timeout);
    bool usesInotify() const { return m_inotify >= 0; }

private:
    using Snapshot = std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;
    Snapshot snapshot() const;
    void watchTree(const std::filesystem::path& folder);
    bool readEvents();

    std::filesystem::path m_folder;
    int m_inotify = -1;
    std::map<int, std::filesystem::path> m_watches;  // watch descriptor -> folder
    Snapshot m_last;
};

}  // namespace zohost
