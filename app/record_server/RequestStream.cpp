/*
 * Carries one request and its reply over a socket, with blocking waits gathered in Wait. Reads
 * come from a small buffer that one recv refills; writes collect in out_ until enough has gathered
 * or Flush is called, so Flush must follow the last write. Read waits share one fixed deadline,
 * while each wait to write gets a fresh timeout.
 */
#include "app/record_server/RequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace {

void AddressOf(const sockaddr_storage& a, std::string& ip, int& port) {
    // Starts empty, so an address of another family gives an empty ip and leaves the port as it
    // was.
    char text[INET6_ADDRSTRLEN] = "";
    if (a.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

}  // namespace

RequestStream::RequestStream(int sock, Clock::time_point readDeadline, std::chrono::milliseconds writeTimeout,
                             int stopFd, WorkGate::Place* place)
    : sock_(sock), readDeadline_(readDeadline), writeTimeout_(writeTimeout), stopFd_(stopFd), place_(place) {}

bool RequestStream::Wait(short events, Clock::time_point until, bool* expired) const {
    // Ready already: no waiting, and the place (if any) is kept.
    pollfd now{sock_, events, 0};
    if (::poll(&now, 1, 0) > 0)
        return true;
    // The place is given up for the wait and taken again after it, in turn.
    struct Away {
        WorkGate::Place* place;
        // Remembers the place only if it was held, so the destructor takes back just what was
        // given up, on whichever return ends the wait.
        explicit Away(WorkGate::Place* p) : place(p && p->held() ? p : nullptr) {
            if (place)
                place->Release();
        }
        ~Away() {
            if (place)
                place->Take();
        }
    } away(place_);
    for (;;) {
        // Worked out anew each round, so an interrupted poll does not restart the time. Fractions
        // are cut off: 0.6 ms left counts as 0 and expires.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            *expired = true;
            return false;
        }
        pollfd fds[2] = {{sock_, events, 0}, {stopFd_, POLLIN, 0}};
        int n = ::poll(fds, stopFd_ >= 0 ? 2 : 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // What is ready on the socket is still taken while stopping; only a wait is cut short.
        if (fds[0].revents != 0)
            return true;
        // Something was ready but not the socket, so it was the stop descriptor. With n at 0 the
        // loop goes round and the time check reports the expiry.
        if (n > 0)
            return false;
    }
}

bool RequestStream::is_readable() const {
    // Bytes already buffered are no longer in the socket, and polling for them could wait in vain.
    if (begin_ < end_)
        return true;
    bool expired = false;
    bool ready = Wait(POLLIN, readDeadline_, &expired);
    // Stays set once true, as ReadBody asks for it only after the read has failed.
    timedOut_ = timedOut_ || expired;
    return ready;
}

bool RequestStream::is_writable() const {
    bool expired = false;
    return Wait(POLLOUT, Clock::now() + writeTimeout_, &expired);
}

ssize_t RequestStream::read(char* ptr, size_t size) {
    if (begin_ == end_) {
        if (!is_readable())
            return -1;
        ssize_t n;
        do {
            n = ::recv(sock_, buffer_, sizeof buffer_, 0);
        } while (n < 0 && errno == EINTR);
        if (n <= 0)
            return n;
        begin_ = 0;
        end_ = static_cast<size_t>(n);
    }
    // May give less than asked: with 40 bytes buffered, a call for 100 returns 40.
    size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
    if (broken_)
        return -1;
    out_.append(ptr, size);
    // Sends early once 16384 bytes (4 * 4096) have gathered; below that, success means only that
    // the bytes were kept.
    if (out_.size() >= sizeof buffer_ * 4 && !Flush())
        return -1;
    return static_cast<ssize_t>(size);
}

bool RequestStream::Flush() {
    size_t sent = 0;
    while (!broken_ && sent < out_.size()) {
        if (!is_writable()) {
            broken_ = true;
            break;
        }
        // MSG_NOSIGNAL makes a closed connection an error here instead of a SIGPIPE, which by
        // default would end the process.
        ssize_t n = ::send(sock_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            broken_ = true;
        else
            sent += static_cast<size_t>(n);
    }
    // Cleared even after a failure: broken_ stays set and refuses later writes, so a half-sent
    // reply is never resumed.
    out_.clear();
    return !broken_;
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        AddressOf(a, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        AddressOf(a, ip, port);
}

void RequestStream::Drain(std::chrono::milliseconds most) {
    // Draining never extends the request's deadline: with 300 ms of it left and `most` at 1000, it
    // waits 300.
    const Clock::time_point until = std::min(Clock::now() + most, readDeadline_);
    size_t dropped = 0;
    bool expired = false;
    char sink[4096];
    // The cap of 1 MiB ends the loop for a client that keeps sending without pause.
    while (dropped < (1u << 20) && Wait(POLLIN, until, &expired)) {
        ssize_t n = ::recv(sock_, sink, sizeof sink, 0);
        if (n <= 0)
            break;
        dropped += static_cast<size_t>(n);
    }
}
