// The more-games list and its icons stay bounded in memory and on disk, however long the list.
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the heap's live bytes (its allocator interface; GCC ships no header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/media/LoadedSprites.h"
#include "engine/net/WebClient.h"
#include "engine/sdl/PictureCodec.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/outreach/AppData.h"
#include "game/outreach/IconCache.h"
#include "game/outreach/MoreGames.h"
#include "game/scenes/OutreachTemplate.h"
#include "tests/support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Completer;
using engine::WebRequest;
using engine::WebResponse;
using nlohmann::json;

constexpr const char* kListUrl = "http://games.test/sheet";
constexpr const char* kIconPrefix = "http://games.test/i/";

// The process's resident memory. Under AddressSanitizer, which keeps freed memory aside for a while
// (so resident memory grows with everything ever freed), the heap's live bytes instead.
long ResidentKb() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#endif
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// An icon of side pixels that compresses about as badly as a photo does, different for each seed.
std::string NoisyPng(unsigned seed, int side = 128) {
    engine::Picture picture(side, side, 0);
    uint32_t x = seed * 2654435761u + 1;
    for (uint32_t& p : picture.pixels()) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        p = (x & 0xffffff00u) | 0xff;
    }
    std::vector<uint8_t> png = engine::PictureCodec::EncodePng(picture);
    return std::string(png.begin(), png.end());
}

class MoreGamesLimitsTest : public testsupport::HeadlessFixture {
  protected:
    // The service answered here: the list set by the test, and a noisy icon for every i/<n>.png.
    void UseService() {
        engine::ServiceSettings s = engine::ServiceSettings::Current();
        s.moreGames.api = kListUrl;
        s.moreGames.androidId = "";
        engine::ServiceSettings::Set(s);
        engine::WebClient::SetInterceptor([this](const WebRequest& r, Completer<WebResponse>& c) {
            requests[r.url] += 1;
            if (r.url == kListUrl)
                c.Complete(WebResponse{200, list});
            else if (r.url.rfind(kIconPrefix, 0) == 0)
                c.Complete(
                    WebResponse{200, NoisyPng(static_cast<unsigned>(std::hash<std::string>{}(r.url)))});
            else
                c.Fail("Could not resolve host");
            return true;
        });
    }
    void Serve(const json& sheet) { list = json{{"Sheet1", sheet}}.dump(); }
    static json Entry(const std::string& name, const std::string& icon) {
        return json{{"App_Name", name}, {"Package_Name", "org.example." + name}, {"Image", icon}};
    }
    MoreGames* MakeList(engine::CanvasGroup* popup = nullptr) {
        engine::GameObject* holder = engine::GameObject::Create("List");
        holder->transform().SetSize({680, 240});
        OutreachTemplate::MoreGamesList(holder, popup);
        MoreGames::internetAvailable = [] { return true; };
        return holder->GetComponent<MoreGames>();
    }
    template <class Pred>
    bool StepWhileWaiting(Pred done, int frames = 600) {
        return StepUntil(
            [&] {
                engine::WebClient::WaitForActivity(20);
                return done();
            },
            frames);
    }
    static engine::Image* Icon(engine::GameObject* entry) {
        return entry->FindChild("Icon")->GetComponent<engine::Image>();
    }
    static bool AllIconsShown(const MoreGames& games) {
        for (engine::GameObject* e : games.Entries())
            if (!Icon(e)->enabled())
                return false;
        return !games.Entries().empty();
    }
    // The icon files in the data folder, and their bytes.
    std::map<std::string, uintmax_t> IconFiles() const {
        std::map<std::string, uintmax_t> files;
        for (const auto& e : fs::directory_iterator(dataDir)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("app", 0) == 0 && e.path().extension() == ".png")
                files[name] = e.file_size();
        }
        return files;
    }
    uintmax_t IconBytes() const {
        uintmax_t sum = 0;
        for (const auto& [name, bytes] : IconFiles())
            sum += bytes;
        return sum;
    }

    std::string list;
    std::map<std::string, int> requests;
};

