#pragma once
#include <string>
#include <string_view>

namespace engine {

// Percent-encoding for the pieces of an address the game puts together (a package id or a search
// text after a link, a file path after file://): every byte but the unreserved ones (letters,
// digits and - . _ ~) becomes %XX in capitals. Decoding turns each %XX back into its byte.
class PercentEncoding {
  public:
    // One part of an address: a slash is encoded too.
    static std::string Encode(std::string_view text);
    // A path: each piece between slashes encoded, the slashes kept.
    static std::string EncodePath(std::string_view path);
    // Every %XX (two hexadecimal digits, either case) as its byte; a % not followed by two such
    // digits stays as it is.
    static std::string Decode(std::string_view text);
};

}  // namespace engine
