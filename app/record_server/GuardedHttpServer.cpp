/*
 * Serves one request per connection, each under a deadline and a place in the gate shared by the
 * workers. Shutdown signals the open streams through an event descriptor as well as stopping the
 * listener.
 */
#include "app/record_server/GuardedHttpServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/record_server/RequestStream.h"

namespace {

thread_local RequestStream* current = nullptr;

}  // namespace

GuardedHttpServer::GuardedHttpServer(Limits limits) : limits_(limits), gate_(limits.active) {
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const size_t workers = static_cast<size_t>(limits_.workers < 1 ? 1 : limits_.workers);
    // The server calls this when it starts listening and owns the queue it returns.
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

GuardedHttpServer::~GuardedHttpServer() {
    if (stopFd_ >= 0)
        ::close(stopFd_);
}

bool GuardedHttpServer::SetBacklog() {
    // listen() again on a listening socket only changes its queue's length.
    return svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, limits_.backlog) == 0;
}

void GuardedHttpServer::Shutdown() {
    // Nothing here reads the descriptor back, so once written it stays readable for every stream
    // that watches it.
    if (stopFd_ >= 0) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(stopFd_, &one, sizeof one);
    }
    stop();
}

RequestStream* GuardedHttpServer::Current() {
    return current;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    const int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Declared before the stream, which keeps a pointer to it, so it is destroyed after it.
    WorkGate::Place place(&gate_);
    RequestStream stream(sock, RequestStream::Clock::now() + limits_.requestDeadline, limits_.writeTimeout,
                         stopFd_, &place);
    place.Take();
    current = &stream;
    bool closed = false;
    bool served = process_request(stream, /*close_connection=*/true, closed, nullptr);
    current = nullptr;
    stream.Flush();
    place.Release();
    ::shutdown(sock, SHUT_WR);
    // Closing a TCP socket with unread input can reset the connection and lose the reply, so
    // leftovers are read first, after the place is released.
    if (stream.unread())
        stream.Drain(std::chrono::milliseconds(1000));
    ::close(sock);
    return served;
}