TEST_F(MoreGamesLimitsTest, ATenThousandEntryListIsCutWithItsCacheAndMemoryBounded) {
    // The service's reply, written out before anything is measured: 10,000 apps, each with an icon
    // of its own.
    list = R"({"Sheet1":[)";
    for (int i = 0; i < 10000; ++i) {
        const std::string n = std::to_string(i);
        list.append(i == 0 ? "" : ",").append(Entry("App" + n, "i/" + n + ".png").dump());
    }
    list.append("]}");

    // The stock list first: the bundled one, read from its files.
    MoreGames* stock = MakeList();
    ASSERT_TRUE(StepWhileWaiting([&] { return MoreGames::isLoaded && AllIconsShown(*stock); }));
    ASSERT_EQ(stock->Entries().size(), 5u);
    // Its icons are kept compressed (the bundled ones are 2 to 9 KB as drawn).
    ASSERT_EQ(IconFiles().size(), 5u);
    for (const auto& [name, bytes] : IconFiles())
        EXPECT_LT(bytes, 16u * 1024) << name;
    const long stockKb = ResidentKb();
    engine::Destroy(stock->gameObject());
    Step();

    // Then the service sends its long list.
    UseService();
    MoreGames::isLoaded = false;
    MoreGames::startLoading = true;
    MoreGames* games = MakeList();
    ASSERT_TRUE(StepWhileWaiting([&] { return MoreGames::isLoaded && AllIconsShown(*games); }));
    Step(5);

    EXPECT_EQ(games->Entries().size(), static_cast<size_t>(MoreGames::kMaxEntries));
    EXPECT_EQ(LogCount("The more-games list names 10000 apps; the first 50 are shown"), 1);
    int iconRequests = 0;
    for (const auto& [url, count] : requests)
        iconRequests += url.rfind(kIconPrefix, 0) == 0 ? count : 0;
    EXPECT_EQ(iconRequests, MoreGames::kMaxEntries);
    // The cache holds the icons of the entries shown and none of the stock list's, within its bound.
    EXPECT_EQ(IconFiles().size(), static_cast<size_t>(MoreGames::kMaxEntries));
    EXPECT_EQ(IconFiles().count("appStar Sudoku.png"), 0u);
    EXPECT_LE(IconBytes(), IconCache::kMaxBytes);
    // The kept list is the part shown.
    EXPECT_LT(fs::file_size(dataDir / "App_Data.bin"), 16u * 1024);
    const long grownKb = ResidentKb() - stockKb;
    std::printf("more games: 10,000 listed, 50 shown; resident memory %+ld KB from the stock list's\n",
                grownKb);
    EXPECT_LE(grownKb, 10 * 1024);
}

TEST_F(MoreGamesLimitsTest, EntriesShareOneIconPerAddressAndAClosedPopupFreesIt) {
    json sheet = json::array();
    for (int i = 0; i < 10; ++i)
        sheet.push_back(Entry("Same" + std::to_string(i), "i/same.png"));
    sheet.push_back(Entry("One", "i/1.png"));
    sheet.push_back(Entry("Two", "i/2.png"));
    Serve(sheet);
    UseService();
    engine::GameObject* popupObject = engine::GameObject::Create("Popup");
    auto* popup = popupObject->AddComponent<engine::CanvasGroup>();
    MoreGames* games = MakeList(popup);
    ASSERT_TRUE(StepWhileWaiting([&] { return MoreGames::isLoaded && AllIconsShown(*games); }));

    EXPECT_EQ(requests[std::string(kIconPrefix) + "same.png"], 1);
    std::set<int> sprites;
    for (engine::GameObject* e : games->Entries())
        sprites.insert(Icon(e)->sprite.index);
    EXPECT_EQ(sprites.size(), 3u);
    const engine::Sprite shared = Icon(games->Entries()[0])->sprite;
    ASSERT_NE(engine::LoadedSprites::Find(shared), nullptr);

    // Closed, the popup's icons are let go.
    games->close();
    Step();
    EXPECT_EQ(engine::LoadedSprites::Find(shared), nullptr);
    for (engine::GameObject* e : games->Entries())
        EXPECT_FALSE(Icon(e)->enabled());

    // Shown again, they come back from their files, not from the service.
    popup->alpha = 1;
    ASSERT_TRUE(StepWhileWaiting([&] { return AllIconsShown(*games); }));
    EXPECT_EQ(requests[std::string(kIconPrefix) + "same.png"], 1);
    EXPECT_EQ(requests[std::string(kIconPrefix) + "1.png"], 1);
}

TEST_F(MoreGamesLimitsTest, TheIconCacheStaysWithinItsBoundAndForgetsTitlesNoLongerListed) {
    // An icon file of a listed title that takes nearly the whole bound (and is not a picture, so the
    // icon is fetched anew), and one of a title the list no longer names.
    std::ofstream(dataDir / "appHuge.png", std::ios::binary)
        << std::string(IconCache::kMaxBytes - 100'000, 'x');
    std::ofstream(dataDir / "appGone.png", std::ios::binary) << NoisyPng(7);
    json sheet = json::array({Entry("Huge", "i/huge.png")});
    for (int i = 0; i < 4; ++i)
        sheet.push_back(Entry("N" + std::to_string(i), "i/n" + std::to_string(i) + ".png"));
    Serve(sheet);
    UseService();
    MoreGames* games = MakeList();
    ASSERT_TRUE(StepWhileWaiting([&] { return MoreGames::isLoaded && AllIconsShown(*games); }));
    Step(5);

    EXPECT_EQ(IconFiles().count("appGone.png"), 0u);
    EXPECT_LE(IconBytes(), IconCache::kMaxBytes);
    // One icon still fitted; the others are shown but not kept.
    EXPECT_EQ(IconFiles().size(), 2u);
    EXPECT_GE(LogCount("the icon cache is full"), 1);
}

}  // namespace
