#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The settings of the build: every value that depends on a publisher's accounts or servers (ad
// placement ids, server addresses, sheet ids, the connectivity-check address, store links, the
// package id), read from one JSON file, services.json in the resource folder unless the program is
// told another. Each key the file leaves out, or gives with the wrong type, keeps its default; a
// missing or unreadable file, or one that is not a JSON object, leaves every default. The defaults
// work with no internet and send nothing off the machine: addresses starting with "{resources}"
// point into the resource folder (that prefix becomes its file:// address when the file is read).
// The README lists every key.
class ServiceSettings {
  public:
    static constexpr const char* kFileName = "services.json";
    static constexpr const char* kResourcesPrefix = "{resources}";
    static constexpr size_t kMaxFileBytes = 256u << 10;

    struct MoreGames {
        // The list service's address, ending where the sheet id goes.
        std::string api;
        std::string androidId;
        std::string iosId;
    };
    struct Notifications {
        // Local time of day of the evening reminder, "HH:MM:SS".
        std::string eveningTime = "21:45:00";
        // When set, the evening reminder comes this many seconds after it is scheduled instead.
        std::optional<double> eveningDelaySeconds;
        // When set, the daily-bonus reminder comes this many seconds after it is scheduled instead
        // of when the next daily reward is ready.
        std::optional<double> bonusDelaySeconds;
    };

    // This app's package id in the store (its own entry is left out of the more-games list).
    std::string packageId;
    // The publisher's name in the store, for the search of its other apps.
    std::string publisher;
    // This app's store page, sent with the share text.
    std::string storeLink;
    // A store page of an app: this followed by the app's package id.
    std::string storeDetailsLink;
    // The store's search for a publisher's apps: this followed by the publisher's name.
    std::string storeSearchLink;
    // Fetched to tell whether the internet is reachable.
    std::string connectivityCheck;
    // The player-record server's base address (no trailing slash).
    std::string recordServer;
    MoreGames moreGames;
    Notifications notifications;
    // The ad networks' settings (placement ids and the house networks' behaviour), as a JSON object
    // with every default filled in; the ads facility reads its own keys from it.
    nlohmann::json ads;

    // The text at ads.<network>.<key> (a placement id), empty when it is not a text.
    std::string adText(const std::string& network, const std::string& key) const;

    // The settings in force: those loaded, or those a test set.
    static const ServiceSettings& Current();
    // The settings loaded by the program (the defaults before any load), whatever a test set.
    static const ServiceSettings& Loaded();
    // The defaults, with "{resources}" expanded for the current resource folder.
    static ServiceSettings Defaults();
    // The default settings as JSON text, exactly as the shipped services.json holds them.
    static const char* DefaultsJson();

    // Reads the file and makes it the settings in force (also what a reset of the engine's statics
    // goes back to). Returns what was wrong with it, one line each, and writes the same to the log;
    // nothing is wrong with a good file. A missing file is one line.
    static std::vector<std::string> Load(const std::filesystem::path& file);
    // The same from text (the file's content); `origin` names it in the lines.
    static std::vector<std::string> LoadText(const std::string& text, const std::string& origin);
    // Parses settings from text without putting them in force.
    static ServiceSettings Parse(const std::string& text, const std::string& origin,
                                 std::vector<std::string>* problems);
    // The file the program reads when not told another: services.json in the resource folder.
    static std::filesystem::path DefaultFile();

    // Puts settings in force until the next reset of the engine's statics (tests).
    static void Set(ServiceSettings settings);
};

}  // namespace engine
