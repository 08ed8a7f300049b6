/*
 * Runs the more-games list frame by frame and checks its entries, its log lines, the requests it
 * makes and the files it leaves in the data folder. In the first group of tests an interceptor
 * answers from a map of replies, so a test fills the map, builds the list, steps a few frames and
 * looks at the outcome. The last test uses a real loopback server instead, to see a request hang
 * and time out. MoreGames::isLoaded and MoreGames::startLoading are static and outlive a list
 * object, so a test that builds a second list sets them again first.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebClient.h"
#include "engine/sdl/PictureCodec.h"
#include "engine/services/ServiceSettings.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/outreach/AppData.h"
#include "game/outreach/MoreGames.h"
#include "game/profile/StorageHandler.h"
#include "game/scenes/OutreachTemplate.h"
#include "tests/support/FakeOpenLink.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LoopbackServer.h"

using engine::Completer;
using engine::WebRequest;
using engine::WebResponse;
using nlohmann::json;

namespace {

// Must equal the api and androidId set in SetUp, joined: the "…?id=" part followed by "A". It is
// the key of the list's own address in both maps.
constexpr const char* kListUrl = "http://games.test/sheet?id=A";

// A more-games list on its own, with the web service answered by the test: each address gets the
// reply the test set for it (an address with none fails as a server that cannot be reached).
class MoreGamesTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::ServiceSettings s = engine::ServiceSettings::Current();
        s.moreGames.api = "http://games.test/sheet?id=";
        s.moreGames.androidId = "A";
        s.packageId = "tonk";
        s.storeDetailsLink = "http://store.test/details?id=";
        engine::ServiceSettings::Set(s);
        // The answer is given before the interceptor returns, so no test of this fixture has to
        // wait on a network and small fixed numbers of frames are enough.
        engine::WebClient::SetInterceptor([this](const WebRequest& r, Completer<WebResponse>& c) {
            // Counted before the lookup, so requests that go on to fail are counted too. The retry
            // test depends on this.
            requests[r.url] += 1;
            auto it = replies.find(r.url);
            if (it == replies.end())
                c.Fail("Could not resolve host");
            else
                c.Complete(WebResponse{200, it->second});
            return true;
        });
    }
    // Builds the list's object as the menu's popup holds it.
    MoreGames* MakeList() {
        // The list is given a size before the template fills it, and a null popup, so it stands on
        // its own here.
        engine::GameObject* list = engine::GameObject::Create("List");
        list->transform().SetSize({680, 240});
        OutreachTemplate::MoreGamesList(list, nullptr);
        return list->GetComponent<MoreGames>();
    }
    static json Entry(const std::string& name, const std::string& package, const std::string& image) {
        return json{{"App_Name", name}, {"Package_Name", package}, {"Image", image}};
    }
    static std::string Png(uint32_t colour, int side = 48) {
        std::vector<uint8_t> png = engine::PictureCodec::EncodePng(engine::Picture(side, side, colour));
        return std::string(png.begin(), png.end());
    }
    // A list of n apps, their icons served.
    json Apps(int n) {
        json sheet = json::array();
        for (int i = 0; i < n; ++i) {
            const std::string icon = "icons/" + std::to_string(i) + ".png";
            sheet.push_back(Entry("App " + std::to_string(i), "org.example.app" + std::to_string(i), icon));
            replies["http://games.test/" + icon] = Png(0x3366ccff);
        }
        return sheet;
    }
    // Replaces any earlier reply for the list, so a test can call it midway to bring the service
    // back.
    void Serve(const json& sheet) { replies[kListUrl] = json{{"Sheet1", sheet}}.dump(); }
    static std::vector<std::string> Titles(const MoreGames& games) {
        std::vector<std::string> out;
        for (engine::GameObject* e : games.Entries())
            out.push_back(e->GetComponent<AppData>()->appname);
        return out;
    }
    static std::vector<int> Ids(const MoreGames& games) {
        std::vector<int> out;
        for (engine::GameObject* e : games.Entries())
            out.push_back(e->GetComponent<AppData>()->id);
        return out;
    }

    // Reply bodies by full address. They are looked up at the time of the request, so a change
    // takes effect from the next one.
    std::map<std::string, std::string> replies;
    // Number of requests by full address. Reading an address that was never asked for adds it with
    // a count of 0, which is why tests can compare with 0 directly.
    std::map<std::string, int> requests;
};

TEST_F(MoreGamesTest, OwnPackageIsLeftOutAndTheOthersAreNumberedWithoutAGap) {
    json sheet = Apps(4);
    // The entry has the packageId from SetUp and is put second, where a gap would show: numbering
    // by place in the sheet would give 0, 2, 3, 4 instead of 0, 1, 2, 3.
    sheet.insert(sheet.begin() + 1, Entry("Tonk", "tonk", "icons/own.png"));
    Serve(sheet);
    MoreGames* games = MakeList();
    Step(3);
    EXPECT_TRUE(Logged("Requesting data"));
    EXPECT_TRUE(Logged("Setting Up More Games"));
    EXPECT_EQ(Titles(*games), (std::vector<std::string>{"App 0", "App 1", "App 2", "App 3"}));
    EXPECT_EQ(Ids(*games), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(MoreGames::isLoaded);
    // The whole "Sheet1" array is kept, own entry included.
    EXPECT_EQ(StorageHandler::LoadData(MoreGames::kCacheName), sheet);
    EXPECT_EQ(requests[kListUrl], 1);
    EXPECT_EQ(requests["http://games.test/icons/own.png"], 0);
}

TEST_F(MoreGamesTest, TwelveFreshEntriesAreBuiltOverThreeFrames) {
    Serve(Apps(12));
    MoreGames* games = MakeList();
    // Stops on the first frame that has entries, so the steps below can follow the building frame
    // by frame: 5, then 10, then 12.
    ASSERT_TRUE(StepUntil([&] { return !games->Entries().empty(); }, 30));
    EXPECT_EQ(games->Entries().size(), 5u);
    // The flag stays false while the list is partly built and turns true with the last entry.
    EXPECT_FALSE(MoreGames::isLoaded);
    Step();
    EXPECT_EQ(games->Entries().size(), 10u);
    Step();
    EXPECT_EQ(games->Entries().size(), 12u);
    EXPECT_TRUE(MoreGames::isLoaded);
}

TEST_F(MoreGamesTest, AnIconDownloadedOnceIsReadFromItsFileTheNextTime) {
    Serve(Apps(2));
    MoreGames* games = MakeList();
    Step(3);
    ASSERT_EQ(games->Entries().size(), 2u);
    EXPECT_EQ(requests["http://games.test/icons/0.png"], 1);
    // The file name is "app", the title and ".png", so the title "App 0" gives "appApp 0.png".
    EXPECT_TRUE(std::filesystem::exists(dataDir / "appApp 0.png"));
    auto* icon = games->Entries()[0]->FindChild("Icon")->GetComponent<engine::Image>();
    EXPECT_TRUE(icon->enabled());
    EXPECT_EQ(icon->sprite.kind, "loaded");

    // A later visit: the exit flow found the cache, so the list is built from it, icons from files.
    engine::Destroy(games->gameObject());
    Step();
    // isLoaded set beforehand tells the new list that a kept copy exists, so it reads that copy
    // and does not ask the service. The request counts below staying at 1 show it. startLoading
    // sets the building off and is expected to be false again afterwards.
    MoreGames::isLoaded = true;
    MoreGames::startLoading = true;
    MoreGames* again = MakeList();
    Step(2);
    EXPECT_EQ(Titles(*again), (std::vector<std::string>{"App 0", "App 1"}));
    EXPECT_EQ(requests["http://games.test/icons/0.png"], 1);
    EXPECT_EQ(requests[kListUrl], 1);
    EXPECT_FALSE(MoreGames::startLoading);
    EXPECT_TRUE(again->Entries()[0]->FindChild("Icon")->GetComponent<engine::Image>()->enabled());
}

TEST_F(MoreGamesTest, ATitleThatIsNotPlainNamesNoFileOutsideTheDataFolder) {
    // Letters and spaces are kept as they are. Any other title here becomes "%" and the hex of its
    // UTF-8 bytes: "../../x" is 2e 2e 2f 2e 2e 2f 78, and the three Hindi code points take three
    // bytes each. The 150 letters are plain but too long, so they give a name of fixed length;
    // just its size is compared, so the digits written in the expected name do not matter.
    EXPECT_EQ(AppData::IconFileName("Word Harbor"), "appWord Harbor.png");
    EXPECT_EQ(AppData::IconFileName("../../x"), "app%2e2e2f2e2e2f78.png");
    EXPECT_EQ(AppData::IconFileName("खेल"), "app%e0a496e0a587e0a4b2.png");
    EXPECT_EQ(AppData::IconFileName(std::string(150, 'a')).size(),
              std::string("app%h0123456789abcdef.png").size());
    // Two different titles must not share a file, or one app would show the other's icon. Turning
    // "/" into "_2f" would make these two collide.
    EXPECT_NE(AppData::IconFileName("/"), AppData::IconFileName("_2f"));

    Serve(json::array({Entry("../../x", "org.example.x", "icons/x.png")}));
    replies["http://games.test/icons/x.png"] = Png(0xff0000ff);
    MoreGames* games = MakeList();
    Step(3);
    ASSERT_EQ(games->Entries().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "app%2e2e2f2e2e2f78.png"));
    // Two levels above the data folder is where "../../x.png" would lead if the title were joined
    // to the folder as a path.
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path().parent_path() / "x.png"));
}

TEST_F(MoreGamesTest, BadRepliesAreLoggedAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::string reply;
        std::string logPart;
        size_t entries;
    };
    // The first four replies are rejected whole. The last has three elements: an object without a
    // package, the number 7 and a complete entry. The first two are skipped and one entry is
    // built.
    const Case cases[] = {
        {"not JSON", "<html>busy</html>", "is not a JSON object", 0},
        {"an array", "[1,2]", "is not a JSON object", 0},
        {"no Sheet1", R"({"Sheet2":[]})", "has no \"Sheet1\" list", 0},
        {"Sheet1 not an array", R"({"Sheet1":{"App_Name":"x"}})", "has no \"Sheet1\" list", 0},
        {"entries missing keys",
         R"({"Sheet1":[{"App_Name":"No package","Image":"i.png"},7,{"App_Name":"Ok","Package_Name":"p","Image":"i.png"}]})",
         "without the texts App_Name, Package_Name and Image", 1},
    };
    for (const Case& c : cases) {
        // The log, the counts and the static flags carry over from case to case. Without this
        // reset a case could pass on the previous one's log line, or find the list marked as
        // loaded and never ask for it.
        logLines.clear();
        requests.clear();
        MoreGames::isLoaded = false;
        MoreGames::startLoading = true;
        replies[kListUrl] = c.reply;
        MoreGames* games = MakeList();
        // Far more frames than building one entry takes, so a repeated request would have time to
        // show in the count.
        Step(20);
        EXPECT_GE(LogCount(c.logPart), 1) << c.name;
        EXPECT_EQ(games->Entries().size(), c.entries) << c.name;
        // A reply that came is not asked for again.
        EXPECT_EQ(requests[kListUrl], 1) << c.name;
        engine::Destroy(games->gameObject());
        Step();
    }
}

TEST_F(MoreGamesTest, IconsThatAreNotPicturesOrTooLargeLeaveTheEntryWithoutOne) {
    Serve(json::array({Entry("Text", "p1", "icons/t.png"), Entry("Huge", "p2", "icons/h.png"),
                       Entry("Gone", "p3", "icons/missing.png"), Entry("Fine", "p4", "icons/f.png")}));
    replies["http://games.test/icons/t.png"] = "not a picture";
    // Declares 5000 x 5000 pixels: refused before it is decoded.
    std::string huge = Png(0x00ff00ff, 8);
    // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, high byte first. 0x1388
    // is 5000, so a picture of 8 pixels a side claims to be 5000.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = static_cast<char>(0x88);
    huge[20] = 0, huge[21] = 0, huge[22] = 0x13, huge[23] = static_cast<char>(0x88);
    replies["http://games.test/icons/h.png"] = huge;
    replies["http://games.test/icons/f.png"] = Png(0x00ff00ff);
    MoreGames* games = MakeList();
    Step(3);
    ASSERT_EQ(games->Entries().size(), 4u);
    std::vector<bool> shown;
    for (engine::GameObject* e : games->Entries())
        shown.push_back(e->FindChild("Icon")->GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true}));
    // The two are "Text" and "Huge". "Gone" has no reply set, so it fails as a request and logs
    // the host error instead.
    EXPECT_EQ(LogCount("is not a picture"), 2);
    EXPECT_TRUE(Logged("Could not resolve host"));
    // Bytes that do not decode are not kept, so they cannot be taken for the icon on a later
    // visit.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "appText.png"));
}

TEST_F(MoreGamesTest, OfflineNothingIsRequestedAndAFailedFetchIsTriedAgain) {
    bool online = false;
    // Captures the local by reference, so setting online below changes what the list sees without
    // replacing the function.
    MoreGames::internetAvailable = [&] { return online; };
    MoreGames* games = MakeList();
    Step(10);
    EXPECT_TRUE(requests.empty());
    // Online, but the service cannot be reached: the spinner goes, and the next step tries again.
    online = true;
    Step();
    // The interceptor fails the request at once, so a second attempt has already gone out by the
    // end of this step.
    EXPECT_GE(requests[kListUrl], 2);
    EXPECT_GE(LogCount("Error: Could not resolve host"), 2);
    EXPECT_FALSE(games->spinner->activeSelf());
    Serve(Apps(1));
    Step(2);
    EXPECT_EQ(games->Entries().size(), 1u);
}

TEST_F(MoreGamesTest, ACorruptCacheGivesNoListAndIsDeleted) {
    // This is well-formed JSON, but plain text is not a form in which StorageHandler accepts the
    // kept list, so the file counts as corrupt.
    std::ofstream(dataDir / "App_Data.bin") << R"({"Sheet1":[]})";
    // Sends the list to the kept copy instead of the service. When that copy proves unusable, the
    // list stays empty and no request is made in its place.
    MoreGames::isLoaded = true;
    MoreGames* games = MakeList();
    Step(2);
    EXPECT_TRUE(games->Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir / "App_Data.bin"));
    EXPECT_TRUE(requests.empty());
}

TEST_F(MoreGamesTest, ATapOpensTheEntrysStorePage) {
    engine::FakeOpenLink* opener = engine::FakeOpenLink::Install();
    Serve(json::array({Entry("Odd", "org.example.a&b=c d", "icons/o.png")}));
    MoreGames* games = MakeList();
    Step(3);
    ASSERT_EQ(games->Entries().size(), 1u);
    ASSERT_TRUE(games->Entries()[0]->GetComponent<engine::Button>()->Press());
    // The package name is escaped before it joins the link: "&" becomes %26, "=" %3D and the space
    // %20. Left as it is, the "&" would end the id and start another parameter.
    EXPECT_EQ(opener->opened,
              std::vector<std::string>{"http://store.test/details?id=org.example.a%26b%3Dc%20d"});
}

}  // namespace

namespace {

// The list against a real server on the loopback that does not answer until the test lets it.
class MoreGamesServerTest : public testsupport::HeadlessFixture {};

TEST_F(MoreGamesServerTest, AServerThatDoesNotAnswerHoldsNoFrameAndIsTriedAgainAfterItsTimeout) {
    testsupport::LoopbackServer server;
    std::atomic<int> asked{0};
    // The handler runs on a thread of the server, hence the atomic counter. It waits at the gate
    // until the test calls OpenGate, so the client has a connection but no reply.
    server.server().Get("/sheet", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        server.WaitAtGate();
        res.set_content(R"({"Sheet1":[{"App_Name":"Late","Package_Name":"p","Image":"none.png"}]})",
                        "application/json");
    });
    ASSERT_TRUE(server.Start());
    engine::ServiceSettings s = engine::ServiceSettings::Current();
    s.moreGames.api = server.Url("/sheet");
    s.moreGames.androidId = "";
    engine::ServiceSettings::Set(s);
    engine::GameObject* list = engine::GameObject::Create("List");
    list->transform().SetSize({680, 240});
    OutreachTemplate::MoreGamesList(list, nullptr);
    MoreGames* games = list->GetComponent<MoreGames>();

    // 25 s of frames: the request waits, the spinner turns, nothing else is asked.
    StepSeconds(25);
    // Gives the network a real moment before the checks, so that an answer or an error already on
    // its way would be noticed.
    engine::WebClient::WaitForActivity(50);
    Step();
    EXPECT_TRUE(games->spinner->activeSelf());
    // One request after 25 s means the list did not send more while the first was waiting.
    EXPECT_EQ(engine::WebClient::inFlight(), 1u);
    EXPECT_TRUE(games->Entries().empty());
    // Past the request's 30 s the fetch fails and the next step asks again.
    StepSeconds(6);
    EXPECT_TRUE(Logged("Error: Timeout was reached"));
    // The request that timed out no longer counts, so this one is the new attempt. 25 s and 6 s
    // make 31 s, just past the limit.
    EXPECT_EQ(engine::WebClient::inFlight(), 1u);
    server.OpenGate();
    ASSERT_TRUE(StepUntil(
        [&] {
            engine::WebClient::WaitForActivity(20);
            return !games->Entries().empty();
        },
        1000));
    ASSERT_EQ(games->Entries().size(), 1u);
    EXPECT_EQ(games->Entries()[0]->GetComponent<AppData>()->appname, "Late");
    EXPECT_FALSE(games->spinner->activeSelf());
    // A lower bound, because both the request that timed out and its repeat may have reached the
    // handler.
    EXPECT_GE(asked.load(), 1);
}

}  // namespace
