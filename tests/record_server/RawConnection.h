#pragma once
#include <chrono>
#include <string>

namespace recordtest {

// A plain TCP connection to a server on this machine, for requests no HTTP client would send:
// bodies that trickle in, chunks over the limit.
class RawConnection {
  public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False once the server has closed the connection (or it broke).
    bool Send(const std::string& bytes);
    // Reads until the server closes the connection or `most` passes; what came.
    std::string ReadAll(std::chrono::milliseconds most);

  private:
    int fd_ = -1;
};

}  // namespace recordtest
