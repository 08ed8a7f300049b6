#include "engine/net/WebClient.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/FileReader.h"
#include "engine/net/PercentEncoding.h"
#include "engine/net/WebAddress.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// One transfer in flight. It owns everything libcurl points into (the request, and so the body
// sent with CURLOPT_POSTFIELDS, which libcurl does not copy; the header list; the error buffer).
// A file read has no libcurl handle: a FileReader thread fills in `file`.
struct Transfer {
    WebRequest request;
    Completer<WebResponse> completer;
    const CurlLibrary* curl = nullptr;  // set with easy
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<FileReader::Read> file;
    std::string received;
    bool tooLarge = false;
    double startedAt = 0;
    Clock::time_point startedAtWall;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy)
            curl->easy_cleanup(easy);
        if (headers)
            curl->slist_free_all(headers);
    }
};

// libcurl's socket interface: it says which sockets to watch and when its next timeout falls, and
// the frame's poll asks the system, in one call that never waits, whether any of them is ready.
// A frame with transfers that have nothing to do costs that one call and no more of libcurl.
struct Client {
    const CurlLibrary* curl = nullptr;  // the library multi was made with
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    WebClient::Interceptor interceptor;
    bool hooked = false;
    int fileReadWaitMs = 0;
    std::vector<pollfd> sockets;
    std::optional<Clock::time_point> timer;

    // The multi handle, made with library at the first web request; null when it cannot be made.
    CURLM* Multi(const CurlLibrary* library);
    void Watch(curl_socket_t s, int what) {
        auto it = std::find_if(sockets.begin(), sockets.end(), [s](const pollfd& p) { return p.fd == s; });
        if (what == CURL_POLL_REMOVE) {
            if (it != sockets.end())
                sockets.erase(it);
            return;
        }
        short events = 0;
        if (what == CURL_POLL_IN || what == CURL_POLL_INOUT)
            events |= POLLIN;
        if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT)
            events |= POLLOUT;
        if (it == sockets.end())
            sockets.push_back(pollfd{s, events, 0});
        else
            it->events = events;
    }
    // Lets libcurl act on ready sockets and on its timeout; waits at most `wait` milliseconds.
    void Drive(int wait) {
        int running = 0;
        if (timer) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*timer - Clock::now()).count();
            wait = static_cast<int>(std::clamp<long long>(left, 0, wait));
        }
        if (!sockets.empty() || wait > 0) {
            int ready = ::poll(sockets.data(), sockets.size(), wait);
            if (ready > 0) {
                // libcurl may change the list while it acts on one socket.
                std::vector<pollfd> seen = sockets;
                for (const pollfd& p : seen) {
                    if (p.revents == 0)
                        continue;
                    int mask = 0;
                    if (p.revents & (POLLIN | POLLHUP))
                        mask |= CURL_CSELECT_IN;
                    if (p.revents & POLLOUT)
                        mask |= CURL_CSELECT_OUT;
                    if (p.revents & (POLLERR | POLLNVAL))
                        mask |= CURL_CSELECT_ERR;
                    curl->multi_socket_action(multi, p.fd, mask, &running);
                }
            }
        }
        if (timer && Clock::now() >= *timer) {
            timer.reset();
            curl->multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
        }
    }
    void Remove(Transfer& t) {
        if (t.easy && multi)
            curl->multi_remove_handle(multi, t.easy);
    }
};

Client& TheClient() {
    static Client client;
    return client;
}

int OnSocket(CURL*, curl_socket_t s, int what, void*, void*) {
    TheClient().Watch(s, what);
    return 0;
}

int OnTimer(CURLM*, long milliseconds, void*) {
    if (milliseconds < 0)
        TheClient().timer.reset();
    else
        TheClient().timer = Clock::now() + std::chrono::milliseconds(milliseconds);
    return 0;
}

CURLM* Client::Multi(const CurlLibrary* library) {
    if (!multi) {
        multi = library->multi_init();
        if (!multi)
            return nullptr;
        curl = library;
        curl->multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &OnSocket);
        curl->multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &OnTimer);
    }
    return multi;
}

// A fresh engine has no transfers and no interceptor; the poll hook stays installed.
const bool kStaticsReset = Statics::Register([] {
    WebClient::CancelAll();
    TheClient().interceptor = nullptr;
    TheClient().fileReadWaitMs = 0;
});

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->received.size() + n > t->request.maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->received.append(data, n);
    return n;
}

long Millis(double seconds) {
    return static_cast<long>(std::clamp(seconds, 0.001, 24.0 * 3600) * 1000);
}

