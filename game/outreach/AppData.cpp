/*
 * Fills one list entry with an app's title and icon, and opens the app's store link on a tap. The
 * icon comes from the shared set if another entry has already settled it, else from a file in the
 * data folder, else from a download whose scaled result is then written to that file. The entry
 * that starts a load marks the address as Loading in the set, and its loading_ flag records that
 * it owes the set an outcome: a kept picture, a failure or an abandoned load. Entries waiting on
 * the same address depend on that outcome to move on.
 */
#include "game/outreach/AppData.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/media/PictureLoader.h"
#include "engine/net/PercentEncoding.h"
#include "engine/net/WebClient.h"
#include "engine/services/OpenLink.h"
#include "engine/services/ServiceSettings.h"
#include "engine/store/DataFolder.h"
#include "game/outreach/IconCache.h"

namespace {

// The cast to unsigned char matters: std::isalnum is undefined for negative values, which the
// bytes of a non-ASCII title can be where char is signed.
bool Plain(const std::string& title) {
    if (title.empty() || title.size() > 100)
        return false;
    for (unsigned char c : title)
        if (!std::isalnum(c) && c != ' ' && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

}  // namespace

// A plain title cannot contain '%', so the two kinds of name never meet: "Chess" gives
// "appChess.png", while "A!" gives "app%4121.png".
std::string AppData::IconFileName(const std::string& title) {
    if (Plain(title))
        return "app" + title + ".png";
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : title) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    // Two digits per byte, so this takes titles of more than 100 bytes. The leading 'h' is no
    // hexadecimal digit, which keeps a hashed name apart from a spelled-out one.
    if (hex.size() > 200) {
        // FNV-1a, 64 bits: a long title still gets a short name of its own.
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : title)
            h = (h ^ c) * 1099511628211ull;
        // Sixteen digits and the terminating zero.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
        hex = std::string("h") + text;
    }
    return "app%" + hex + ".png";
}

void AppData::SetupApp(int entryId, const std::string& App_Name, const std::string& Package_Name,
                       const std::string& Image) {
    id = entryId;
    appname = App_Name;
    packageName = Package_Name;
    appIconUrl = Image;
    // appName is the text component on screen and appname the string it shows; either may be
    // needed, and the names differ by one letter's case.
    if (appName)
        appName->text = appname;
    // This must come before LoadIcon starts, since the routine uses icons without testing it.
    if (!icons)
        icons = std::make_shared<MoreGamesIcons>();
    StartCoroutine(LoadIcon());
}

void AppData::Show(const engine::Sprite& sprite) {
    iconSprite = sprite;
    if (appIcon) {
        appIcon->sprite = iconSprite;
        appIcon->SetEnabled(iconSprite.valid());
    }
}

// The routines stop first, so that a download still under way cannot show its icon after the entry
// was emptied. A load this entry had claimed is then abandoned, which returns the address to
// Missing and lets a waiting entry take it over.
void AppData::HideIcon() {
    StopAllCoroutines();
    if (loading_ && icons)
        icons->Abandon(appIconUrl);
    loading_ = false;
    Show({});
}

void AppData::ShowIcon() {
    if (!iconSprite.valid() && !loading_ && icons)
        StartCoroutine(LoadIcon());
}

void AppData::OnDestroy() {
    if (loading_ && icons)
        icons->Abandon(appIconUrl);
    loading_ = false;
}

// False covers both a missing file and one that holds no readable picture, and LoadIcon downloads
// in either case; the second is also logged.
bool AppData::ReadIconFile(const std::string& name, engine::Picture* picture) {
    const std::filesystem::path file = engine::DataFolder::File(name);
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec))
        return false;
    std::string error;
    // The loader reads regular files only: a FIFO named like an icon is not waited on.
    if (engine::PictureLoader::Load(file, picture, &error))
        return true;
    engine::Debug::Log("Exceprion: " + error);
    return false;
}

engine::Routine AppData::LoadIcon() {
    if (appIconUrl.empty())
        co_return;  // an address the list may not name
    using State = MoreGamesIcons::State;
    // Another entry of the list loading the same icon: this one shows what that one gets.
    while (icons->state(appIconUrl) == State::Loading) {
        // The condition holds its own copies of the set and the address, so it does not reach into
        // the entry while it waits. The loop tests again afterwards because another waiter may
        // have resumed first and started loading the address itself.
        std::shared_ptr<MoreGamesIcons> set = icons;
        std::string address = appIconUrl;
        co_await engine::WaitUntil{[set, address] { return set->state(address) != State::Loading; }};
    }
    // The state is Kept or Failed here. A failed address yields an empty sprite, so one failure is
    // not repeated by every entry that shares the icon.
    if (icons->state(appIconUrl) != State::Missing) {
        Show(icons->sprite(appIconUrl));
        co_return;
    }
    icons->StartLoading(appIconUrl);
    loading_ = true;
    const std::string fileName = IconFileName(appname);
    engine::Picture picture;
    if (ReadIconFile(fileName, &picture)) {
        loading_ = false;
        Show(icons->Keep(appIconUrl, engine::PictureLoader::ScaleToFit(picture, kIconSide)));
        co_return;
    }
    engine::WebRequest request = engine::WebRequest::Get(appIconUrl);
    request.maxBodyBytes = kMaxIconBytes;
    engine::Result<engine::WebResponse> r = co_await engine::WebClient::Send(request);
    // Cleared as soon as the reply is in: from here each path settles the address itself through
    // Fail or Keep, and nothing is left to abandon.
    loading_ = false;
    if (!r) {
        icons->Fail(appIconUrl);
        engine::Debug::Log(r.error());
        co_return;
    }
    const std::string& body = r.value().body;
    std::string error;
    if (!engine::PictureLoader::Decode(std::vector<uint8_t>(body.begin(), body.end()), &picture, &error)) {
        icons->Fail(appIconUrl);
        engine::Debug::Log("The icon of " + appname + " is not a picture: " + error);
        co_return;
    }
    picture = engine::PictureLoader::ScaleToFit(picture, kIconSide);
    Show(icons->Keep(appIconUrl, picture));
    // The file is written after the icon is shown, so a failed write costs the next visit a
    // download but not this one its picture.
    const std::filesystem::path file = engine::DataFolder::File(fileName);
    std::error_code ec;
    if (file.empty() || std::filesystem::exists(file, ec))
        co_return;
    if (!IconCache::Write(fileName, picture, &error))
        engine::Debug::Log("Exceprion: " + error);
}

void AppData::OnClick() {
    engine::OpenLink::URL(engine::ServiceSettings::Current().storeDetailsLink +
                          engine::PercentEncoding::Encode(packageName));
}
