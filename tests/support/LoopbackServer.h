#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testsupport {

// An HTTP server for a test, on 127.0.0.1 at a free port, serving from its own thread. Add the
// handlers to server() before Start(). The destructor opens the gate (so no handler stays blocked
// on it) and stops the server.
class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *server_; }
    // Binds and starts serving; false when no port could be had.
    bool Start();
    void Stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path) const;

    // A handler may wait here until the test opens the gate (a server that is slow to answer).
    // Waits at most maxMilliseconds; returns whether the gate was opened.
    bool WaitAtGate(int maxMilliseconds = 20000);
    void OpenGate();

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable gateOpened_;
    bool gateOpen_ = false;
};

}  // namespace testsupport
