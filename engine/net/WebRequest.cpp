/*
 * Builds GET and POST requests, setting the fields each one needs and leaving the timeouts and the
 * body limit at the defaults of WebRequest.
 */
#include "engine/net/WebRequest.h"

#include <utility>

namespace engine {

WebRequest WebRequest::Get(std::string url) {
    WebRequest request;
    request.url = std::move(url);
    return request;
}

WebRequest WebRequest::Post(std::string url, std::string body, const std::string& contentType) {
    WebRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers.push_back("Content-Type: " + contentType);
    return request;
}

}  // namespace engine
