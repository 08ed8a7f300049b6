#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Completer.h"
#include "engine/core/Pending.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Sends web requests without ever blocking a frame: transfers run in libcurl's multi interface,
// which the engine polls once per frame on the main thread (at the start of the frame, so a reply
// that arrived is seen by the routine step of the same frame). libcurl is loaded at the first http
// or https request (CurlLibrary); without it such a request fails with CurlLibrary::kMissing and
// file addresses are read all the same. A routine awaits the answer:
//
//   Result<WebResponse> r = co_await WebClient::Send(WebRequest::Get(url));
//
// The result is an error for a transport failure (no connection, a timeout, a reply over the size
// limit, an unreadable file) and for an HTTP status of 400 or above; otherwise it holds the status
// and body. Only http, https and file addresses are fetched, and a redirect may not change the
// scheme (so a web reply can never send the client to a local file). A file address is read on one
// of FileReader's threads, with the request's limits, and only when it names a regular file (a FIFO
// or a device is refused without waiting on it). A transfer that nobody awaits any more (its
// Pending and every routine waiting on it gone) is cancelled at the next poll.
class WebClient {
  public:
    // Answers a request instead of the network (tests): return true after taking over the
    // completer (complete it now or keep it to complete later), false to let the request go out.
    using Interceptor = std::function<bool(const WebRequest& request, Completer<WebResponse>& completer)>;

    static Pending<WebResponse> Send(WebRequest request);
    static Pending<WebResponse> Get(const std::string& url) { return Send(WebRequest::Get(url)); }

    // Advances every transfer and completes the finished ones; the engine calls it once per frame.
    static void Poll();
    // Waits at most milliseconds for network activity on the transfers in flight, then polls
    // (tests use it between frames so a loopback reply has time to arrive; it is never a sleep of
    // game time). Returns at once when nothing is in flight.
    static void WaitForActivity(int milliseconds);
    // The longest the frame's poll waits for a file read that has not finished: 0 (never) unless
    // set. Runs on a manual clock (tests, the simulator, screenshots) set it so that a local file
    // answers in the frame after it was asked for, whatever the machine's load; while it is set, a
    // file is read at once on the thread that asks (the poll would wait for it all the same).
    static void SetFileReadWait(int milliseconds);
    // Transfers not yet completed.
    static size_t inFlight();
    // Ends every transfer; their routines see kOperationAbandoned.
    static void CancelAll();
    static void SetInterceptor(Interceptor interceptor);

    // The address ref resolved against base, as a browser would resolve a link on the page at base
    // (an absolute ref stays as it is); empty when either cannot be parsed.
    static std::string Resolve(const std::string& base, const std::string& ref);
    // The file:// address of a local file, its path percent-encoded.
    static std::string FileUrl(const std::filesystem::path& path);
    // The scheme of an address in lower case ("http", "file"), empty when it has none.
    static std::string SchemeOf(const std::string& url);
    // Whether an address taken from a reply keeps to the kind of the address the reply came from:
    // a web reply (http, https) may name web addresses only, a file may name files only.
    static bool SameKind(const std::string& from, const std::string& named);
};

}  // namespace engine
