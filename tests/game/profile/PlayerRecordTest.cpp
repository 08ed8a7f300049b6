/*
 * Drives the player record client and its server from both ends. The client tests set the stored
 * name, id and email, call the add, update or fetch component, step frames, and read the outcome
 * from the log, which is where the replies surface. With an interceptor in place, requests land in
 * `sent` and are answered at once, so one step is enough. Against a live loopback server the tests
 * step until a reply is logged, and each call there builds on the record the earlier ones stored.
 * The last test posts raw bodies straight to the server to pin its refusals.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/record_server/RecordServer.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebClient.h"
#include "engine/services/ServiceSettings.h"
#include "engine/store/PlayerPrefs.h"
#include "game/profile/AddDataHelper.h"
#include "game/profile/DatabaseHelper.h"
#include "game/profile/GetDataHelper.h"
#include "game/profile/PlayerData.h"
#include "game/profile/UpdateDataHelper.h"
#include "tests/support/HeadlessFixture.h"

using engine::Completer;
using engine::WebClient;
using engine::WebRequest;
using engine::WebResponse;

namespace {

// The three record components on one scene object, as the scene would hold them.
class PlayerRecordTest : public testsupport::HeadlessFixture {
  protected:
    // The test bodies reach the components through their static `instance` pointers, so all three
    // must be on the object before any test runs.
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("record");
        go->AddComponent<AddDataHelper>();
        go->AddComponent<GetDataHelper>();
        go->AddComponent<UpdateDataHelper>();
    }
    // Points the record client at a server.
    void UseServer(const std::string& url) {
        // Copies the current settings and changes one field, so the other services keep their
        // values.
        engine::ServiceSettings s = engine::ServiceSettings::Current();
        s.recordServer = url;
        engine::ServiceSettings::Set(s);
    }
    // Answers every request with `reply` (or fails it with `error`), keeping what was sent.
    void Fake(std::string reply, std::string error = "") {
        // The strings are captured by value because the interceptor outlives this call's
        // arguments. A non-empty `error` selects failure, and `reply` is then ignored.
        WebClient::SetInterceptor([this, reply, error](const WebRequest& r, Completer<WebResponse>& c) {
            // `sent` keeps growing over repeated Fake calls, so a test that counts requests in a
            // loop has to clear it.
            sent.push_back(r);
            if (error.empty())
                c.Complete(WebResponse{200, reply});
            else
                c.Fail(error);
            return true;
        });
    }
    // Steps frames (giving the loopback a moment between them) until a line containing `part` shows.
    bool StepUntilLogged(const std::string& part) {
        // A matching line already in the log ends the wait at once, so each caller waits for text
        // that no earlier step has logged.
        return StepUntil(
            [&] {
                WebClient::WaitForActivity(20);
                return LogCount(part) > 0;
            },
            1000);
    }

    std::vector<WebRequest> sent;
};

TEST_F(PlayerRecordTest, AddAndUpdateSendTheRecordWithNothingStored) {
    // Nothing has to listen at this address, since the interceptor answers the requests.
    UseServer("http://127.0.0.1:9/base");
    Fake("OK");
    AddDataHelper::instance->AddNewPlayer();
    UpdateDataHelper::instance->UpdatePlayer();
    Step();
    // Stops the test here if a request is missing, because `sent[0]` and `sent[1]` are indexed
    // below.
    ASSERT_EQ(sent.size(), 2u);
    for (const WebRequest& r : sent) {
        EXPECT_EQ(r.method, "POST");
        // Values that were never stored are sent as empty strings, not left out. The comparison is
        // on text, so key order and spacing count too.
        EXPECT_EQ(r.body, R"({"GAME":"Zarvel","NAME":"","FBID":"","EMAIL":""})");
        EXPECT_EQ(r.headers, std::vector<std::string>{"Content-Type: application/json"});
    }
    // The base's own path, "/base", is kept and the endpoint name is added after one slash.
    EXPECT_EQ(sent[0].url, "http://127.0.0.1:9/base/gameaddplayer");
    EXPECT_EQ(sent[1].url, "http://127.0.0.1:9/base/gameupdateplayer");
    EXPECT_TRUE(Logged("<color=green> AddNewPlayer: is called  </color>"));
    EXPECT_TRUE(Logged("<color=green> UpdatePlayer: is called  </color>"));
}

TEST_F(PlayerRecordTest, StoredStringsAreEscapedAsJsonRequires) {
    // Covers a quote, a backslash, a newline and a tab, which have short escapes, and Devanagari
    // letters, which must pass through as plain UTF-8.
    engine::PlayerPrefs::SetString("playerName", "Ana \"Ace\" \\ \n\tराम");
    engine::PlayerPrefs::SetString("fbID", "12\u0001");
    engine::PlayerPrefs::SetString("email", "a@b.c");
    const std::string body = PlayerData().ToJson();
    EXPECT_EQ(body,
              "{\"GAME\":\"Zarvel\",\"NAME\":\"Ana \\\"Ace\\\" \\\\ \\n\\tराम\",\"FBID\":\"12\\u0001\","
              "\"EMAIL\":\"a@b.c\"}");
    // Parsing the body back shows that the escapes restore the stored string, not merely that they
    // look right.
    EXPECT_EQ(nlohmann::json::parse(body)["NAME"], "Ana \"Ace\" \\ \n\tराम");
    EXPECT_EQ(PlayerData::FetchBody("x\"y"), R"({"FBID":"x\"y"})");
}

TEST_F(PlayerRecordTest, RepliesGoToTheLogAsTheyCome) {
    // Each entry of `lines` must be logged, while each entry of `notLogged` is a fragment that no
    // line may contain.
    struct Case {
        const char* name;
        std::string reply, error;
        std::vector<std::string> lines;
        std::vector<std::string> notLogged;
    };
    const Case cases[] = {
        {"add: Exist", "Exist", "", {"Result: Exist", "Updating User"}, {"User Registered"}},
        {"add: OK", "OK", "", {"Result: OK", "User Registered"}, {"Updating User"}},
        {"add: failed", "", "Timeout was reached", {"Timeout was reached"}, {"Result: "}},
    };
    for (const Case& c : cases) {
        // Without this the OK case would still find "Updating User" from the Exist case before it
        // and fail.
        logLines.clear();
        Fake(c.reply, c.error);
        AddDataHelper::instance->AddNewPlayer();
        Step();
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Logged(line)) << c.name << ": " << line;
        for (const std::string& part : c.notLogged)
            EXPECT_EQ(LogCount(part), 0) << c.name << ": " << part;
    }
}

TEST_F(PlayerRecordTest, FetchRepliesGoToTheLogAsTheyCome) {
    struct Case {
        const char* name;
        std::string reply;
        std::vector<std::string> lines;
        // Counts the lines caused by the reply, leaving out the one that the call itself logs.
        int logLinesAfterCall;
    };
    // Where two lines are expected but only one is listed, as for the object and the non-JSON
    // text, the second is counted without its wording being checked. An empty reply logs nothing
    // at all.
    const Case cases[] = {
        {"an array",
         R"([{"GAME":"Zarvel"}])",
         {"Got PLayer All Data[{\"GAME\":\"Zarvel\"}]", R"([{"GAME":"Zarvel"}])"},
         2},
        {"Error", "Error", {"Got PLayer All DataError", "Ther was internal server error !!!"}, 2},
        {"empty", "", {}, 0},
        {"an object", R"({"GAME":1})", {"Got PLayer All Data{\"GAME\":1}"}, 2},
        {"not JSON", "<html>", {"Got PLayer All Data<html>"}, 2},
    };
    for (const Case& c : cases) {
        logLines.clear();
        Fake(c.reply);
        // Without this the second case would see two requests and stop at the size check.
        sent.clear();
        GetDataHelper::instance->GetPlayerAllData("fb-7");
        Step();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, R"({"FBID":"fb-7"})");
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Logged(line)) << c.name << ": " << line;
        // The call's own line, then what the reply gave.
        EXPECT_EQ(static_cast<int>(logLines.size()) - 1, c.logLinesAfterCall) << c.name;
    }
}

TEST_F(PlayerRecordTest, TalksToTheRecordServer) {
    RecordServer::Settings settings;
    // Port 0 lets the system pick a free port, so the address is taken from the server once it is
    // running.
    settings.port = 0;
    RecordServer server(settings);
    std::string error;
    ASSERT_TRUE(server.Open(&error)) << error;
    ASSERT_TRUE(server.Start());
    UseServer(server.Url());
    engine::PlayerPrefs::SetString("playerName", "Mira");
    engine::PlayerPrefs::SetString("fbID", "fb-1");

    AddDataHelper::instance->AddNewPlayer();
    ASSERT_TRUE(StepUntilLogged("User Registered"));
    EXPECT_TRUE(Logged("Result: OK"));
    // The name and id are unchanged, so the server finds the record already there and answers
    // "Exist".
    AddDataHelper::instance->AddNewPlayer();
    ASSERT_TRUE(StepUntilLogged("Updating User"));
    EXPECT_TRUE(Logged("Result: Exist"));

    // The email is stored only after both adds, so its presence in the fetched record proves that
    // the update reached the server.
    engine::PlayerPrefs::SetString("email", "mira@example.org");
    UpdateDataHelper::instance->UpdatePlayer();
    ASSERT_TRUE(StepUntilLogged("Result: Updated"));

    GetDataHelper::instance->GetPlayerAllData("fb-1");
    ASSERT_TRUE(StepUntilLogged("Got PLayer All Data"));
    // The array holds a single object, so the second add did not create another record for the
    // same id.
    EXPECT_TRUE(Logged(
        R"(Got PLayer All Data[{"GAME":"Zarvel","NAME":"Mira","FBID":"fb-1","EMAIL":"mira@example.org"}])"));
    server.Stop();
}

TEST(RecordServerTest, RefusesWhatIsNotARecordAndBodiesOverTheLimit) {
    RecordServer::Settings settings;
    settings.port = 0;
    // Small enough that the case with 300 filler characters goes over it, while the other bodies
    // stay under.
    settings.maxBodyBytes = 256;
    RecordServer server(settings);
    std::string error;
    ASSERT_TRUE(server.Open(&error)) << error;
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.port());
    struct Case {
        const char* path;
        std::string body;
        int status;
        std::string reply;
    };
    // "[1]" is valid JSON but is refused because the top level must be an object. An unknown
    // player is not an HTTP error: the update answers 200 with "Not Found" and the fetch answers
    // 200 with an empty array.
    const Case cases[] = {
        {"/tonk/gameaddplayer", "not json", 400, "Bad Request: the body is not a JSON object"},
        {"/tonk/gameaddplayer", "[1]", 400, "Bad Request: the body is not a JSON object"},
        {"/tonk/gameaddplayer", R"({"GAME":"Zarvel"})", 400, "Bad Request: \"FBID\" is missing"},
        {"/tonk/gameaddplayer", R"({"GAME":"Zarvel","FBID":3})", 400,
         "Bad Request: \"FBID\" is not a string"},
        {"/tonk/gameaddplayer", R"({"GAME":"Zarvel","FBID":")" + std::string(300, 'x') + "\"}", 413, ""},
        {"/tonk/gameupdateplayer", R"({"GAME":"Zarvel","FBID":"nobody"})", 200, "Not Found"},
        {"/tonk/gamegetplayer", R"({"FBID":"nobody"})", 200, "[]"},
    };
    for (const Case& c : cases) {
        auto res = client.Post(c.path, c.body, "application/json");
        // The result is empty when no response arrived, and it is dereferenced on the next line.
        ASSERT_TRUE(res) << c.path << " " << c.body;
        EXPECT_EQ(res->status, c.status) << c.body;
        // An empty expected reply means that only the status is checked, as in the 413 case.
        if (!c.reply.empty()) {
            EXPECT_EQ(res->body, c.reply) << c.body;
        }
    }
    server.Stop();
}

}  // namespace
