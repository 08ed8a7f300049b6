/*
 * Turns JSON text into typed service settings and holds those in force. Parse starts from a full
 * copy of the defaults, lays the given keys over it, checks the evening time and lets FromJson
 * expand addresses and fill the fields. Because the merge never removes a key or changes its kind,
 * FromJson can read every field without checks of its own. Load and LoadText put the result in
 * force and log the problems, while Parse only returns them.
 */
#include "engine/services/ServiceSettings.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/net/WebClient.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/ResourceFolder.h"

namespace engine {
namespace {

using nlohmann::json;

// The shipped services.json holds exactly this (a test compares them).
constexpr const char* kDefaults = R"json({
  "packageId": "tonk",
  "publisher": "Tonk developers",
  "storeLink": "http://127.0.0.1/store/details?id=tonk",
  "storeDetailsLink": "{resources}/store/details.html?id=",
  "storeSearchLink": "{resources}/store/search.html?q=",
  "connectivityCheck": "{resources}/online.txt",
  "recordServer": "http://127.0.0.1:8470/tonk",
  "moreGames": {
    "api": "{resources}/moregames/",
    "androidId": "android.json",
    "iosId": "ios.json"
  },
  "notifications": {
    "eveningTime": "21:45:00",
    "eveningDelaySeconds": null,
    "bonusDelaySeconds": null
  },
  "ads": {
    "admob": {
      "interstitial": "house-admob-interstitial",
      "rewarded": "house-admob-rewarded",
      "rewarded2": "house-admob-rewarded-2",
      "banner": "house-admob-banner",
      "latencySeconds": 1,
      "fillRate": 1,
      "bannerFillRate": 1,
      "failure": "",
      "noFillError": "No fill",
      "initSeconds": 0.5,
      "closeAfterSeconds": 5,
      "videoSeconds": 6
    },
    "audienceNetwork": {
      "interstitial": "house-audience-interstitial",
      "rewarded": "house-audience-rewarded",
      "banner": "house-audience-banner",
      "latencySeconds": 1,
      "fillRate": 1,
      "bannerFillRate": 1,
      "failure": "",
      "noFillError": "No fill",
      "initSeconds": 0.5,
      "closeAfterSeconds": 5,
      "videoSeconds": 6
    }
  }
}
)json";

// Two layers: current wins while it is set, and loaded is what remains when a statics reset
// empties current.
struct State {
    std::optional<ServiceSettings> loaded;
    std::optional<ServiceSettings> current;
};

State& TheState() {
    static State state;
    return state;
}

// A test's settings last until the next fresh start of the engine; loaded ones stay.
const bool kStaticsReset = Statics::Register([] { TheState().current.reset(); });

const char* Kind(const json& v) {
    if (v.is_number())
        return "number";
    return v.type_name();
}

// JSON integers and fractions are different types in the library, so numbers are compared as one
// kind: 1.5 may replace a default of 1. A null default accepts a number or null.
bool SameKind(const json& fallback, const json& v) {
    if (fallback.is_null())  // an optional number
        return v.is_null() || v.is_number();
    if (fallback.is_number())
        return v.is_number();
    return fallback.type() == v.type();
}

// Lays `given` over `into` (the defaults), key by key; what does not fit is reported and skipped.
void Merge(json& into, const json& given, const std::string& path, std::vector<std::string>* problems) {
    // Walks only the given keys, so a default that is not mentioned stays. The path grows with
    // each level: a text for fillRate under ads and admob is reported as "ads.admob.fillRate" and
    // the default number is kept. The problems pointer must not be null.
    for (auto it = given.begin(); it != given.end(); ++it) {
        const std::string name = path.empty() ? it.key() : path + "." + it.key();
        if (!into.contains(it.key())) {
            problems->push_back("unknown key \"" + name + "\" (ignored)");
            continue;
        }
        // The contains check has to come first, since this operator would add a missing key to the
        // defaults as null.
        json& slot = into[it.key()];
        // Objects are merged rather than assigned, so a file that gives one key of a group keeps
        // the defaults of the others.
        if (slot.is_object() && it->is_object()) {
            Merge(slot, *it, name, problems);
        } else if (SameKind(slot, *it)) {
            slot = *it;
        } else {
            problems->push_back(
                "\"" + name + "\" should be " +
                (slot.is_null() ? std::string("a number or null") : std::string("a ") + Kind(slot)) +
                ", not a " + Kind(*it) + " (the default is kept)");
        }
    }
}

// Goes through nested objects and arrays and changes only texts that begin with the prefix; the
// same characters further on in a text stay as they are.
void Expand(json& v, const std::string& resources) {
    if (v.is_object() || v.is_array()) {
        for (json& child : v)
            Expand(child, resources);
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        const std::string prefix = ServiceSettings::kResourcesPrefix;
        if (s.compare(0, prefix.size(), prefix) == 0)
            v = resources + s.substr(prefix.size());
    }
}

std::string Text(const json& v, const char* key) {
    return v.at(key).get<std::string>();
}

// Keeps "not set" apart from zero: null gives an empty optional, while 0 gives a delay of zero
// seconds.
std::optional<double> Seconds(const json& v, const char* key) {
    const json& x = v.at(key);
    if (x.is_number())
        return x.get<double>();
    return std::nullopt;
}

