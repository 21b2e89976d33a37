/*
 * Notices changes under a folder either from inotify events or by comparing two listings of its
 * files. The sign of m_inotify picks the way at each waitForChange: from zero up, the descriptor
 * is polled and readEvents drains it; below zero, a new listing is compared with m_last. The
 * watcher can move from events to listings, but not back.
 */
#include "serve/serve_watcher.h"

#include <thread>

#if defined(__linux__)
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#define ZOHOST_HAS_INOTIFY 1
#endif

namespace zohost {

namespace fs = std::filesystem;

SiteWatcher::SiteWatcher(fs::path folder, Mode mode) : m_folder(std::move(folder)) {
#if defined(ZOHOST_HAS_INOTIFY)
    if (mode == Mode::Automatic) {
        // Non-blocking, because readEvents reads until nothing is left; a blocking descriptor
        // would hang there once the queue is empty.
        m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_inotify >= 0) watchTree(m_folder);
    }
#else
    (void)mode;
#endif
    // Also reached when inotify could not be set up. The listing is the baseline for the first
    // comparison.
    if (m_inotify < 0) m_last = snapshot();
}

SiteWatcher::~SiteWatcher() {
#if defined(ZOHOST_HAS_INOTIFY)
    if (m_inotify >= 0) close(m_inotify);
#endif
}

SiteWatcher::Snapshot SiteWatcher::snapshot() const {
    Snapshot files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const auto size = it->file_size(fileError);
        const auto time = it->last_write_time(fileError);
        if (!fileError) files[it->path().string()] = {size, time};
    }
    return files;
}

void SiteWatcher::watchTree(const fs::path& folder) {
#if defined(ZOHOST_HAS_INOTIFY)
    const uint32_t events = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                            IN_MOVE_SELF | IN_ATTRIB | IN_ONLYDIR;
    // The watch comes before the listing below, so a subfolder made in between is reported by an
    // event or found by the loop. Watching a folder twice yields the same descriptor, so m_watches
    // gains no duplicate.
    const int wd = inotify_add_watch(m_inotify, folder.c_str(), events);
    if (wd >= 0) m_watches[wd] = folder;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // Links are not followed, so one pointing back up the tree cannot make this recursion
        // endless.
        if (it->is_directory(kind) && !it->is_symlink(kind)) watchTree(it->path());
    }
#else
    (void)folder;
#endif
}

bool SiteWatcher::readEvents() {
    bool changed = false;
#if defined(ZOHOST_HAS_INOTIFY)
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = read(m_inotify, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: the name's len bytes, padding included, follow the fixed
            // part.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            changed = true;
            const auto folder = m_watches.find(event->wd);
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) && folder != m_watches.end() &&
                event->len > 0)
                watchTree(folder->second / event->name);  // files made in it before the watch are seen next look
            // The kernel sends IN_IGNORED once a watch is gone, for instance with its folder.
            if (event->mask & IN_IGNORED) m_watches.erase(event->wd);
        }
    }
    // The site folder itself went away (or was replaced): nothing is watched any
    // longer, so the watcher looks at the files from now on.
    if (m_watches.empty()) {
        close(m_inotify);
        m_inotify = -1;
        m_last = snapshot();
    }
#endif
    return changed;
}

bool SiteWatcher::waitForChange(std::chrono::milliseconds timeout) {
#if defined(ZOHOST_HAS_INOTIFY)
    if (m_inotify >= 0) {
        pollfd fd{m_inotify, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(timeout.count())) > 0) return readEvents();
        return false;
    }
#endif
    std::this_thread::sleep_for(timeout);
    Snapshot now = snapshot();
    if (now == m_last) return false;
    m_last = std::move(now);
    return true;
}

}  // namespace zohost
