/*
 * Puts everything the ad controller talks to under a test's control and keeps a record of what it
 * did. SetUp installs the fakes and registers the scenes, Open then creates the controller by
 * loading one of them, and the test reads the outcome from the fakes, the recorded achievements
 * and the last toast. Connectivity can be switched at any point in a test, as it is looked up anew
 * for each check.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebClient.h"
#include "engine/services/Ads.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Toast.h"
#include "game/outreach/AdManager.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/UserPrefs.h"
#include "game/table/AchievementHook.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/FakeOpenLink.h"
#include "tests/support/HeadlessFixture.h"

// Two scenes holding only an ad controller, "MainMenu" and "Game", over two fake networks, a fake
// link opener and a connectivity check answered at once (online unless the test says otherwise).
// The achievements the controller advances are recorded.
class AdFixture : public testsupport::HeadlessFixture {
  protected:
    // The fakes and hooks go in before any scene is loaded, because loading a scene creates the
    // controller.
    void SetUp() override {
        HeadlessFixture::SetUp();
        UserPrefs::Language("English");
        CoinBalance::Set(1000);
        admob = &Install(engine::Ads::Network::AdMob, "AdMob");
        fb = &Install(engine::Ads::Network::AudienceNetwork, "Audience Network");
        links = engine::FakeOpenLink::Install();
        engine::WebClient::SetInterceptor(
            [this](const engine::WebRequest& request, engine::Completer<engine::WebResponse>& completer) {
                // Counted before the address is compared, so requests to other addresses that
                // reach this interceptor add to it too.
                ++checks;
                if (request.url != engine::ServiceSettings::Current().connectivityCheck)
                    return false;
                if (online)
                    completer.Complete({200, "online"});
                else
                    completer.Fail("Could not resolve host");
                // True is returned only once the completer has its answer; for other addresses it
                // is left untouched.
                return true;
            });
        AchievementHook::Increment = [this](const std::string& id) { advanced.push_back(id); };
        for (const char* name : {"MainMenu", "Game"})
            engine::SceneManager::Register(
                name, [] { engine::GameObject::Create("AdManager")->AddComponent<AdManager>(); });
    }

    // Ownership passes to engine::Ads, and the returned reference is kept as a plain pointer. The
    // cast relies on Install handing back the same object it was given.
    engine::FakeAdNetwork& Install(engine::Ads::Network network, const char* name) {
        return static_cast<engine::FakeAdNetwork&>(
            engine::Ads::Install(network, std::make_unique<engine::FakeAdNetwork>(name)));
    }

    // Loads a scene and lets its objects start.
    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Step(2);
    }
    // Needs a scene opened first, since the instance is dereferenced unchecked.
    AdManager& ads() { return *AdManager::instance; }

    static std::string Id(AdManager::Network network, engine::AdFormat format,
                          AdManager::RewardedPlacement placement = AdManager::RewardedPlacement::Default) {
        return AdManager::PlacementId(network, format, placement);
    }
    // The loads of one format asked of a network.
    static std::vector<engine::FakeAdNetwork::Request> Loads(const engine::FakeAdNetwork& network,
                                                             engine::AdFormat format) {
        // Copies in the order asked, so a result taken earlier does not grow with later loads.
        std::vector<engine::FakeAdNetwork::Request> out;
        for (const auto& r : network.loads)
            if (r.format == format)
                out.push_back(r);
        return out;
    }
    static const std::string& LastToast() {
        // Gives the returned reference a lasting target when no toast has been shown.
        static const std::string none;
        const auto& history = engine::Toast::history();
        return history.empty() ? none : history.back();
    }

    engine::FakeAdNetwork* admob = nullptr;
    engine::FakeAdNetwork* fb = nullptr;
    engine::FakeOpenLink* links = nullptr;
    bool online = true;
    int checks = 0;
    std::vector<std::string> advanced;
};
