/*
 * Turns the outcome of a round into one localized sentence. The end state and the human's part in
 * it pick a string table key, and the looked-up template is then filled with the names and points
 * of up to two seats. Ids count from 1, and an id outside the lists gives an empty name or 0
 * points, so 0 can stand for no seat.
 */
#include "game/table/RoundEndLine.h"

#include "game/looks/LocalizationManager.h"

namespace {

std::string At(const std::vector<std::string>& names, int id) {
    return id >= 1 && id <= static_cast<int>(names.size()) ? names[static_cast<size_t>(id - 1)] : "";
}

int PointsOf(const std::vector<int>& points, int id) {
    return id >= 1 && id <= static_cast<int>(points.size()) ? points[static_cast<size_t>(id - 1)] : 0;
}

}  // namespace

std::string RoundEndLine::Fill(std::string text,
                               const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        // The search resumes behind the inserted text, so a value that contains its own mark
        // cannot loop forever.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string RoundEndLine::Text(const Round& r) {
    const int k = r.knockPlayerId, w = r.winnerId;
    const bool youDeclared = k == r.humanId, youWon = w == r.humanId;
    std::string key;
    int first = k, second = 0;
    switch (r.state) {
        case Enums::GameState::Tonk:
            key = youDeclared ? "end_tonk_you" : "end_tonk";
            break;
        case Enums::GameState::AutoTonk:
            key = youDeclared ? "end_auto_tonk_you" : "end_auto_tonk";
            break;
        case Enums::GameState::AutoKnock:
            key = youWon ? "end_stock_out_you" : "end_stock_out";
            // When the stock runs out the sentence is about the winner, not a declaring seat.
            first = w;
            break;
        case Enums::GameState::Knock:
            if (!r.undercut) {
                key = youDeclared ? "end_knock_won_you" : "end_knock_won";
            } else {
                // Only an undercut names two seats: the knocker stays first and the winner becomes
                // second.
                second = w;
                key = youDeclared ? "end_undercut_you" : youWon ? "end_undercut_by_you" : "end_undercut";
            }
            break;
        default:
            return "";
    }
    return Fill(LocalizationManager::LookupOrEnglish(key),
                {{"name2", At(r.names, second)},
                 {"points2", std::to_string(PointsOf(r.points, second))},
                 {"name", At(r.names, first)},
                 {"points", std::to_string(PointsOf(r.points, first))}});
}
