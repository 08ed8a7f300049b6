#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <chrono>

namespace testsupport {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection: a connection the client keeps open would otherwise hold stop()
    // for the server's keep-alive time.
    server_->set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() {
    OpenGate();
    Stop();
}

bool LoopbackServer::Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the server runs would be lost, and join() would then wait forever.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

void LoopbackServer::Stop() {
    if (!thread_.joinable())
        return;
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool LoopbackServer::WaitAtGate(int maxMilliseconds) {
    std::unique_lock lock(mutex_);
    return gateOpened_.wait_for(lock, std::chrono::milliseconds(maxMilliseconds),
                                [this] { return gateOpen_; });
}

void LoopbackServer::OpenGate() {
    {
        std::lock_guard lock(mutex_);
        gateOpen_ = true;
    }
    gateOpened_.notify_all();
}

}  // namespace testsupport
