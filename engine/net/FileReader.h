#pragma once
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// Reads local files off the main thread, so that no read, however slow the disk, holds a frame. The
// reads go to a few threads kept for them (started as they are needed, kMaxThreads at most, each
// ending after ten seconds with nothing to read) rather than to a thread each: a game that checks a
// local file many times a round pays a queue entry for each read, not a thread's start and end. A read that
// waits behind others is still timed by the one who asked (the web client's wall-clock timeout), and one
// nobody awaits any more is skipped.
class FileReader {
  public:
    static constexpr int kMaxThreads = 4;

    // One read. The reading thread fills it in and sets done, both under mutex(), and notifies
    // finished().
    struct Read {
        bool done = false;
        bool ok = false;
        bool tooLarge = false;
        std::string body;
        std::string error;
    };

    // Queues the read of a regular file of at most maxBytes; null with the reason when no thread
    // could be started to read it.
    static std::shared_ptr<Read> Start(const std::string& path, size_t maxBytes, std::string* error);
    // Guards every Read's fields.
    static std::mutex& mutex();
    // Notified whenever a read is done.
    static std::condition_variable& finished();
    // Reading threads alive now.
    static int threads();

    // Reads a regular file of at most maxBytes on the calling thread. Opening never waits (a FIFO or
    // a device opened for reading could wait for ever), and anything but a regular file is refused
    // before a byte of it is read.
    static void ReadRegularFile(const std::string& path, size_t maxBytes, Read* out);
};

}  // namespace engine
