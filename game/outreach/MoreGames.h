#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/outreach/MoreGamesIcons.h"

// The list of the publisher's other apps in the exit popup. At each fixed step while startLoading
// is set, it fetches the list from the more-games service once it is online (the reply's "Sheet1"
// array, kept in the "App_Data" file through StorageHandler), or builds it from that file when the
// exit flow found one (isLoaded). A fetch that fails is tried again at the next step; a reply that
// is not such a list is logged and not tried again in this run. This app's own entry is left out.
// At most kMaxEntries entries are shown (the rest of a longer list is logged and never held in
// memory, nor kept in the file); icons of titles no longer listed are removed from the data folder
// after a fresh list is built. Entries naming one icon share it; the icons are let go when the
// popup closes and loaded again (from their files) when it opens.
class MoreGames : public engine::Component {
  public:
    static constexpr const char* kCacheName = "App_Data";
    static constexpr size_t kMaxListBytes = 512u << 10;
    // A fresh build waits a frame after every this many entries.
    static constexpr int kEntriesPerFrame = 5;
    // The most entries shown: more is never a useful popup.
    static constexpr int kMaxEntries = 50;

    std::string API;
    std::string ANDROID_ID;
    std::string IOS_ID;
    std::string url;
    const std::string appName = "App_Name";
    const std::string packageName = "Package_Name";
    const std::string imageUrl = "Image";

    engine::Ref<engine::GameObject> content;
    engine::Template appPrefab;
    engine::Ref<engine::GameObject> spinner;
    // The popup the list sits in, which close() hides.
    engine::Ref<engine::CanvasGroup> popup;
    nlohmann::json appData;

    static inline bool isLoaded = false;
    static inline bool startLoading = true;
    bool isRequested = false;
    bool isVisible = false;

    // Replaces the ad controller's connectivity flag as the answer to whether the internet is
    // reachable (tests); unset, Online() asks the ad controller.
    static inline std::function<bool()> internetAvailable;
    // Whether the internet is reachable: AdManager::isInternetAvailabel (which also starts a fresh
    // check), or internetAvailable() when that is set.
    static bool Online();

    // Hides the popup: transparent, not interactive, not blocking touches.
    void close();
    // Quits the app.
    void Exit();
    // The entries made, in order, leaving out those about to go.
    std::vector<engine::GameObject*> Entries() const;

    // The icons the entries share.
    const MoreGamesIcons& icons() const { return *icons_; }

    // What an element of the "Sheet1" list is.
    enum class Use { Entry, Own, Unusable };
    static Use Classify(const nlohmann::json& element);
    // Parses a reply, keeping of its "Sheet1" list only the elements up to the kMaxEntries-th that
    // makes an entry (and at most as many others), so that a long list never sits in memory whole.
    // *listed is the number of elements the list had. A reply that is not JSON gives a discarded value.
    static nlohmann::json ParseReply(const std::string& body, int* listed);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine GetRequest(std::string uri);
    engine::Routine SetupGames();
    // Makes an entry for one element of the list unless it is this app's own or unusable; returns
    // whether one was made. `made` counts the entries made so far (the new one's id).
    bool MakeEntry(const nlohmann::json& element, int made);
    void ShowSpinner(bool shown);
    // The popup closed: every entry lets its icon go. Opened again: they show them.
    void ReleaseIcons();
    void ShowIcons();

    std::shared_ptr<MoreGamesIcons> icons_ = std::make_shared<MoreGamesIcons>();
    // Whether the popup was shown at the last update (unknown before the first).
    std::optional<bool> popupShown_;
};
