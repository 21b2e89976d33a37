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

void FileWriteQueue::say(std::string text) {
    if (!text.empty()) push(Job{{}, {}, {}, {}, std::move(text)});
}

void FileWriteQueue::push(Job job) {
    std::vector<std::deque<Job>> done;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A full queue takes more once it is half empty, so that the two threads do not
        // wake each other for every file. One file larger than the bound still goes,
        // once nothing else is pending.
        if (m_pendingBytes + job.content.size() > m_maxPendingBytes) {
            wakeWriter();
            m_changed.wait(lock, [&] { return m_failure || m_pendingBytes <= m_maxPendingBytes / 2; });
        }
        done.swap(m_done);
        if (m_failure || m_stopping) return;
        m_pendingBytes += job.content.size();
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
        // An idle thread is woken for a batch, not for each file: each wake costs
        // both threads a system call, and the writing keeps up anyway.
        if (m_jobs.size() >= kWakeJobs || m_pendingBytes >= std::min(kWakeBytes, m_maxPendingBytes / 2)) wakeWriter();
    }
    // The written jobs are freed here, by the thread that made them.
}

void FileWriteQueue::wakeWriter() {
    if (m_idle && !m_jobs.empty()) {
        m_idle = false;
        m_changed.notify_all();
    }
}

std::optional<FileWriteQueue::Failure> FileWriteQueue::finish() {
    std::unique_lock<std::mutex> lock(m_mutex);
    wakeWriter();
    m_changed.wait(lock, [&] { return m_failure || m_stopping || (m_jobs.empty() && !m_busy); });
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
        if (m_jobs.empty()) m_idle = true;
        m_changed.wait(lock, [&] { return m_stopping || !m_idle; });
        if (m_stopping) return;
        if (m_jobs.empty()) continue;
        // What is queued is taken at once, and the queue's own blocks go back with it.
        std::deque<Job> batch;
        batch.swap(m_jobs);
        m_busy = true;
        for (Job& job : batch) {
            if (m_stopping || m_failure) break;
            lock.unlock();
            std::optional<std::string> reason;
            try {
                reason = perform(job);
            } catch (const std::exception& e) {
                reason = e.what();
            }
            lock.lock();
            const bool wasFull = m_pendingBytes > m_maxPendingBytes / 2;
            m_pendingBytes -= job.content.size();
            if (reason && !m_failure) {
                m_failure = Failure{job.relative, *reason};
                m_failed.store(true, std::memory_order_release);
                m_jobs.clear();
                m_pendingBytes = 0;
            }
            // Who waits for room or for the failure hears of it now.
            if (m_failure || (wasFull && m_pendingBytes <= m_maxPendingBytes / 2)) m_changed.notify_all();
        }
        m_busy = false;
        m_done.push_back(std::move(batch));
        m_changed.notify_all();  // finish() waits for the queue to run dry
    }
}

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
    errno = 0;
    std::ofstream out(job.path, std::ios::binary | std::ios::trunc);
    out.write(job.content.data(), static_cast<std::streamsize>(job.content.size()));
    out.close();
    if (!out) return reasonOfErrno(errno);
    return std::nullopt;
}

}  // namespace zohost
