/*
 * Fetches the list of apps, or takes it from the stored file, and turns it into entries under
 * `content`. FixedUpdate drives the loading: GetRequest downloads and parses, then SetupGames
 * stores the list, prunes old icon files and makes the entries. The flags isRequested, isVisible,
 * isLoaded and startLoading keep each of these steps from starting twice. Separately, Update
 * follows the popup's visibility and has the entries drop or reload their icons. All entries share
 * one icon set, which this component owns together with them.
 */
#include "game/outreach/MoreGames.h"

#include <set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/net/WebClient.h"
#include "engine/services/ServiceSettings.h"
#include "game/outreach/AdManager.h"
#include "game/outreach/AppData.h"
#include "game/outreach/IconCache.h"
#include "game/profile/StorageHandler.h"

namespace {

// Puts the static members back to their starting values when the engine resets statics; a new
// static member of MoreGames with state belongs in this list too.
const bool kStaticsReset = engine::Statics::Register([] {
    MoreGames::isLoaded = false;
    MoreGames::startLoading = true;
    MoreGames::internetAvailable = nullptr;
});

}  // namespace

bool MoreGames::Online() {
    return internetAvailable ? internetAvailable() : AdManager::isInternetAvailabel();
}

void MoreGames::Awake() {
    const auto& settings = engine::ServiceSettings::Current().moreGames;
    API = settings.api;
    ANDROID_ID = settings.androidId;
    IOS_ID = settings.iosId;
    url = API + ANDROID_ID;
}

void MoreGames::Start() {
    ShowSpinner(false);
    // With no popup assigned, the list counts as shown.
    icons_->SetShown(!popup || popup->alpha > 0);
}

void MoreGames::Update() {
    const bool shown = !popup || popup->alpha > 0;
    // The set is told before the entries are: MoreGamesIcons::Keep throws pictures away while the
    // set is not shown, so ShowIcons must find it already switched on.
    icons_->SetShown(shown);
    // On the first update popupShown_ is empty, so the popup's initial state is recorded without
    // being treated as an opening or a closing.
    if (popupShown_ && *popupShown_ != shown) {
        if (shown)
            ShowIcons();
        else
            ReleaseIcons();
    }
    popupShown_ = shown;
}

void MoreGames::OnDestroy() {
    // Entries hold the set through shared pointers and may outlive this component, so the sprites
    // are released here rather than left to the set's destructor.
    icons_->Release();
}

// The entries let go first: HideIcon stops their loads and clears their images, so no entry still
// shows a sprite when the set removes it.
void MoreGames::ReleaseIcons() {
    for (engine::GameObject* entry : Entries())
        if (AppData* app = entry->GetComponent<AppData>())
            app->HideIcon();
    icons_->Release();
}

void MoreGames::ShowIcons() {
    for (engine::GameObject* entry : Entries())
        if (AppData* app = entry->GetComponent<AppData>())
            app->ShowIcon();
}

// The three texts are checked before the package is compared, so an element lacking "Image" is
// Unusable even if it names this app. MakeEntry and SetupGames rely on the check: indexing a const
// JSON object by a missing key is undefined.
MoreGames::Use MoreGames::Classify(const nlohmann::json& element) {
    if (!element.is_object())
        return Use::Unusable;
    for (const char* key : {"App_Name", "Package_Name", "Image"}) {
        auto it = element.find(key);
        if (it == element.end() || !it->is_string())
            return Use::Unusable;
    }
    return element["Package_Name"].get_ref<const std::string&>() ==
                   engine::ServiceSettings::Current().packageId
               ? Use::Own
               : Use::Entry;
}

