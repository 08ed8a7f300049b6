#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One web request as the game asks for it: a method, an address (http, https or file), headers, a
// body, and the limits every request carries. A transfer that passes a limit fails with an error
// text; nothing waits longer than timeoutSeconds, and no reply larger than maxBodyBytes is kept.
struct WebRequest {
    static constexpr double kDefaultConnectTimeout = 10;
    static constexpr double kDefaultTimeout = 30;
    static constexpr size_t kDefaultMaxBodyBytes = 2u << 20;

    std::string method = "GET";
    std::string url;
    // Each "Name: value".
    std::vector<std::string> headers;
    // Sent as it is (for POST and other methods with a body).
    std::string body;
    // Seconds allowed to reach the server.
    double connectTimeoutSeconds = kDefaultConnectTimeout;
    // Seconds allowed for the whole transfer, on the engine's real-time clock and on the wall clock.
    double timeoutSeconds = kDefaultTimeout;
    // The largest reply body kept; a larger one fails the request.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;

    static WebRequest Get(std::string url);
    // A POST of body with the header "Content-Type: <contentType>".
    static WebRequest Post(std::string url, std::string body, const std::string& contentType);
};

// What a completed request gives: the HTTP status (0 for a file) and the reply body.
struct WebResponse {
    long status = 0;
    std::string body;
};

}  // namespace engine
