#pragma once
#include <httplib.h>

#include <chrono>
#include <string>

#include "app/record_server/WorkGate.h"

// The stream one request is read from and its reply written to, bounded by a deadline for the
// whole request rather than a timeout that each byte restarts: a client that sends a byte now and
// then is cut off when its time is up all the same. A stop descriptor, once readable, ends every
// wait at once, so a server stopping never waits on a client.
class RequestStream : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;

    // `place`, when given, is held while the stream works and given up while it waits.
    RequestStream(int sock, Clock::time_point readDeadline, std::chrono::milliseconds writeTimeout,
                  int stopFd, WorkGate::Place* place = nullptr);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return sock_; }

    // Sends what write() has gathered: the reply goes out in one piece, not its head and its body
    // apart (which the client's delayed acknowledgement could hold up). False when it could not.
    bool Flush();
    // The request's time ran out while it was being read.
    bool timedOut() const { return timedOut_; }
    // The handler left part of the body unread (it refused it).
    void MarkUnread() { unread_ = true; }
    bool unread() const { return unread_; }
    // After the reply: reads and drops what the client still sends, for a short while, so that
    // closing with unread bytes does not reset the connection before the client has the reply.
    void Drain(std::chrono::milliseconds most);

  private:
    // Waits for `events` on the socket until `until`; false on the deadline, the stop or an error.
    bool Wait(short events, Clock::time_point until, bool* expired) const;

    int sock_;
    Clock::time_point readDeadline_;
    std::chrono::milliseconds writeTimeout_;
    int stopFd_;
    WorkGate::Place* place_;
    mutable bool timedOut_ = false;
    bool unread_ = false;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
    std::string out_;
    bool broken_ = false;
};
