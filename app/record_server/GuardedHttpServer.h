#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>

#include "app/record_server/WorkGate.h"

class RequestStream;

// cpp-httplib's server, held against slow and stalling clients: each connection carries one
// request, which must arrive whole within a deadline; connections beyond the workers wait in the
// queue (behind a listen backlog of a real size) rather than being turned away; and Stop ends every
// wait on a client at once, so the server stops within moments whatever its clients do.
class GuardedHttpServer : public httplib::Server {
  public:
    struct Limits {
        std::chrono::milliseconds requestDeadline{10000};
        std::chrono::milliseconds writeTimeout{5000};
        int workers = 128;
        // Workers working at once (the rest wait on their clients, or in line).
        int active = 16;
        int backlog = 1024;
    };

    explicit GuardedHttpServer(Limits limits);
    ~GuardedHttpServer() override;

    // After binding: sets the listen backlog (the library's own is fixed at 5).
    bool SetBacklog();
    // Ends every wait on a client, then stops serving.
    void Shutdown();

    // The stream of the request this thread is serving (for its handler), or nullptr.
    static RequestStream* Current();

  private:
    bool process_and_close_socket(socket_t sock) override;

    Limits limits_;
    int stopFd_ = -1;
    WorkGate gate_;
};