nlohmann::json MoreGames::ParseReply(const std::string& body, int* listed) {
    using Event = nlohmann::json::parse_event_t;
    std::string key;
    int entries = 0, others = 0;
    *listed = 0;
    // Called for each piece as it is parsed; false drops the piece. The elements of "Sheet1" are
    // the pieces ending at depth 2 under that key.
    auto keep = [&](int depth, Event event, nlohmann::json& parsed) {
        if (depth == 1 && event == Event::key) {
            key = parsed.is_string() ? parsed.get<std::string>() : std::string();
            return true;
        }
        // Start events pass through, because an element can be judged only when its end event
        // delivers it whole.
        if (depth != 2 || key != "Sheet1" ||
            (event != Event::object_end && event != Event::array_end && event != Event::value))
            return true;
        ++*listed;
        // Once 50 entries are kept, everything after them is dropped but still counted. A list
        // with this app's own element first and 60 usable ones after it gives *listed = 61 and
        // keeps 51 elements.
        if (entries >= kMaxEntries)
            return false;
        if (Classify(parsed) == Use::Entry) {
            ++entries;
            return true;
        }
        // Elements that make no entry have a limit of their own, so a reply full of unusable ones
        // stays bounded as well.
        return others++ < kMaxEntries;
    };
    return nlohmann::json::parse(body, keep, /*allow_exceptions=*/false);
}

void MoreGames::ShowSpinner(bool shown) {
    if (spinner)
        spinner->SetActive(shown);
}

void MoreGames::FixedUpdate() {
    if (!startLoading)
        return;
    // isRequested stays set after a reply arrives, whatever it holds; GetRequest clears it just
    // for a failed transfer, which is what lets this step try again.
    if (!isLoaded && !isRequested && Online()) {
        engine::Debug::Log("Requesting data");
        isRequested = true;
        ShowSpinner(true);
        StartCoroutine(GetRequest(url));
    }
    // This is the path for a stored list. After a fresh build isLoaded is also true, but
    // SetupGames has set isVisible by then, so the list is not built a second time.
    if (isLoaded && !isVisible) {
        StartCoroutine(SetupGames());
        startLoading = false;
    }
}

// The address is taken by value because the routine goes on after the caller's argument may have
// changed or gone.
engine::Routine MoreGames::GetRequest(std::string uri) {
    engine::WebRequest request = engine::WebRequest::Get(uri);
    request.maxBodyBytes = kMaxListBytes;
    engine::Result<engine::WebResponse> r = co_await engine::WebClient::Send(request);
    ShowSpinner(false);
    if (!r) {
        isRequested = false;
        engine::Debug::Log("Error: " + r.error());
        co_return;
    }
    int listed = 0;
    nlohmann::json reply = ParseReply(r.value().body, &listed);
    if (!reply.is_object()) {
        engine::Debug::LogError("The more-games reply is not a JSON object");
        co_return;
    }
    // A long list may be long because of unusable elements, so the kept entries are counted before
    // warning: 61 elements with 6 usable ones cause no message.
    if (listed > kMaxEntries) {
        auto sheet = reply.find("Sheet1");
        int shown = 0;
        if (sheet != reply.end() && sheet->is_array())
            for (const nlohmann::json& element : *sheet)
                shown += Classify(element) == Use::Entry ? 1 : 0;
        if (shown == kMaxEntries)
            engine::Debug::LogWarning("The more-games list names " + std::to_string(listed) +
                                      " apps; the first " + std::to_string(kMaxEntries) + " are shown");
    }
    appData = std::move(reply);
    StartCoroutine(SetupGames());
}

