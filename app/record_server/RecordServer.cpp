/*
 * Serves player records over HTTP from an SQLite table, with one POST route each to add, get and
 * update. Open must succeed first: it prepares the database, sets the routes and binds the port.
 * Then either Run serves on the caller's thread or Start serves on a thread of its own, until
 * Stop. Each handler parses the JSON body, takes the mutex that guards the one shared connection,
 * runs a single statement and answers in plain text. A malformed body gets status 400, whereas a
 * database failure is told by the word Error.
 */
#include "app/record_server/RecordServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

using nlohmann::ordered_json;

struct Record {
    std::string game, name, fbId, email;
};

// Writes the JSON on one line. Bytes that are not valid UTF-8 are replaced, where the default
// handler would throw.
std::string Compact(const ordered_json& v) {
    return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void BadRequest(httplib::Response& res, const std::string& why) {
    res.status = 400;
    res.set_content("Bad Request: " + why, "text/plain");
}

void Reply(httplib::Response& res, const std::string& text) {
    res.set_content(text, "text/plain");
}

// A text field of the body; a missing one reads empty when optional.
bool Field(const ordered_json& body, const char* key, bool required, std::string* out, std::string* why) {
    auto it = body.find(key);
    if (it == body.end()) {
        if (required) {
            *why = std::string("\"") + key + "\" is missing";
            return false;
        }
        out->clear();
        return true;
    }
    // A JSON null counts as present but not a string, so it is refused even for an optional field.
    if (!it->is_string()) {
        *why = std::string("\"") + key + "\" is not a string";
        return false;
    }
    *out = it->get<std::string>();
    return true;
}

// On failure the 400 answer is already written, so a caller has only to return.
std::optional<ordered_json> ParseObject(const httplib::Request& req, httplib::Response& res) {
    // With exceptions off, bad JSON comes back as a discarded value; valid JSON of another kind,
    // such as an array, is refused by the same test.
    ordered_json body = ordered_json::parse(req.body, nullptr, /*allow_exceptions=*/false);
    if (body.is_discarded() || !body.is_object()) {
        BadRequest(res, "the body is not a JSON object");
        return std::nullopt;
    }
    return body;
}

std::optional<Record> ParseRecord(const httplib::Request& req, httplib::Response& res) {
    std::optional<ordered_json> body = ParseObject(req, res);
    if (!body)
        return std::nullopt;
    Record r;
    std::string why;
    // The chain stops at the first field that fails, so why names that one.
    if (!Field(*body, "GAME", true, &r.game, &why) || !Field(*body, "FBID", true, &r.fbId, &why) ||
        !Field(*body, "NAME", false, &r.name, &why) || !Field(*body, "EMAIL", false, &r.email, &why)) {
        BadRequest(res, why);
        return std::nullopt;
    }
    return r;
}

// One prepared statement, finalized when it goes.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    // After a failed prepare stmt_ is null, which sqlite3_finalize accepts as a no-op.
    ~Statement() { sqlite3_finalize(stmt_); }
    bool ok() const { return ok_; }
    // Parameters count from 1. A failure sticks in ok_: later binds are skipped and Step returns
    // SQLITE_ERROR, so callers need check only Step. SQLITE_TRANSIENT has SQLite copy the text,
    // which may then go before the step.
    void Bind(int i, const std::string& text) {
        ok_ = ok_ && sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT) == SQLITE_OK;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // Columns count from 0, unlike parameters. The text is copied because SQLite's pointer lasts
    // only until the next step; a NULL column reads as empty.
    std::string Text(int column) {
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, column)) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

}  // namespace

RecordServer::RecordServer(Settings settings)
    : settings_(std::move(settings)), server_(std::make_unique<httplib::Server>()) {}

RecordServer::~RecordServer() {
    // Serving ends before the connection closes, since the handlers use db_.
    Stop();
    if (db_)
        sqlite3_close(db_);
}

