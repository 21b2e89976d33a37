#include "output/file_write_queue.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fstream>

#include "output/file_errors.h"

namespace zohost {

namespace fs = std::filesystem;

FileWriteQueue::FileWriteQueue(std::ostream* messages, std::size_t maxPendingBytes)
    : m_messages(messages), m_maxPendingBytes(maxPendingBytes) {}

void FileWriteQueue::abandon() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
        m_next = 0;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void FileWriteQueue::write(fs::path path, std::string relative, std::string content) {
    push(Job{std::move(path), std::move(relative), std::move(content), {}, {}});
}

void FileWriteQueue::copy(fs::path from, fs::path path, std::string relative) {
    push(Job{std::move(path), std::move(relative), {}, std::move(from), {}});
}

// Messages share the queue with the files, so one appears only after the files queued before it
// are written, and not at all after a failure. An empty text is skipped because perform recognises
// a message by its being non-empty.
void FileWriteQueue::say(std::string text) {
    if (!text.empty()) push(Job{{}, {}, {}, {}, std::move(text)});
}

void FileWriteQueue::freeWritten(std::unique_lock<std::mutex>& lock) {
    if (m_written.empty()) return;
    std::vector<Job> written;
    written.swap(m_written);
    m_written.swap(m_spare);  // room the writing thread fills without allocating
    m_writtenBytes = 0;
    lock.unlock();
    written.clear();
    lock.lock();
    if (written.capacity() > m_spare.capacity()) m_spare.swap(written);
}

void FileWriteQueue::push(Job job) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // A full queue takes more once it is half empty, so that the two threads do not
    // wake each other for every file. One file larger than the bound still goes,
    // once the queue is half empty. The files written meanwhile are freed while it
    // waits, so that they and the queue together stay near the bound.
    if (m_pendingBytes + job.content.size() > m_maxPendingBytes) {
        for (;;) {
            freeWritten(lock);
            if (m_failure || m_pendingBytes <= m_maxPendingBytes / 2) break;
            wakeWriter();
            m_changed.wait(lock, [&] {
                return m_failure || m_pendingBytes <= m_maxPendingBytes / 2 ||
                       (!m_written.empty() && m_writtenBytes >= m_maxPendingBytes / 4);
            });
        }
    }
    freeWritten(lock);
    if (m_failure || m_stopping) return;
    // The slots the thread has emptied are dropped here, their blocks freed by the
    // thread that made them; the thread holds none of them.
    m_jobs.erase(m_jobs.begin(), m_jobs.begin() + static_cast<std::ptrdiff_t>(m_next));
    m_next = 0;
    m_pendingBytes += job.content.size();
    m_jobs.push_back(std::move(job));
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    // An idle thread is woken for a batch, not for each file: each wake costs both
    // threads a system call, and the writing keeps up anyway.
    if (m_jobs.size() - m_next >= kWakeJobs || m_pendingBytes >= std::min(kWakeBytes, m_maxPendingBytes / 2)) wakeWriter();
}

void FileWriteQueue::wakeWriter() {
    if (m_idle && m_next < m_jobs.size()) {
        m_idle = false;
        m_changed.notify_all();
    }
}

std::optional<FileWriteQueue::Failure> FileWriteQueue::finish() {
    std::unique_lock<std::mutex> lock(m_mutex);
    wakeWriter();
    m_changed.wait(lock, [&] { return m_failure || m_stopping || (m_next == m_jobs.size() && !m_busy); });
    if (m_stopping && !m_failure) return Failure{"", "the writing was abandoned"};
    return m_failure;
}

std::optional<FileWriteQueue::Failure> FileWriteQueue::failure() const {
    if (!m_failed.load(std::memory_order_acquire)) return std::nullopt;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}

void FileWriteQueue::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_next == m_jobs.size()) m_idle = true;
        m_changed.wait(lock, [&] { return m_stopping || !m_idle; });
        if (m_stopping) return;
        if (m_next == m_jobs.size()) continue;
        // Taken out of its slot: the queue may grow and move while the file is written.
        Job job = std::move(m_jobs[m_next++]);
        m_busy = true;
        lock.unlock();
        std::optional<std::string> reason;
        try {
            reason = perform(job);
        } catch (const std::exception& e) {
            reason = e.what();
        }
        lock.lock();
        m_busy = false;
        const bool wasFull = m_pendingBytes > m_maxPendingBytes / 2;
        const bool wasBelowQuarter = m_written.empty() || m_writtenBytes < m_maxPendingBytes / 4;
        m_pendingBytes -= job.content.size();
        if (reason && !m_failure) {
            m_failure = Failure{job.relative, *reason};
            m_failed.store(true, std::memory_order_release);
            m_next = m_jobs.size();  // what follows is dropped (and freed by the giving thread)
            m_pendingBytes = 0;
        }
        // Handed back whole: the giving thread frees it, into its own heap.
        m_writtenBytes += job.content.size();
        m_written.push_back(std::move(job));
        // Who waits, waits for the failure, for an empty queue, for room, or for
        // written files to free.
        if (m_failure || m_next == m_jobs.size() || (wasFull && m_pendingBytes <= m_maxPendingBytes / 2) ||
            (wasBelowQuarter && m_writtenBytes >= m_maxPendingBytes / 4))
            m_changed.notify_all();
    }
}

// Runs without the lock, so it must leave the queue's shared state alone. Returns the reason of a
// failure, or nothing on success.
std::optional<std::string> FileWriteQueue::perform(const Job& job) {
    if (!job.message.empty()) {
        if (m_messages) *m_messages << job.message;
        return std::nullopt;
    }
    std::error_code ec;
    // Files come folder by folder: the folder made last needs no second look.
    if (const fs::path folder = job.path.parent_path(); folder != m_madeFolder) {
        fs::create_directories(folder, ec);
        if (ec) return reasonOf(ec);
        m_madeFolder = folder;
    }
    if (!job.from.empty()) {
        fs::copy_file(job.from, job.path, fs::copy_options::overwrite_existing, ec);
        if (ec) return reasonOf(ec);
        return std::nullopt;
    }
    // Cleared so that an old value is not reported as this file's reason.
    errno = 0;
    std::ofstream out(job.path, std::ios::binary | std::ios::trunc);
    out.write(job.content.data(), static_cast<std::streamsize>(job.content.size()));
    out.close();
    // One test after close covers opening, writing and the final flush, where a full disk may
    // first show.
    if (!out) return reasonOfErrno(errno);
    return std::nullopt;
}

}  // namespace zohost