std::string TooLargeText(const WebRequest& request) {
    return "the reply is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
}

// Starts the read of a file:// address on a FileReader thread; false with the reason when it cannot.
// With a read wait set (a manual clock), the next poll would wait for the read anyway, so it is
// done here on the calling thread: the same answer in the same frame, without a hand-over to a
// reading thread and back (the simulator checks a local file dozens of times a round).
bool StartFileRead(Transfer& t, bool readNow, std::string* error) {
    const std::optional<std::string> path = WebAddress::FilePath(t.request.url);
    if (!path) {
        *error = "unsupported address: " + t.request.url;
        return false;
    }
    if (readNow) {
        auto read = std::make_shared<FileReader::Read>();
        FileReader::ReadRegularFile(*path, t.request.maxBodyBytes, read.get());
        read->done = true;
        t.file = std::move(read);
        return true;
    }
    t.file = FileReader::Start(*path, t.request.maxBodyBytes, error);
    return t.file != nullptr;
}

// Completes a file transfer whose read has finished; false while it reads.
bool FinishFileRead(Transfer& t) {
    std::lock_guard<std::mutex> lock(FileReader::mutex());
    if (!t.file->done)
        return false;
    if (t.file->tooLarge)
        t.completer.Fail(TooLargeText(t.request));
    else if (!t.file->ok)
        t.completer.Fail(t.file->error);
    else
        t.completer.Complete(WebResponse{0, std::move(t.file->body)});
    return true;
}

// Sets the transfer up in its easy handle; false with the reason when it cannot be sent at all
// (the web client's library missing among them: the request fails as a network failure does).
bool Configure(Transfer& t, Client& client, std::string* error) {
    const std::string scheme = WebClient::SchemeOf(t.request.url);
    if (scheme != "http" && scheme != "https") {
        *error = "unsupported address: " + t.request.url;
        return false;
    }
    const CurlLibrary* library = CurlLibrary::Get();
    if (!library) {
        *error = CurlLibrary::kMissing;
        return false;
    }
    if (!client.Multi(library)) {
        *error = "could not start a transfer";
        return false;
    }
    const CurlLibrary& curl = *client.curl;
    t.curl = &curl;
    t.easy = curl.easy_init();
    if (!t.easy) {
        *error = "could not start a transfer";
        return false;
    }
    CURL* e = t.easy;
    curl.easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
    curl.easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&t));
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A redirect keeps the scheme it started with: a web reply cannot point the client at a file.
    // A library too old to know these options could follow one anywhere, so it is not used.
    if (curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str()) != CURLE_OK) {
        *error = "the web client's library cannot keep a transfer to http and https";
        return false;
    }
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(t.request.connectTimeoutSeconds));
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(t.request.timeoutSeconds));
    curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes));
    // Compressed replies are unpacked; the size limit applies to what comes out.
    curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl.easy_setopt(e, CURLOPT_USERAGENT, "tonk");
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnData);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, &t);
    for (const std::string& h : t.request.headers)
        t.headers = curl.slist_append(t.headers, h.c_str());
    if (t.headers)
        curl.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (t.request.method == "POST") {
        curl.easy_setopt(e, CURLOPT_POST, 1L);
        curl.easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
    } else if (t.request.method != "GET") {
        curl.easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.request.method.c_str());
        if (!t.request.body.empty()) {
            curl.easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
            curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
        }
    }
    return true;
}

void Finish(Transfer& t, CURLcode code) {
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        t.completer.Fail(TooLargeText(t.request));
        return;
    }
    if (code != CURLE_OK) {
        t.completer.Fail(t.errorBuffer[0] ? std::string(t.errorBuffer)
                                          : std::string(t.curl->easy_strerror(code)));
        return;
    }
    long status = 0;
    t.curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        t.completer.Fail("HTTP error " + std::to_string(status));
        return;
    }
    t.completer.Complete(WebResponse{status, std::move(t.received)});
}

}  // namespace

Pending<WebResponse> WebClient::Send(WebRequest request) {
    Client& client = TheClient();
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    Pending<WebResponse> pending = t->completer.pending();
    if (client.interceptor && client.interceptor(t->request, t->completer))
        return pending;
    std::string error;
    const bool isFile = SchemeOf(t->request.url) == "file";
    if (isFile ? !StartFileRead(*t, client.fileReadWaitMs > 0, &error) : !Configure(*t, client, &error)) {
        t->completer.Fail(error);
        return pending;
    }
    if (!client.hooked) {
        Engine::AddHook(Engine::Phase::Input, &WebClient::Poll);
        client.hooked = true;
    }
    t->startedAt = Time::unscaledTime();
    t->startedAtWall = Clock::now();
    if (t->easy)
        client.curl->multi_add_handle(client.multi, t->easy);
    client.transfers.push_back(std::move(t));
    return pending;
}