bool RecordServer::Open(std::string* error) {
    // A failed open usually still leaves a handle, which supplies the message here and is closed
    // by the destructor.
    if (sqlite3_open(settings_.database.c_str(), &db_) != SQLITE_OK) {
        *error = "cannot open the database " + settings_.database + ": " + sqlite3_errmsg(db_);
        return false;
    }
    // Waits up to two seconds for a lock held by another connection before giving up.
    sqlite3_busy_timeout(db_, 2000);
    char* message = nullptr;
    if (sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE IF NOT EXISTS players (game TEXT NOT NULL, fbid TEXT NOT NULL, "
                     "name TEXT NOT NULL, email TEXT NOT NULL, PRIMARY KEY (game, fbid));",
                     nullptr, nullptr, &message) != SQLITE_OK) {
        *error = "cannot prepare the database " + settings_.database + ": " + (message ? message : "?");
        sqlite3_free(message);
        return false;
    }
    server_->set_payload_max_length(settings_.maxBodyBytes);
    // One request per connection: no worker waits on an idle connection, so Stop is prompt.
    server_->set_keep_alive_max_count(1);
    const std::string base = settings_.basePath;
    server_->Post(base + "/gameaddplayer",
                  [this](const httplib::Request& q, httplib::Response& s) { Add(q, s); });
    server_->Post(base + "/gamegetplayer",
                  [this](const httplib::Request& q, httplib::Response& s) { Get(q, s); });
    server_->Post(base + "/gameupdateplayer",
                  [this](const httplib::Request& q, httplib::Response& s) { Update(q, s); });
    // Port 0 lets the system choose a free port, and port_ keeps the one received. Either kind of
    // bind leaves -1 on failure, which the test below catches.
    if (settings_.port == 0) {
        port_ = server_->bind_to_any_port(settings_.host.c_str());
    } else {
        port_ = server_->bind_to_port(settings_.host.c_str(), settings_.port) ? settings_.port : -1;
    }
    if (port_ <= 0) {
        *error = "cannot listen on " + settings_.host + " port " + std::to_string(settings_.port);
        return false;
    }
    return true;
}

// Blocks until the server is stopped.
void RecordServer::Run() {
    server_->listen_after_bind();
}

bool RecordServer::Start() {
    thread_ = std::thread([this] { Run(); });
    // stop() before the server runs is lost, and join() would then wait for ever.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // False when the server is not running after some five seconds of waiting.
    return server_->is_running();
}

// Handles both ways of serving: a thread from Start is waited for and joined, while a Run on
// another thread is only told to stop. A second call finds nothing to join.
void RecordServer::Stop() {
    if (thread_.joinable()) {
        for (int i = 0; i < 5000 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_->stop();
        thread_.join();
    } else if (server_->is_running()) {
        server_->stop();
    }
}

std::string RecordServer::Url() const {
    // Uses the port actually bound, which differs from the setting when that is 0.
    return "http://" + settings_.host + ":" + std::to_string(port_) + settings_.basePath;
}

void RecordServer::Add(const httplib::Request& req, httplib::Response& res) {
    std::optional<Record> r = ParseRecord(req, res);
    if (!r)
        return;
    // The server runs handlers on several worker threads. The lock is held to the end, so the
    // sqlite3_changes count below belongs to this insert.
    std::lock_guard lock(dbMutex_);
    Statement insert(db_, "INSERT OR IGNORE INTO players (game, fbid, name, email) VALUES (?, ?, ?, ?)");
    insert.Bind(1, r->game);
    insert.Bind(2, r->fbId);
    insert.Bind(3, r->name);
    insert.Bind(4, r->email);
    if (insert.Step() != SQLITE_DONE) {
        Reply(res, "Error");
        return;
    }
    // The primary key is game and fbid together. A row already there makes the insert change
    // nothing, so the old name and email stay and the answer is Exist.
    Reply(res, sqlite3_changes(db_) == 0 ? "Exist" : "OK");
}

void RecordServer::Get(const httplib::Request& req, httplib::Response& res) {
    std::optional<ordered_json> body = ParseObject(req, res);
    if (!body)
        return;
    std::string fbId, why;
    if (!Field(*body, "FBID", true, &fbId, &why)) {
        BadRequest(res, why);
        return;
    }
    std::lock_guard lock(dbMutex_);
    // One FBID may have a row for each of several games, so the answer is an array; no match gives
    // [].
    Statement select(db_, "SELECT game, name, fbid, email FROM players WHERE fbid = ? ORDER BY game");
    select.Bind(1, fbId);
    ordered_json records = ordered_json::array();
    int step;
    while ((step = select.Step()) == SQLITE_ROW) {
        ordered_json record;
        record["GAME"] = select.Text(0);
        record["NAME"] = select.Text(1);
        record["FBID"] = select.Text(2);
        record["EMAIL"] = select.Text(3);
        records.push_back(std::move(record));
    }
    // The loop also ends on an error, and the rows gathered until then are dropped.
    Reply(res, step == SQLITE_DONE ? Compact(records) : "Error");
}

void RecordServer::Update(const httplib::Request& req, httplib::Response& res) {
    std::optional<Record> r = ParseRecord(req, res);
    if (!r)
        return;
    std::lock_guard lock(dbMutex_);
    Statement update(db_, "UPDATE players SET name = ?, email = ? WHERE game = ? AND fbid = ?");
    update.Bind(1, r->name);
    update.Bind(2, r->email);
    update.Bind(3, r->game);
    update.Bind(4, r->fbId);
    if (update.Step() != SQLITE_DONE) {
        Reply(res, "Error");
        return;
    }
    // SQLite counts the rows matched, even when the new values equal the old, so zero means that
    // no such player exists.
    Reply(res, sqlite3_changes(db_) == 0 ? "Not Found" : "Updated");
}
