/*
 * Converts a counter to its stored text and back. ToText writes the fixed form, while Read judges
 * the two pieces separately, so damage to one does not lose the other. Next gives the count to
 * store after one more step.
 */
#include "game/rewards/AchievementCounter.h"

#include <charconv>
#include <climits>
#include <nlohmann/json.hpp>

namespace {

// A count in decimal: an optional minus and digits only, within an int. Negative counts are never
// written, so one is taken as damage too.
std::optional<int> ParseCount(const std::string& digits) {
    int value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // from_chars stops at the first character that does not fit, so ptr must also reach the end:
    // "12x" yields 12 but is refused, as are "+5", "-1" and an empty text.
    if (digits.empty() || ec != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

}  // namespace

std::string AchievementCounter::ToText() const {
    return std::string("{\"progress\":\"") + std::to_string(progress) + "\",\"isClaimed\":\"" +
           (isClaimed ? "True" : "False") + "\"}";
}

AchievementCounter::Reading AchievementCounter::Read(const std::string& text) {
    Reading r;
    // The false turns parse exceptions off; malformed text gives a discarded value instead, tested
    // below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        r.error = "the counter is not a JSON object";
        return r;
    }
    auto progress = doc.find("progress");
    if (progress != doc.end() && progress->is_string())
        r.progress = ParseCount(progress->get<std::string>());
    if (!r.progress)
        r.error = "\"progress\" is missing or not a count";
    auto claimed = doc.find("isClaimed");
    if (claimed != doc.end() && claimed->is_string())
        r.isClaimed = claimed->get<std::string>() != "False";
    else
        r.error += std::string(r.error.empty() ? "" : "; ") + "\"isClaimed\" is missing or not a text";
    return r;
}

int AchievementCounter::Next(int progress) {
    // Compared before adding, because going past INT_MAX would be undefined behaviour.
    return progress >= INT_MAX ? INT_MAX : progress + 1;
}