void WebClient::Poll() {
    Client& client = TheClient();
    if (client.transfers.empty())
        return;
    const double now = Time::unscaledTime();
    const Clock::time_point wallNow = Clock::now();
    // A file read that has not finished may be given a moment (tests that step a manual clock).
    if (client.fileReadWaitMs > 0) {
        const auto until = wallNow + std::chrono::milliseconds(client.fileReadWaitMs);
        for (auto& t : client.transfers) {
            if (!t->file || !t->completer.wanted())
                continue;
            std::unique_lock<std::mutex> lock(FileReader::mutex());
            FileReader::finished().wait_until(lock, until, [&] { return t->file->done; });
        }
    }
    // Unwanted and overdue transfers end before libcurl is asked for more. The engine clock is the
    // one tests step; libcurl's own timeout covers the wall clock for its transfers, and the wall
    // clock is checked here for file reads.
    for (auto& t : client.transfers) {
        if (!t->completer.wanted())
            t->completer.Fail("cancelled");
        else if (t->file && FinishFileRead(*t))
            continue;
        else if (now - t->startedAt > t->request.timeoutSeconds ||
                 (t->file &&
                  wallNow - t->startedAtWall > std::chrono::duration<double>(t->request.timeoutSeconds)))
            t->completer.Fail("Timeout was reached");
    }
    if (!client.multi) {
        std::erase_if(client.transfers,
                      [](const std::unique_ptr<Transfer>& t) { return t->completer.completed(); });
        return;
    }
    client.Drive(0);
    int left = 0;
    while (CURLMsg* msg = client.curl->multi_info_read(client.multi, &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        char* priv = nullptr;
        client.curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto* t = reinterpret_cast<Transfer*>(priv);
        if (t && !t->completer.completed())
            Finish(*t, msg->data.result);
    }
    // Completing never runs a routine from here (the routine step resumes them), so the list is
    // not changed under this walk.
    std::erase_if(client.transfers, [&](const std::unique_ptr<Transfer>& t) {
        if (!t->completer.completed())
            return false;
        client.Remove(*t);
        return true;
    });
}

void WebClient::WaitForActivity(int milliseconds) {
    Client& client = TheClient();
    if (client.transfers.empty())
        return;
    const bool anyWeb = std::any_of(client.transfers.begin(), client.transfers.end(),
                                    [](const std::unique_ptr<Transfer>& t) { return t->easy != nullptr; });
    if (anyWeb) {
        client.Drive(std::max(0, milliseconds));
    } else {
        // Only file reads: wait until one of them has finished.
        std::unique_lock<std::mutex> lock(FileReader::mutex());
        FileReader::finished().wait_for(lock, std::chrono::milliseconds(std::max(0, milliseconds)), [&] {
            return std::any_of(client.transfers.begin(), client.transfers.end(),
                               [](const std::unique_ptr<Transfer>& t) { return t->file->done; });
        });
    }
    Poll();
}

void WebClient::SetFileReadWait(int milliseconds) {
    TheClient().fileReadWaitMs = std::max(0, milliseconds);
}

size_t WebClient::inFlight() {
    return TheClient().transfers.size();
}

void WebClient::CancelAll() {
    Client& client = TheClient();
    // Moved out first: failing a completer never calls back into the client, but the list is left
    // empty before any transfer is destroyed all the same.
    auto transfers = std::move(client.transfers);
    client.transfers.clear();
    for (auto& t : transfers)
        client.Remove(*t);
    transfers.clear();
}

void WebClient::SetInterceptor(Interceptor interceptor) {
    TheClient().interceptor = std::move(interceptor);
}

std::string WebClient::Resolve(const std::string& base, const std::string& ref) {
    return WebAddress::Resolve(base, ref);
}

std::string WebClient::FileUrl(const std::filesystem::path& path) {
    std::string out = "file://";
    out.append(PercentEncoding::EncodePath(std::filesystem::absolute(path).generic_string()));
    return out;
}

bool WebClient::SameKind(const std::string& from, const std::string& named) {
    auto kind = [](const std::string& url) {
        const std::string scheme = SchemeOf(url);
        if (scheme == "http" || scheme == "https")
            return 1;
        return scheme == "file" ? 2 : 0;
    };
    return kind(from) != 0 && kind(from) == kind(named);
}

std::string WebClient::SchemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

}  // namespace engine
