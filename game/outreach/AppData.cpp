#include "game/outreach/AppData.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "art/PngWriter.h"
#include "engine/core/Debug.h"
#include "engine/media/LoadedSprites.h"
#include "engine/media/PictureLoader.h"
#include "engine/net/PercentEncoding.h"
#include "engine/net/WebClient.h"
#include "engine/services/OpenLink.h"
#include "engine/services/ServiceSettings.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"

namespace {

bool Plain(const std::string& title) {
    if (title.empty() || title.size() > 100)
        return false;
    for (unsigned char c : title)
        if (!std::isalnum(c) && c != ' ' && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

}  // namespace

std::string AppData::IconFileName(const std::string& title) {
    if (Plain(title))
        return "app" + title + ".png";
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : title) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    if (hex.size() > 200) {
        // FNV-1a, 64 bits: a long title still gets a short name of its own.
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : title)
            h = (h ^ c) * 1099511628211ull;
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
    if (appName)
        appName->text = appname;
    StartCoroutine(LoadIcon());
}

void AppData::ShowIcon(const engine::Picture& picture) {
    // Kept per entry, so the list's icons do not push each other out.
    iconSprite = engine::LoadedSprites::Add(engine::PictureLoader::ScaleToFit(picture, kIconSide),
                                            "moregames:" + std::to_string(id));
    if (appIcon) {
        appIcon->sprite = iconSprite;
        appIcon->SetEnabled(iconSprite.valid());
    }
}

engine::Routine AppData::LoadIcon() {
    const std::filesystem::path file = engine::DataFolder::File(IconFileName(appname));
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) {
        engine::Picture picture;
        std::string error;
        if (engine::PictureLoader::Load(file, &picture, &error)) {
            ShowIcon(picture);
            co_return;
        }
        engine::Debug::Log("Exceprion: " + error);
    }
    if (appIconUrl.empty())
        co_return;  // an address the list may not name
    engine::WebRequest request = engine::WebRequest::Get(appIconUrl);
    request.maxBodyBytes = kMaxIconBytes;
    engine::Result<engine::WebResponse> r = co_await engine::WebClient::Send(request);
    if (!r) {
        engine::Debug::Log(r.error());
        co_return;
    }
    const std::string& body = r.value().body;
    engine::Picture picture;
    std::string error;
    if (!engine::PictureLoader::Decode(std::vector<uint8_t>(body.begin(), body.end()), &picture, &error)) {
        engine::Debug::Log("The icon of " + appname + " is not a picture: " + error);
        co_return;
    }
    ShowIcon(picture);
    if (file.empty() || std::filesystem::exists(file, ec))
        co_return;
    const std::vector<uint8_t> png =
        art::PngWriter::Encode(engine::PictureLoader::ScaleToFit(picture, kIconSide));
    if (!engine::AtomicFile::Write(file, std::string(png.begin(), png.end()), &error))
        engine::Debug::Log("Exceprion: " + error);
}

void AppData::OnClick() {
    engine::OpenLink::URL(engine::ServiceSettings::Current().storeDetailsLink +
                          engine::PercentEncoding::Encode(packageName));
}
