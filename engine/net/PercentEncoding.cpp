#include "engine/net/PercentEncoding.h"

#include <curl/curl.h>

#include <algorithm>
#include <new>

namespace engine {

std::string PercentEncoding::Encode(std::string_view text) {
    // libcurl refuses a text beyond a few megabytes in one call; the encoding goes byte by byte, so
    // pieces encoded in turn give the same address.
    constexpr size_t kPiece = 1 << 20;
    std::string out;
    for (size_t at = 0; at < text.size(); at += kPiece) {
        const size_t size = std::min(kPiece, text.size() - at);
        char* encoded = curl_easy_escape(nullptr, text.data() + at, static_cast<int>(size));
        if (encoded == nullptr)
            throw std::bad_alloc();
        out.append(encoded);
        curl_free(encoded);
    }
    return out;
}

std::string PercentEncoding::EncodePath(std::string_view path) {
    std::string out;
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        out.append(Encode(path.substr(start, slash == std::string_view::npos ? slash : slash - start)));
        if (slash == std::string_view::npos)
            return out;
        out.push_back('/');
        start = slash + 1;
    }
}

}  // namespace engine