engine::Routine MoreGames::SetupGames() {
    engine::Debug::Log("Setting Up More Games");
    // Set before the first wait, so FixedUpdate cannot start another build while this one is
    // spread over frames.
    isVisible = true;
    if (isLoaded) {
        // The stored list is built in one go, without waiting between frames. When nothing is
        // stored, the popup stays empty.
        std::optional<nlohmann::json> stored = StorageHandler::LoadData(kCacheName);
        if (stored) {
            int made = 0;
            for (const nlohmann::json& element : *stored)
                if (made < kMaxEntries)
                    made += MakeEntry(element, made) ? 1 : 0;
        }
        co_return;
    }
    auto sheet = appData.find("Sheet1");
    if (sheet == appData.end() || !sheet->is_array()) {
        engine::Debug::LogError("The more-games reply has no \"Sheet1\" list");
        co_return;
    }
    // The list moves into the routine's own frame, where it survives the waits below, and appData
    // is emptied so the data is not held twice.
    const nlohmann::json list = std::move(*sheet);
    appData = nlohmann::json();
    StorageHandler::SaveData(list, kCacheName);
    // The icons of titles this list no longer names go first, so they leave room for its own.
    std::set<std::string> iconFiles;
    // The names are collected under the same Classify test that MakeEntry applies, so that the
    // icon files of the entries about to be made are kept.
    for (const nlohmann::json& element : list)
        if (Classify(element) == Use::Entry && iconFiles.size() < static_cast<size_t>(kMaxEntries))
            iconFiles.insert(AppData::IconFileName(element[appName].get<std::string>()));
    if (int removed = IconCache::Prune(iconFiles); removed > 0)
        engine::Debug::Log("Removed " + std::to_string(removed) + " icons of games no longer listed");
    int made = 0;
    for (const nlohmann::json& element : list) {
        // Skipped elements do not advance `made`, so ids run 0, 1, 2 without gaps and the wait for
        // the next frame comes after the 5th, 10th and later multiples of entries actually made.
        if (made >= kMaxEntries || !MakeEntry(element, made))
            continue;
        if (++made % kEntriesPerFrame == 0)
            co_await engine::NextFrame{};
    }
    // Set last: from here on, a list component that starts loading reads the stored file instead
    // of asking the network.
    isLoaded = true;
}

bool MoreGames::MakeEntry(const nlohmann::json& element, int made) {
    const Use use = Classify(element);
    if (use == Use::Unusable) {
        // The replace handler keeps dump from throwing on text that is not valid UTF-8.
        engine::Debug::LogWarning("A more-games entry without the texts App_Name, Package_Name and Image: " +
                                  element.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return false;
    }
    if (use == Use::Own || !content || !appPrefab)
        return false;
    const std::string* name = &element[appName].get_ref<const std::string&>();
    const std::string* package = &element[packageName].get_ref<const std::string&>();
    const std::string* image = &element[imageUrl].get_ref<const std::string&>();
    engine::GameObject* entry = engine::Instantiate(appPrefab, content.get());
    AppData* app = entry ? entry->GetComponent<AppData>() : nullptr;
    if (!app)
        return false;
    // An icon address may be relative to the list's own (the bundled list's are). It keeps to the
    // list's kind: a list from the web names icons on the web, and only a file list names files.
    std::string icon = engine::WebClient::Resolve(url, *image);
    // When the address cannot be resolved it is taken as written, and still has to pass the kind
    // check below.
    if (icon.empty())
        icon = *image;
    if (!engine::WebClient::SameKind(url, icon)) {
        engine::Debug::LogWarning("The more-games icon " + *image + " of " + *name + " is not a " +
                                  (engine::WebClient::SchemeOf(url) == "file" ? "file" : "web") +
                                  " address like its list's; it is not fetched");
        // The entry is made all the same, with its title and store link; an empty address makes
        // LoadIcon stop at once.
        icon.clear();
    }
    // The shared set has to be in place before SetupApp, which would otherwise create a set for
    // this entry alone.
    app->icons = icons_;
    app->SetupApp(made, *name, *package, icon);
    return true;
}

std::vector<engine::GameObject*> MoreGames::Entries() const {
    std::vector<engine::GameObject*> entries;
    if (content)
        for (engine::GameObject* child : content->children())
            if (!child->destroyRequested())
                entries.push_back(child);
    return entries;
}

void MoreGames::close() {
    if (!popup)
        return;
    // The icons are not released here: the next Update sees the alpha of 0 and does it.
    popup->alpha = 0;
    popup->interactable = false;
    popup->blocksRaycasts = false;
}

void MoreGames::Exit() {
    engine::Application::Quit();
}
