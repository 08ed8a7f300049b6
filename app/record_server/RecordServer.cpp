/*
 * Serves three JSON POST operations by reading and checking each request, calling a RecordStore
 * and turning the status it gives into a reply. The constructor only prepares the HTTP server;
 * Open must follow, as it makes the store and registers the handlers that use it, and then Run
 * serves on the caller's thread or Start on one of its own. A request meets the length check set
 * in Open first, then ReadBody and ParseObject, which fill in the error reply themselves, so a
 * handler just returns when they give nothing. Stop wakes waits on clients before it closes the
 * store and joins the thread.
 */
#include "app/record_server/RecordServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/record_server/GuardedHttpServer.h"
#include "app/record_server/RecordStore.h"
#include "app/record_server/RequestStream.h"

namespace {

using nlohmann::ordered_json;

// An indent of -1 writes everything on one line. The replace handler puts U+FFFD where stored text
// is not valid UTF-8; the default handler would throw instead.
std::string Compact(const ordered_json& v) {
    return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void BadRequest(httplib::Response& res, const std::string& why) {
    res.status = 400;
    std::string text = "Bad Request: ";
    text.append(why);
    res.set_content(text, "text/plain");
}

void Reply(httplib::Response& res, const std::string& text) {
    res.set_content(text, "text/plain");
}

// Failures of the database: "Error" as the game's client knows it, or 503 when it may come back.
void ReplyFailure(httplib::Response& res, RecordStore::Status status) {
    if (status == RecordStore::Status::kUnavailable) {
        res.status = 503;
        res.set_content("Service Unavailable: the database cannot be reached", "text/plain");
    } else {
        // No status is set, so the library sends 200 and only the text tells of the failure.
        Reply(res, "Error");
    }
}

// Reads the body, refusing one over `max` bytes however it comes (with a length or in chunks): 413,
// or 408 when the request's time ran out, or 400 when the client broke off.
std::optional<std::string> ReadBody(const httplib::ContentReader& reader, size_t max,
                                    httplib::Response& res) {
    std::string body;
    bool tooLarge = false;
    bool read = reader([&](const char* data, size_t n) {
        // Checked before appending, so the body held never passes the limit: with a limit of 16384
        // and 16000 bytes held, a piece of 500 is dropped and returning false ends the read.
        if (body.size() + n > max) {
            tooLarge = true;
            return false;
        }
        body.append(data, n);
        return true;
    });
    if (read)
        return body;
    RequestStream* stream = GuardedHttpServer::Current();
    // The library can refuse a body by its own limit and set 413 without the callback above seeing
    // too much, so its status counts as well.
    if (tooLarge || res.status == 413) {
        res.status = 413;
        if (stream)
            stream->MarkUnread();
    } else if (stream && stream->timedOut()) {
        res.status = 408;
    } else {
        res.status = 400;
    }
    return std::nullopt;
}

// A text field of the body; a missing one reads empty when optional. A NUL character is refused:
// no database keeps it in text alike.
bool Field(const ordered_json& body, const char* key, bool required, std::string* out, std::string* why) {
    auto it = body.find(key);
    if (it == body.end()) {
        if (required) {
            *why = std::string("\"") + key + "\" is missing";
            return false;
        }
        // A missing NAME or EMAIL goes to the store as empty text, and Update passes it on like
        // any other value rather than keeping the old one.
        out->clear();
        return true;
    }
    // A JSON null is refused here too: an optional field may be left out, but not sent as null.
    if (!it->is_string()) {
        *why = std::string("\"") + key + "\" is not a string";
        return false;
    }
    *out = it->get<std::string>();
    if (out->find('\0') != std::string::npos) {
        *why = std::string("\"") + key + "\" holds a NUL character";
        return false;
    }
    return true;
}

std::optional<ordered_json> ParseObject(const std::string& text, httplib::Response& res) {
    // Without exceptions a syntax error comes back as a discarded value. Valid JSON of another
    // kind, such as [1], parses but fails the object test.
    ordered_json body = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (body.is_discarded() || !body.is_object()) {
        BadRequest(res, "the body is not a JSON object");
        return std::nullopt;
    }
    return body;
}

std::optional<PlayerRecord> ParseRecord(const httplib::ContentReader& reader, size_t max,
                                        httplib::Response& res) {
    std::optional<std::string> text = ReadBody(reader, max, res);
    if (!text)
        return std::nullopt;
    std::optional<ordered_json> body = ParseObject(*text, res);
    if (!body)
        return std::nullopt;
    PlayerRecord r;
    std::string why;
    // The chain stops at the first bad field, so `why` names that one alone: an empty object is
    // answered with "GAME" is missing.
    if (!Field(*body, "GAME", true, &r.game, &why) || !Field(*body, "FBID", true, &r.fbId, &why) ||
        !Field(*body, "NAME", false, &r.name, &why) || !Field(*body, "EMAIL", false, &r.email, &why)) {
        BadRequest(res, why);
        return std::nullopt;
    }
    return r;
}

}  // namespace

RecordServer::RecordServer(Settings settings) : settings_(std::move(settings)) {
    // Read from settings_, since the parameter has been moved from. The write timeout is not among
    // the settings and keeps its default of 5000 ms.
    GuardedHttpServer::Limits limits;
    limits.requestDeadline = settings_.requestDeadline;
    limits.workers = settings_.workers;
    limits.active = settings_.active;
    limits.backlog = settings_.backlog;
    server_ = std::make_unique<GuardedHttpServer>(limits);
}

// Destroying a std::thread that is still joinable ends the process, so the thread must be joined
// before the members go.
RecordServer::~RecordServer() {
    Stop();
}

bool RecordServer::Open(std::string* error) {
    // Opened before the address is bound, so a database failure takes no port and no request can
    // reach a handler while store_ is empty.
    store_ = RecordStore::Open(settings_.database, settings_.postgres, settings_.connections, error);
    if (!store_)
        return false;
    server_->set_payload_max_length(settings_.maxBodyBytes);
    // A declared length over the limit is refused before any of the body is read.
    const size_t max = settings_.maxBodyBytes;
    server_->set_pre_routing_handler([max](const httplib::Request& req, httplib::Response& res) {
        const std::string length = req.get_header_value("Content-Length");
        // Up to 18 digits fit in 64 bits; anything longer is refused without parsing. With a limit
        // of 16384, "16384" passes and "16385" does not. Text that is no number parses as 0 and
        // passes, leaving ReadBody to count the real bytes.
        if (!length.empty() && (length.size() > 18 || std::strtoull(length.c_str(), nullptr, 10) > max)) {
            res.status = 413;
            if (RequestStream* stream = GuardedHttpServer::Current())
                stream->MarkUnread();
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const std::string base = settings_.basePath;
    using Reader = httplib::ContentReader;
    // The handlers hold `this`, which stays valid because the class cannot be copied or moved.
    server_->Post(base + "/gameaddplayer",
                  [this](const httplib::Request& q, httplib::Response& s, const Reader& r) { Add(q, s, r); });
    server_->Post(base + "/gamegetplayer",
                  [this](const httplib::Request& q, httplib::Response& s, const Reader& r) { Get(q, s, r); });
    server_->Post(base + "/gameupdateplayer", [this](const httplib::Request& q, httplib::Response& s,
                                                     const Reader& r) { Update(q, s, r); });
    // Either way a failed bind leaves port_ at -1, so one test below covers both. With port 0 the
    // library returns the port the system chose.
    if (settings_.port == 0) {
        port_ = server_->bind_to_any_port(settings_.host.c_str());
    } else {
        port_ = server_->bind_to_port(settings_.host.c_str(), settings_.port) ? settings_.port : -1;
    }
    if (port_ <= 0 || !server_->SetBacklog()) {
        *error =
            std::string("cannot listen on ") + settings_.host + " port " + std::to_string(settings_.port);
        return false;
    }
    return true;
}

void RecordServer::Run() {
    server_->listen_after_bind();
}

bool RecordServer::Start() {
    thread_ = std::thread([this] {
        Run();
        // Stop polls this flag because join() has no time limit of its own.
        finished_ = true;
    });
    // stop() before the server runs is lost, and join() would then wait for ever.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // After about five seconds of waiting this may be false while the thread still exists; Stop or
    // the destructor then joins it.
    return server_->is_running();
}

void RecordServer::Stop() {
    // Once joined, the thread is no longer joinable, so a second Stop, such as the destructor's,
    // does not come this way again.
    if (thread_.joinable()) {
        for (int i = 0; i < 5000 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // No more waiting on clients; requests already read are still answered, for a second at
        // most: after that the database is closed to them (503), so a stalled database cannot hold
        // the stop up either.
        server_->Shutdown();
        for (int i = 0; i < 100 && !finished_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (store_)
            store_->Close();
        thread_.join();
    } else if (server_->is_running()) {
        // Run was called directly, so there is no thread to join. The store stays open here, and
        // the one-second limit on database work does not apply.
        server_->Shutdown();
    }
}

// Uses the bound port rather than the one asked for, so it is meaningful only after Open has
// succeeded.
std::string RecordServer::Url() const {
    return "http://" + settings_.host + ":" + std::to_string(port_) + settings_.basePath;
}

void RecordServer::Add(const httplib::Request&, httplib::Response& res, const httplib::ContentReader& body) {
    std::optional<PlayerRecord> r = ParseRecord(body, settings_.maxBodyBytes, res);
    if (!r)
        return;
    RecordStore::Status s = store_->Add(*r);
    // A record that exists already is an ordinary answer, sent with status 200 and told apart by
    // its text.
    if (s == RecordStore::Status::kOk || s == RecordStore::Status::kExists)
        Reply(res, s == RecordStore::Status::kExists ? "Exist" : "OK");
    else
        ReplyFailure(res, s);
}

void RecordServer::Get(const httplib::Request&, httplib::Response& res,
                       const httplib::ContentReader& reader) {
    std::optional<std::string> text = ReadBody(reader, settings_.maxBodyBytes, res);
    if (!text)
        return;
    std::optional<ordered_json> body = ParseObject(*text, res);
    if (!body)
        return;
    std::string fbId, why;
    if (!Field(*body, "FBID", true, &fbId, &why)) {
        BadRequest(res, why);
        return;
    }
    std::vector<PlayerRecord> found;
    RecordStore::Status s = store_->Fetch(fbId, &found);
    if (s != RecordStore::Status::kOk) {
        ReplyFailure(res, s);
        return;
    }
    // Made an array from the start so that no records gives []; a default value would be written
    // as null.
    ordered_json records = ordered_json::array();
    for (const PlayerRecord& f : found) {
        ordered_json record;
        // ordered_json keeps the order of insertion, so these lines fix the order of the fields in
        // the reply.
        record["GAME"] = f.game;
        record["NAME"] = f.name;
        record["FBID"] = f.fbId;
        record["EMAIL"] = f.email;
        records.push_back(std::move(record));
    }
    Reply(res, Compact(records));
}

void RecordServer::Update(const httplib::Request&, httplib::Response& res,
                          const httplib::ContentReader& body) {
    std::optional<PlayerRecord> r = ParseRecord(body, settings_.maxBodyBytes, res);
    if (!r)
        return;
    RecordStore::Status s = store_->Update(*r);
    // A missing record is answered with the text "Not Found" under status 200, not with a 404.
    if (s == RecordStore::Status::kOk || s == RecordStore::Status::kNotFound)
        Reply(res, s == RecordStore::Status::kNotFound ? "Not Found" : "Updated");
    else
        ReplyFailure(res, s);
}