// Needs every key present with its expected kind, because at and get throw otherwise. The argument
// is a copy, which Expand rewrites before any field is read, so the ads object gets expanded
// addresses too.
ServiceSettings FromJson(json merged) {
    Expand(merged, WebClient::FileUrl(ResourceFolder::Path()));
    ServiceSettings s;
    s.packageId = Text(merged, "packageId");
    s.publisher = Text(merged, "publisher");
    s.storeLink = Text(merged, "storeLink");
    s.storeDetailsLink = Text(merged, "storeDetailsLink");
    s.storeSearchLink = Text(merged, "storeSearchLink");
    s.connectivityCheck = Text(merged, "connectivityCheck");
    s.recordServer = Text(merged, "recordServer");
    const json& games = merged.at("moreGames");
    s.moreGames = {Text(games, "api"), Text(games, "androidId"), Text(games, "iosId")};
    const json& notes = merged.at("notifications");
    s.notifications.eveningTime = Text(notes, "eveningTime");
    s.notifications.eveningDelaySeconds = Seconds(notes, "eveningDelaySeconds");
    s.notifications.bonusDelaySeconds = Seconds(notes, "bonusDelaySeconds");
    s.ads = merged.at("ads");
    return s;
}

bool ValidTimeOfDay(const std::string& t) {
    int h = 0, m = 0, sec = 0;
    char tail = 0;
    // The fourth item catches trailing text: "21:45:00" converts three items and passes,
    // "21:45:00x" converts four and fails, and "21:45" stops at two. The ranges then refuse values
    // such as 24:00:00.
    return std::sscanf(t.c_str(), "%2d:%2d:%2d%c", &h, &m, &sec, &tail) == 3 && h >= 0 && h < 24 && m >= 0 &&
           m < 60 && sec >= 0 && sec < 60;
}

std::vector<std::string> PutInForce(ServiceSettings settings, std::vector<std::string> problems) {
    for (const std::string& line : problems)
        Debug::LogWarning(line);
    // Both layers are replaced, so a load also overrides settings put in force by Set. The copy
    // has to be made before the move below.
    TheState().loaded = settings;
    TheState().current = std::move(settings);
    return problems;
}

}  // namespace

const char* ServiceSettings::DefaultsJson() {
    return kDefaults;
}

ServiceSettings ServiceSettings::Defaults() {
    return FromJson(json::parse(kDefaults));
}

// The reference points into shared state that Set, a load or a statics reset changes or destroys,
// so it should be fetched again rather than kept.
const ServiceSettings& ServiceSettings::Current() {
    State& state = TheState();
    if (state.current)
        return *state.current;
    return Loaded();
}

const ServiceSettings& ServiceSettings::Loaded() {
    State& state = TheState();
    // The defaults are built at the first request and kept, with addresses expanded for the
    // resource folder of that moment.
    if (!state.loaded)
        state.loaded = Defaults();
    return *state.loaded;
}

std::string ServiceSettings::adText(const std::string& network, const std::string& key) const {
    // Looking up a key in a value that is not an object gives the end iterator, so settings whose
    // ads is still null yield an empty text instead of an exception.
    auto n = ads.find(network);
    if (n == ads.end() || !n->is_object())
        return {};
    auto v = n->find(key);
    return v != n->end() && v->is_string() ? v->get<std::string>() : std::string();
}

ServiceSettings ServiceSettings::Parse(const std::string& text, const std::string& origin,
                                       std::vector<std::string>* problems) {
    std::vector<std::string> found;
    json merged = json::parse(kDefaults);
    // With exceptions off, malformed text comes back as a discarded value, which the next test
    // turns into a reported problem.
    json given = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (given.is_discarded()) {
        found.push_back(origin + " is not JSON text; the default service settings are used");
    } else if (!given.is_object()) {
        found.push_back(origin + " holds a " + std::string(Kind(given)) +
                        ", not an object; the default service settings are used");
    } else {
        // Merge knows only key paths, so its lines are gathered apart and then given the origin in
        // front.
        std::vector<std::string> keys;
        Merge(merged, given, "", &keys);
        for (const std::string& k : keys)
            found.push_back(origin + ": " + k);
        const json& evening = merged["notifications"]["eveningTime"];
        // The get cannot fail here: the default is a text, and Merge lets only a text replace it.
        if (!ValidTimeOfDay(evening.get<std::string>())) {
            found.push_back(
                origin +
                ": \"notifications.eveningTime\" should be a time of day HH:MM:SS (the default is kept)");
            merged["notifications"]["eveningTime"] = json::parse(kDefaults)["notifications"]["eveningTime"];
        }
    }
    // Lines are added after those the caller already has, and a null pointer means that they are
    // not wanted.
    if (problems)
        problems->insert(problems->end(), found.begin(), found.end());
    return FromJson(std::move(merged));
}

std::vector<std::string> ServiceSettings::LoadText(const std::string& text, const std::string& origin) {
    std::vector<std::string> problems;
    ServiceSettings settings = Parse(text, origin, &problems);
    return PutInForce(std::move(settings), std::move(problems));
}

std::vector<std::string> ServiceSettings::Load(const std::filesystem::path& file) {
    std::string text, error;
    // A failed read still takes effect: the defaults replace whatever was loaded before.
    if (!AtomicFile::Read(file, kMaxFileBytes, &text, &error))
        return PutInForce(Defaults(),
                          {"the service settings could not be read (" + error + "); the defaults are used"});
    return LoadText(text, file.string());
}

std::filesystem::path ServiceSettings::DefaultFile() {
    return ResourceFolder::File(kFileName);
}

void ServiceSettings::Set(ServiceSettings settings) {
    // Leaves the loaded layer alone, so a statics reset brings the loaded settings back.
    TheState().current = std::move(settings);
}

}  // namespace engine
