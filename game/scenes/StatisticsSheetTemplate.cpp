/*
 * Builds the statistics page as a hidden child of the profile panel, and the button on that panel
 * which shows it. Small helpers lay out the bands, captions and number texts; the builder hands
 * the number texts to one StatisticsSheet component, which owns the showing and hiding. Both click
 * handlers reach that component through a Ref and test it first. The page is created before the
 * opening button, so it is moved to the end of the siblings once both exist.
 */
#include "game/scenes/StatisticsSheetTemplate.h"

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/StatisticsSheet.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

engine::Text* Caption(GameObject* parent, const char* name, Vec3 pos, Vec2 size, float fontSize,
                      const char* key) {
    // The wording comes from the string table and can differ in length, so bestFit lets the font
    // size give way to the box.
    engine::Text* text = SceneParts::LocalizedLabel(name, parent, pos, size, fontSize, key);
    text->bestFit = true;
    return text;
}

engine::Text* Value(GameObject* parent, const char* name, Vec3 pos) {
    // The "0" stands until the StatisticsSheet that keeps the returned pointer writes a figure.
    engine::Text* text = SceneParts::Label(name, parent, pos, {110, 40}, 26, "0");
    text->bold = true;
    return text;
}

// A faint band behind a row, so the eye follows it across.
void Band(GameObject* parent, float y, float width, float x = 0) {
    auto* band = SceneParts::Place("Band", parent, {x, y, 0}, {width, 48})->AddComponent<engine::Image>();
    band->sprite = Sprite{"stripe", art::UiPainter::kStripeBar, width, 48};
    band->color = {1, 1, 1, 0.07f};
    band->raycastTarget = false;
}

// A figure of the lower part: its caption, then its value at the right.
engine::Text* Figure(GameObject* parent, const char* name, float x, float y, const char* key) {
    // The band goes in first so that the texts are drawn over it. It is centred on x and reaches
    // 195 to each side; the caption covers x - 185 to x + 85, and the value starts there and ends
    // at x + 195, the band's right edge. Widening one of them makes it run into the other.
    Band(parent, y, 390, x);
    engine::Text* caption = Caption(parent, name, {x - 50, y, 0}, {270, 40}, 22, key);
    caption->alignment = engine::Text::Alignment::MiddleLeft;
    caption->color = ScenePalette::kSoft;
    return Value(parent, name, {x + 140, y, 0});
}

}  // namespace

GameObject* BuildStatisticsSheet(GameObject* panel, Vec3 buttonPos) {
    // Read once: the title and the close button are placed from this size, so the panel must have
    // its final size before the call.
    const Vec2 size = panel->transform().size();
    GameObject* sheet = SceneParts::Place("Statistics", panel, {0, 0, 0}, size);
    sheet->AddComponent<engine::Image>()->sprite =
        Sprite{"panel", art::UiPainter::kPanelNavy, size.x, size.y};
    auto* stats = sheet->AddComponent<StatisticsSheet>();
    engine::Ref<StatisticsSheet> ref(stats);

    engine::Text* title =
        Caption(sheet, "Title", {0, size.y / 2 - 48, 0}, {500, 56}, 36, "profile_statistics");
    title->bold = true;
    title->color = ScenePalette::kGold;
    GameObject* close = SceneParts::Place("Close", sheet, {size.x / 2 - 50, size.y / 2 - 48, 0}, {60, 60});
    close->AddComponent<engine::Image>()->sprite = Sprite{"button", art::UiPainter::kButtonRed, 60, 60};
    auto* icon = SceneParts::Place("Icon", close, {0, 0, 0}, {34, 34})->AddComponent<engine::Image>();
    icon->sprite = Sprite{"icon", art::IconPainter::kClose, 34, 34};
    // The icon takes no pointer hits, which leaves the press to the button beneath it.
    icon->raycastTarget = false;
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->onClick.AddListener([ref] {
        if (ref)
            ref->Show(false);
    });
    SceneParts::BackKeyPresses(sheet, closeButton);

    // The table of games: one row per mode and table size, with its rounds played and won.
    constexpr float kPlayedX = 150, kWonX = 300;
    // The heads share their x with the values below, and each key serves as both object name and
    // string key.
    for (auto [key, x] : {std::pair{"stats_played", kPlayedX}, std::pair{"stats_won", kWonX}}) {
        engine::Text* head = Caption(sheet, key, {x, 185, 0}, {140, 36}, 22, key);
        head->color = ScenePalette::kGold;
    }
    // The index in this list is also the index into played and won, so a reordered row would show
    // its numbers under the wrong caption unless StatisticsSheet follows.
    const char* rows[4] = {"stats_knock_2", "stats_knock_3", "stats_no_knock_2", "stats_no_knock_3"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 56 apart and bands 48 high, which leaves a gap of 8: y runs 130, 74, 18, -38,
        // and the figures below start at -115.
        float y = 130 - 56.0f * static_cast<float>(i);
        Band(sheet, y, 800);
        engine::Text* caption = Caption(sheet, rows[i], {-190, y, 0}, {380, 40}, 24, rows[i]);
        caption->alignment = engine::Text::Alignment::MiddleLeft;
        stats->played[static_cast<size_t>(i)] = Value(sheet, "Played", {kPlayedX, y, 0});
        stats->won[static_cast<size_t>(i)] = Value(sheet, "Won", {kWonX, y, 0});
    }

    // The ways of winning and the runs of wins, in two columns.
    stats->tonks = Figure(sheet, "Tonks", -205, -115, "stats_tonks");
    stats->autoTonks = Figure(sheet, "AutoTonks", -205, -170, "stats_auto_tonks");
    stats->streak = Figure(sheet, "Streak", -205, -225, "stats_streak");
    stats->knocksWon = Figure(sheet, "KnocksWon", 205, -115, "stats_knocks_won");
    stats->knocksUndercut = Figure(sheet, "KnocksUndercut", 205, -170, "stats_knocks_undercut");
    stats->longestStreak = Figure(sheet, "LongestStreak", 205, -225, "stats_longest_streak");
    stats->hints = Figure(sheet, "Hints", -205, -280, "stats_hints");
    sheet->SetActive(false);

    // The button on the profile panel that opens the page.
    GameObject* open = SceneParts::Place("StatisticsButton", panel, buttonPos, {240, 54});
    open->AddComponent<engine::Image>()->sprite = Sprite{"button", art::UiPainter::kButtonBlue, 240, 54};
    Caption(open, "Text", {0, 2, 0}, {220, 44}, 24, "profile_statistics")->bold = true;
    open->AddComponent<engine::Button>()->onClick.AddListener([ref] {
        if (ref)
            ref->Show(true);
    });
    // Drawn over the panel's other parts, the button included.
    sheet->SetAsLastSibling();
    return sheet;
}
