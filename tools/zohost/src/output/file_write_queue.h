// FileWriteQueue: files written by a thread of their own, in the order given, so
// that a command builds its next page while the system creates and fills the last
// one (a preview writes a file per post: the file system's work is most of it).
// The queue holds at most a bounded number of bytes; write() waits for room.
// An idle thread is woken once a batch waits (or by finish()), not for each file,
// and hands the written jobs back to be freed by the thread that gave them: waking
// the other thread and freeing into its heap (whose lock both threads then wait on)
// cost the command more than the writing.
// The first file that cannot be written stops the queue: what follows is dropped,
// and failure() answers that file and the system's reason from then on.
// Messages about what was written go through the queue too (say()), so that they
// tell of files written and nothing else, as if each file were written in turn.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zohost {

class FileWriteQueue {
public:
    struct Failure {
        std::string relative;  // the file as the command named it
        std::string reason;
    };

    // messages: where say() writes (nothing when null); the queue's thread writes
    // there until finish() answers.
    explicit FileWriteQueue(std::ostream* messages, std::size_t maxPendingBytes = std::size_t(32) << 20);
    FileWriteQueue(const FileWriteQueue&) = delete;
    FileWriteQueue& operator=(const FileWriteQueue&) = delete;
    ~FileWriteQueue() { abandon(); }

    // Drops what is still queued and waits for the file being written; the queue
    // writes nothing more.
    void abandon();

    // path's folders are made as needed; an existing file is replaced.
    void write(std::filesystem::path path, std::string relative, std::string content);
    void copy(std::filesystem::path from, std::filesystem::path path, std::string relative);
    // text goes to the messages once what was queued before it is written.
    void say(std::string text);
    // Waits until every queued file is written or one failed.
    std::optional<Failure> finish();
    std::optional<Failure> failure() const;

private:
    struct Job {
        std::filesystem::path path;
        std::string relative;
        std::string content;
        std::filesystem::path from;  // not empty: a copy of this file
        std::string message;         // not empty: no file, a message
    };

    // An idle writer is woken once this many jobs or bytes wait (or by finish()).
    static constexpr std::size_t kWakeJobs = 32;
    static constexpr std::size_t kWakeBytes = std::size_t(256) << 10;

    void push(Job job);
    // Both called with m_mutex held; freeWritten lets go of it (lock) while it
    // frees the written jobs.
    void wakeWriter();
    void freeWritten(std::unique_lock<std::mutex>& lock);
    void run();
    // The reason job could not be written; nothing when it was.
    std::optional<std::string> perform(const Job& job);

    std::ostream* const m_messages;
    const std::size_t m_maxPendingBytes;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;  // [m_next, end) wait; the slots before are emptied
    std::size_t m_next = 0;
    std::size_t m_pendingBytes = 0;
    bool m_busy = false;  // the thread holds a job taken from m_jobs
    bool m_idle = false;  // the thread waits to be woken (wakeWriter())
    std::vector<Job> m_written;  // written, freed by the giving thread's next push
    std::size_t m_writtenBytes = 0;
    std::vector<Job> m_spare;  // the giving thread's: room m_written gets back
    std::atomic<bool> m_failed{false};  // m_failure is set
    bool m_stopping = false;
    std::optional<Failure> m_failure;
    std::filesystem::path m_madeFolder;  // the last folder made; the thread's own
    std::thread m_thread;                // started with the first file
};

}  // namespace zohost
