/*
 * Checks how the service settings come out of JSON: good keys replace the defaults, and an input
 * that cannot be used gives one problem line and leaves the defaults standing. The tests load text
 * or a file, then read the settings back through the static Current(), which the whole program
 * shares. Because of that sharing the fixture loads the defaults again after each test, before the
 * base fixture takes down its part. Settings put in by hand instead of loaded last until the
 * engine is reset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/net/WebClient.h"
#include "engine/services/ServiceSettings.h"
#include "engine/store/ResourceFolder.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class ServiceSettingsTest : public testsupport::HeadlessFixture {
  protected:
    // What a test loads stays loaded for the rest of the program; the defaults go back.
    void TearDown() override {
        ServiceSettings::LoadText(ServiceSettings::DefaultsJson(), "defaults");
        HeadlessFixture::TearDown();
    }
};

TEST_F(ServiceSettingsTest, ShippedFileHoldsTheDefaults) {
    std::ifstream in(ServiceSettings::DefaultFile());
    ASSERT_TRUE(in.good()) << ServiceSettings::DefaultFile();
    std::stringstream text;
    text << in.rdbuf();
    // Both sides are parsed before they are compared, so spacing and the order of keys in the file
    // do not matter, only the values.
    EXPECT_EQ(nlohmann::json::parse(text.str()), nlohmann::json::parse(ServiceSettings::DefaultsJson()));
}

TEST_F(ServiceSettingsTest, DefaultsPointIntoTheResourceFolder) {
    const ServiceSettings s = ServiceSettings::Defaults();
    // The expected addresses are built from the folder in use, so the test holds wherever the
    // resources lie.
    const std::string resources = WebClient::FileUrl(ResourceFolder::Path());
    EXPECT_EQ(s.connectivityCheck, resources + "/online.txt");
    // The two parts are joined with nothing between them, so the slash before the file name has to
    // come from the settings themselves.
    EXPECT_EQ(s.moreGames.api + s.moreGames.androidId, resources + "/moregames/android.json");
    EXPECT_EQ(s.notifications.eveningTime, "21:45:00");
    EXPECT_FALSE(s.notifications.bonusDelaySeconds.has_value());
    EXPECT_EQ(s.adText("audienceNetwork", "banner"), "house-audience-banner");
    // An unknown network gives an empty text, not an error.
    EXPECT_EQ(s.adText("nonesuch", "banner"), "");
}

TEST_F(ServiceSettingsTest, GoodKeysReplaceDefaultsAndTheRestStay) {
    // The text names only some keys inside "moreGames" and "ads". Nested objects are merged key by
    // key, so iosId and the admob interstitial keep their defaults although their neighbours
    // change.
    std::vector<std::string> problems = ServiceSettings::LoadText(
        R"({"recordServer":"http://127.0.0.1:9000/r","moreGames":{"androidId":"x"},
            "notifications":{"bonusDelaySeconds":20},"ads":{"admob":{"banner":"b"}}})",
        "test.json");
    EXPECT_TRUE(problems.empty());
    const ServiceSettings& s = ServiceSettings::Current();
    EXPECT_EQ(s.recordServer, "http://127.0.0.1:9000/r");
    EXPECT_EQ(s.moreGames.androidId, "x");
    EXPECT_EQ(s.moreGames.iosId, "ios.json");
    // The field is optional: an unset one never equals 20.0, so this also proves that it was set.
    EXPECT_EQ(s.notifications.bonusDelaySeconds, 20.0);
    EXPECT_EQ(s.adText("admob", "banner"), "b");
    EXPECT_EQ(s.adText("admob", "interstitial"), "house-admob-interstitial");
}

TEST_F(ServiceSettingsTest, BadInputGivesALineAndTheDefaults) {
    struct Case {
        const char* name;
        std::string text;
        // Looked for both in the returned problem and in the debug log.
        std::string linePart;
    };
    // Each text holds exactly one fault, because the loop expects exactly one problem. The first
    // breaks off after the colon and fails as JSON; the second parses, but its top level is an
    // array.
    const Case cases[] = {
        {"not JSON", "{\"packageId\": ", "is not JSON text"},
        {"an array", "[1,2]", "holds a array, not an object"},
        {"a wrong type", R"({"packageId": 7})", "\"packageId\" should be a string, not a number"},
        {"an object where a text goes", R"({"storeLink": {"a": 1}})", "\"storeLink\" should be a string"},
        {"a text where an object goes", R"({"moreGames": "x"})", "\"moreGames\" should be a object"},
        {"an unknown key", R"({"moreGame": {}})", "unknown key \"moreGame\""},
        {"a bad time of day", R"({"notifications": {"eveningTime": "25:00"}})", "notifications.eveningTime"},
        {"a text for a delay", R"({"notifications": {"eveningDelaySeconds": "5"}})", "a number or null"},
    };
    const ServiceSettings defaults = ServiceSettings::Defaults();
    for (const Case& c : cases) {
        // Lines of the case before would otherwise count towards the single log line expected
        // below.
        logLines.clear();
        std::vector<std::string> problems = ServiceSettings::LoadText(c.text, "test.json");
        // Stops the test here when the list is empty, since problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_NE(problems[0].find(c.linePart), std::string::npos) << c.name << ": " << problems[0];
        EXPECT_EQ(LogCount(c.linePart), 1) << c.name;
        const ServiceSettings& s = ServiceSettings::Current();
        // These include the fields the bad values aimed at: "25:00" must leave the evening time at
        // 21:45:00, and the text "5" must leave the delay unset.
        EXPECT_EQ(s.packageId, defaults.packageId) << c.name;
        EXPECT_EQ(s.storeLink, defaults.storeLink) << c.name;
        EXPECT_EQ(s.moreGames.api, defaults.moreGames.api) << c.name;
        EXPECT_EQ(s.notifications.eveningTime, "21:45:00") << c.name;
        EXPECT_FALSE(s.notifications.eveningDelaySeconds.has_value()) << c.name;
    }
}

TEST_F(ServiceSettingsTest, MissingFileGivesALineAndTheDefaults) {
    std::vector<std::string> problems = ServiceSettings::Load(dataDir / "none.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("could not be read"), std::string::npos) << problems[0];
    EXPECT_EQ(ServiceSettings::Current().recordServer, ServiceSettings::Defaults().recordServer);
}

TEST_F(ServiceSettingsTest, SettingsATestSetsLastUntilAFreshStart) {
    ServiceSettings s = ServiceSettings::Defaults();
    s.packageId = "other";
    ServiceSettings::Set(s);
    EXPECT_EQ(ServiceSettings::Current().packageId, "other");
    // Set changed the current settings without any load; the reset puts the loaded ones back in
    // their place.
    Engine::Reset();
    EXPECT_EQ(ServiceSettings::Current().packageId, ServiceSettings::Loaded().packageId);
}

}  // namespace
