#include "game/outreach/MoreGames.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/net/WebClient.h"
#include "engine/services/ServiceSettings.h"
#include "game/outreach/AdManager.h"
#include "game/outreach/AppData.h"
#include "game/profile/StorageHandler.h"

namespace {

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
}

void MoreGames::ShowSpinner(bool shown) {
    if (spinner)
        spinner->SetActive(shown);
}

void MoreGames::FixedUpdate() {
    if (!startLoading)
        return;
    if (!isLoaded && !isRequested && Online()) {
        engine::Debug::Log("Requesting data");
        isRequested = true;
        ShowSpinner(true);
        StartCoroutine(GetRequest(url));
    }
    if (isLoaded && !isVisible) {
        StartCoroutine(SetupGames());
        startLoading = false;
    }
}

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
    nlohmann::json reply = nlohmann::json::parse(r.value().body, nullptr, /*allow_exceptions=*/false);
    if (!reply.is_object()) {
        engine::Debug::LogError("The more-games reply is not a JSON object");
        co_return;
    }
    appData = std::move(reply);
    StartCoroutine(SetupGames());
}

engine::Routine MoreGames::SetupGames() {
    engine::Debug::Log("Setting Up More Games");
    isVisible = true;
    if (isLoaded) {
        std::optional<nlohmann::json> stored = StorageHandler::LoadData(kCacheName);
        if (stored) {
            int made = 0;
            for (const nlohmann::json& element : *stored)
                made += MakeEntry(element, made) ? 1 : 0;
        }
        co_return;
    }
    auto sheet = appData.find("Sheet1");
    if (sheet == appData.end() || !sheet->is_array()) {
        engine::Debug::LogError("The more-games reply has no \"Sheet1\" list");
        co_return;
    }
    const nlohmann::json list = *sheet;
    StorageHandler::SaveData(list, kCacheName);
    int made = 0;
    for (const nlohmann::json& element : list) {
        if (!MakeEntry(element, made))
            continue;
        if (++made % kEntriesPerFrame == 0)
            co_await engine::NextFrame{};
    }
    isLoaded = true;
}

bool MoreGames::MakeEntry(const nlohmann::json& element, int made) {
    auto text = [&](const std::string& key) -> const std::string* {
        if (!element.is_object())
            return nullptr;
        auto it = element.find(key);
        return it != element.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    const std::string *name = text(appName), *package = text(packageName), *image = text(imageUrl);
    if (!name || !package || !image) {
        engine::Debug::LogWarning("A more-games entry without the texts App_Name, Package_Name and Image: " +
                                  element.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return false;
    }
    if (*package == engine::ServiceSettings::Current().packageId)
        return false;
    if (!content || !appPrefab)
        return false;
    engine::GameObject* entry = engine::Instantiate(appPrefab, content.get());
    AppData* app = entry ? entry->GetComponent<AppData>() : nullptr;
    if (!app)
        return false;
    // An icon address may be relative to the list's own (the bundled list's are). It keeps to the
    // list's kind: a list from the web names icons on the web, and only a file list names files.
    std::string icon = engine::WebClient::Resolve(url, *image);
    if (icon.empty())
        icon = *image;
    if (!engine::WebClient::SameKind(url, icon)) {
        engine::Debug::LogWarning("The more-games icon " + *image + " of " + *name + " is not a " +
                                  (engine::WebClient::SchemeOf(url) == "file" ? "file" : "web") +
                                  " address like its list's; it is not fetched");
        icon.clear();
    }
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
    popup->alpha = 0;
    popup->interactable = false;
    popup->blocksRaycasts = false;
}

void MoreGames::Exit() {
    engine::Application::Quit();
}
