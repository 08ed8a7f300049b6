#include "game/profile/StorageHandler.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"

namespace {

void LogError(const std::string& what) {
    engine::Debug::Log("Excption : " + what);
}

}  // namespace

std::string StorageHandler::PathOf(const std::string& fileName) {
    // A name holding a NUL would be cut short by the file system calls, and one that starts with a
    // dot is "." or ".." or hidden: none of them name a cache file of ours.
    if (fileName.empty() || fileName.front() == '.' || fileName.find('\0') != std::string::npos)
        return {};
    return engine::DataFolder::File(fileName + kExtension).string();
}

bool StorageHandler::SaveData(const nlohmann::json& value, const std::string& fileName) {
    const std::string path = PathOf(fileName);
    if (path.empty()) {
        LogError("the file name \"" + fileName + "\" is not a plain name in the data folder");
        return false;
    }
    std::error_code ec;
    engine::Debug::Log(std::filesystem::exists(path, ec) ? "Writing in Existing file" : "Creating new file");
    // Text that is not valid UTF-8 (a web service's title, say) is replaced rather than thrown on.
    const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    if (!engine::AtomicFile::Write(path, text, &error)) {
        LogError(error);
        return false;
    }
    return true;
}

std::optional<nlohmann::json> StorageHandler::LoadData(const std::string& fileName) {
    const std::string path = PathOf(fileName);
    if (path.empty()) {
        LogError("the file name \"" + fileName + "\" is not a plain name in the data folder");
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    std::string text, error;
    nlohmann::json value;
    if (!engine::AtomicFile::Read(path, kMaxFileBytes, &text, &error)) {
        LogError(error);
    } else {
        value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (value.is_array())
            return value;
        LogError(value.is_discarded() ? path + " is not JSON text"
                                      : path + " holds a " + value.type_name() + ", not an array");
    }
    // A bad file would fail the same way on every start: it goes, and the caller starts afresh.
    std::filesystem::remove(path, ec);
    return std::nullopt;
}
