/*
 * Splits addresses into parts, joins a reference to a base, and finds the path in a file address.
 * Parse cuts pieces off the front of the text in order; Resolve picks each part from the reference
 * or the base and writes the result with ToString. An optional part that is present but empty
 * differs from an absent one, and that difference decides which query is used and which delimiters
 * are written.
 */
#include "engine/net/WebAddress.h"

#include <algorithm>
#include <cctype>

#include "engine/net/PercentEncoding.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A letter first, then letters, digits, + - or a dot. Text that fails this before a colon is left
// in the path by Parse.
bool IsScheme(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

// The reference's path put after the base's folder (RFC 3986, 5.2.3).
std::string Merge(const WebAddress& base, std::string_view path) {
    // "x" against the path "/d/e.html" gives "/d/x". A host with an empty path gives "/x", and a
    // base path with no slash gives just "x".
    std::string out;
    if (base.authority && base.path.empty()) {
        out.push_back('/');
    } else {
        const size_t slash = base.path.rfind('/');
        if (slash != std::string::npos)
            out.assign(base.path, 0, slash + 1);
    }
    out.append(path);
    return out;
}

// Spaces and bytes above 127, which a link in a list may hold as they are, as %XX.
std::string EncodeLoose(const std::string& text) {
    // A % is left alone, so parts already encoded are not encoded twice.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c > 127) {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return std::nullopt;
    WebAddress a;
    // Whichever delimiter comes first decides: in "a/b:c" the slash does, so the colon belongs to
    // the path.
    const size_t colon = text.find_first_of(":/?#");
    if (colon != std::string_view::npos && text[colon] == ':' && IsScheme(text.substr(0, colon))) {
        a.scheme.assign(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    if (text.starts_with("//")) {
        text.remove_prefix(2);
        // When nothing is found, npos is larger than the size, so min gives the end of the text.
        // The later searches work the same way.
        const size_t end = std::min(text.find_first_of("/?#"), text.size());
        a.authority.emplace(text.substr(0, end));
        text.remove_prefix(end);
    }
    const size_t pathEnd = std::min(text.find_first_of("?#"), text.size());
    a.path.assign(text.substr(0, pathEnd));
    text.remove_prefix(pathEnd);
    if (text.starts_with('?')) {
        const size_t end = std::min(text.find('#'), text.size());
        // end counts from the question mark: for "?q#f" it is 2, and one character is taken.
        a.query.emplace(text.substr(1, end - 1));
        text.remove_prefix(end);
    }
    if (text.starts_with('#'))
        a.fragment.emplace(text.substr(1));
    return a;
}

std::string WebAddress::RemoveDotSegments(std::string_view path) {
    // Each step takes a piece off the front of `in`, so a long path is done in one pass.
    std::string_view in = path;
    std::string out;
    out.reserve(path.size());
    // Erases the last slash and what follows it. On an empty out it does nothing, so extra ".."
    // segments cannot climb above the start.
    auto dropLastSegment = [&out] {
        const size_t slash = out.rfind('/');
        out.erase(slash == std::string::npos ? 0 : slash);
    };
    while (!in.empty()) {
        if (in.starts_with("../")) {
            in.remove_prefix(3);
        } else if (in.starts_with("./")) {
            in.remove_prefix(2);
        } else if (in.starts_with("/./")) {
            // Leaves the second slash, which begins the next segment. "/a/b/../c" builds "/a/b",
            // drops back to "/a", then adds "/c".
            in.remove_prefix(2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.starts_with("/../")) {
            in.remove_prefix(3);
            dropLastSegment();
        } else if (in == "/..") {
            in = "/";
            dropLastSegment();
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            // Searching from 1 keeps a leading slash with its segment and takes at least one
            // character, so the loop ends.
            const size_t end = std::min(in.find('/', 1), in.size());
            out.append(in.substr(0, end));
            in.remove_prefix(end);
        }
    }
    return out;
}

std::string WebAddress::Resolve(std::string_view base, std::string_view ref) {
    const std::optional<WebAddress> b = Parse(base);
    const std::optional<WebAddress> r = Parse(ref);
    if (!b || !r || b->scheme.empty())
        return {};
    // RFC 3986, 5.2.2.
    WebAddress t;
    if (!r->scheme.empty()) {
        t = *r;
        t.path = RemoveDotSegments(r->path);
    } else {
        if (r->authority) {
            t.authority = r->authority;
            t.path = RemoveDotSegments(r->path);
            t.query = r->query;
        } else {
            if (r->path.empty()) {
                // A reference such as "?p" or "#f" keeps the base's path as it stands. Its own
                // query wins even when empty; otherwise the base's query stays.
                t.path = b->path;
                t.query = r->query ? r->query : b->query;
            } else {
                t.path = RemoveDotSegments(r->path[0] == '/' ? r->path : Merge(*b, r->path));
                t.query = r->query;
            }
            t.authority = b->authority;
        }
        t.scheme = b->scheme;
    }
    // The base's fragment is never carried over.
    t.fragment = r->fragment;
    // Lowered before the comparison below, so "HTTP" gets its slash too.
    t.scheme = Lower(t.scheme);
    if ((t.scheme == "http" || t.scheme == "https") && t.authority && t.path.empty())
        t.path.push_back('/');
    return EncodeLoose(t.ToString());
}

std::optional<std::string> WebAddress::FilePath(std::string_view url) {
    const std::optional<WebAddress> a = Parse(url);
    if (!a || Lower(a->scheme) != "file")
        return std::nullopt;
    if (a->authority && !a->authority->empty() && Lower(*a->authority) != "localhost")
        return std::nullopt;
    if (!a->path.starts_with('/'))
        return std::nullopt;
    std::string path = PercentEncoding::Decode(RemoveDotSegments(a->path));
    // Checked after decoding, since %00 becomes a zero byte only then, and it would end the path
    // early as a C string.
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

std::string WebAddress::ToString() const {
    std::string out;
    if (!scheme.empty())
        out.append(scheme).append(":");
    if (authority)
        out.append("//").append(*authority);
    out.append(path);
    if (query)
        out.append("?").append(*query);
    if (fragment)
        out.append("#").append(*fragment);
    return out;
}

}  // namespace engine
