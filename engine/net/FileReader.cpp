/*
 * Runs blocking file reads on a small set of detached threads that share one queue. Start queues a
 * job and returns its Read; a thread in Serve takes the job, reads the file with the lock
 * released, then publishes the result under the lock. The job holds only a weak pointer, so the
 * caller's shared pointer is what keeps a read wanted.
 */
#include "engine/net/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <system_error>
#include <thread>

namespace engine {
namespace {

struct Job {
    std::weak_ptr<FileReader::Read> read;  // expired when nobody awaits it any more
    std::string path;
    size_t maxBytes = 0;
};

// How long a thread with nothing to read waits for more before it ends.
constexpr std::chrono::seconds kIdleLifetime{10};

// The queue and its threads. Made once and never destroyed: its threads wait on it for as long as
// the process lives, also while static objects are being destroyed at exit.
struct Pool {
    std::mutex mutex;  // guards the queue, the counts and every Read
    std::condition_variable work;
    std::condition_variable finished;
    std::deque<Job> jobs;
    int threads = 0;
    int idle = 0;

    void Serve() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            ++idle;
            // The condition is tested before any wait, so a job queued earlier is taken at once.
            // False means the time ran out with the queue still empty.
            const bool woken = work.wait_for(lock, kIdleLifetime, [this] { return !jobs.empty(); });
            --idle;
            if (!woken) {
                // Counted out under the same lock that saw the empty queue, so Start cannot rely
                // on a thread that is about to end.
                --threads;
                return;
            }
            Job job = std::move(jobs.front());
            jobs.pop_front();
            if (job.read.expired())
                continue;
            lock.unlock();
            // Filled as a local, so the slow read needs no lock and nobody sees a half-filled
            // Read.
            FileReader::Read result;
            FileReader::ReadRegularFile(job.path, job.maxBytes, &result);
            lock.lock();
            // Null when the caller let go during the read; the result is then dropped.
            if (std::shared_ptr<FileReader::Read> read = job.read.lock()) {
                result.done = true;
                *read = std::move(result);
            }
            finished.notify_all();
        }
    }
};

Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

}  // namespace

std::shared_ptr<FileReader::Read> FileReader::Start(const std::string& path, size_t maxBytes,
                                                    std::string* error) {
    Pool& pool = ThePool();
    auto read = std::make_shared<Read>();
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.jobs.push_back(Job{read, path, maxBytes});
    // A notified thread counts as idle until it gets the lock back, so the queue length is
    // compared with idle: with two idle threads, a third waiting job starts another thread.
    if (static_cast<int>(pool.jobs.size()) > pool.idle && pool.threads < kMaxThreads) {
        try {
            std::thread([&pool] { pool.Serve(); }).detach();
            ++pool.threads;
        } catch (const std::system_error& e) {
            // While other threads live, the job stays queued for one of them. With none it is
            // taken back; the lock has been held since the push, so the last job is this one.
            if (pool.threads == 0) {
                pool.jobs.pop_back();
                *error = std::string("could not start a file read: ") + e.what();
                return nullptr;
            }
        }
    }
    pool.work.notify_one();
    return read;
}

std::mutex& FileReader::mutex() {
    return ThePool().mutex;
}

std::condition_variable& FileReader::finished() {
    return ThePool().finished;
}

int FileReader::threads() {
    std::lock_guard<std::mutex> lock(ThePool().mutex);
    return ThePool().threads;
}

void FileReader::ReadRegularFile(const std::string& path, size_t maxBytes, Read* out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out->error = "cannot open " + path + ": " + std::error_code(errno, std::generic_category()).message();
        return;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out->error = path + " is not a regular file";
        return;
    }
    if (st.st_size > 0 && static_cast<uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        out->tooLarge = true;
        return;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out->error =
                "cannot read " + path + ": " + std::error_code(errno, std::generic_category()).message();
            break;
        }
        if (n == 0) {
            out->ok = true;
            break;
        }
        // The size seen earlier may be zero or out of date, so the limit is checked again before
        // each append. Exactly maxBytes still passes.
        if (out->body.size() + static_cast<size_t>(n) > maxBytes) {
            out->tooLarge = true;
            break;
        }
        out->body.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!out->ok)
        out->body.clear();
}

}  // namespace engine
