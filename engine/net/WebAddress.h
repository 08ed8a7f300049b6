#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An address split into its parts as RFC 3986 reads one (scheme, authority, path, query,
// fragment), for what the game does with addresses itself: resolving a link against the page it
// is on, and finding the local path a file:// address names. Neither needs the web client's
// library, so reading local files never loads it.
class WebAddress {
  public:
    // The parts of text, or nothing when it holds a control character (a byte below 32 or 127).
    static std::optional<WebAddress> Parse(std::string_view text);

    // ref resolved against base, as a browser resolves a link on the page at base (an absolute ref
    // stays itself, its dot segments removed); empty when base has no scheme or either holds a
    // control character. The scheme comes out in lower case, a web address with no path gets "/",
    // and spaces and bytes above 127 are percent-encoded.
    static std::string Resolve(std::string_view base, std::string_view ref);
    // The local path a file:// address names: no host or "localhost", its path absolute, dot
    // segments removed and percent-decoded, with no zero byte. Nothing when it names none.
    static std::optional<std::string> FilePath(std::string_view url);
    // The path with its "." and ".." segments taken out (RFC 3986, 5.2.4).
    static std::string RemoveDotSegments(std::string_view path);

    std::string ToString() const;

    std::string scheme;  // as written; empty when there is none
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

}  // namespace engine
