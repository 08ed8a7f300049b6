/*
 * Builds the menu's sharing and more-games pieces and connects them to their scripts.
 * MoreGamesList prepares an empty row and a spinning ring, then hands both to MoreGames together
 * with AppEntry as the function that makes one entry. An entry starts without icon or title text,
 * and its AppData script holds the widgets to fill.
 */
#include "game/scenes/OutreachTemplate.h"

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/outreach/AppData.h"
#include "game/outreach/MoreGames.h"
#include "game/outreach/NotificationManager.h"
#include "game/outreach/ShareApp.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/SceneParts.h"
#include "game/table/RotationAnimation.h"

using engine::GameObject;
using engine::Ref;
using engine::Sprite;

namespace {
constexpr float kEntryWidth = 120, kEntryHeight = 180, kIconSide = 110;
}  // namespace

void OutreachTemplate::Notifications(GameObject* controllers) {
    controllers->AddComponent<NotificationManager>()->smallIcon =
        Sprite{"icon", art::IconPainter::kCards, 48, 48};
}

void OutreachTemplate::ShareButton(GameObject* parent, engine::Vec3 pos) {
    engine::Button* button = MenuParts::IconButton("Share", parent, pos, 70, art::IconPainter::kShare,
                                                   art::UiPainter::kButtonBlue);
    // The script lives on the button's own object, so the two share one lifetime.
    auto* share = button->gameObject()->AddComponent<ShareApp>();
    Ref<ShareApp> ref = share;
    MenuParts::OnClick(button, [ref] {
        if (ref)
            ref->shareText();
    });
}

GameObject* OutreachTemplate::AppEntry(GameObject* parent) {
    GameObject* entry = SceneParts::Place("App", parent, {0, 0, 0}, {kEntryWidth, kEntryHeight});
    auto* face = entry->AddComponent<engine::Image>();
    // The image is kept although it is invisible, since the icon above it ignores taps.
    face->color = {1, 1, 1, 0};  // only a target for taps
    auto* app = entry->AddComponent<AppData>();
    auto* icon =
        SceneParts::Place("Icon", entry, {0, 28, 0}, {kIconSide, kIconSide})->AddComponent<engine::Image>();
    icon->raycastTarget = false;
    icon->SetEnabled(false);  // until the icon is loaded
    app->appIcon = icon;
    // The title is 10 units wider than the entry and sticks out by 5 on each side. At the row's
    // spacing of 14, neighbouring titles still stay 4 units apart.
    engine::Text* title = SceneParts::Label("Title", entry, {0, -60, 0}, {kEntryWidth + 10, 50}, 18);
    title->bestFit = true;
    app->appName = title;
    Ref<AppData> ref = app;
    MenuParts::OnClick(entry->AddComponent<engine::Button>(), [ref] {
        if (ref)
            ref->OnClick();
    });
    return entry;
}

void OutreachTemplate::MoreGamesList(GameObject* list, engine::CanvasGroup* popup) {
    // The row copies the list's size, so the list must be sized beforehand. In a list 680 wide,
    // five entries with their gaps take 5 * 120 + 4 * 14 = 656 units.
    GameObject* content = SceneParts::Place("Content", list, {0, 0, 0}, list->transform().size());
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 14;
    GameObject* spinner = SceneParts::Place("Spinner", list, {0, 0, 0}, {90, 90});
    auto* ring = spinner->AddComponent<engine::Image>();
    ring->sprite = Sprite{"ring", 0, 90, 90};
    ring->raycastTarget = false;
    // The rotation script sits on the list and turns the spinner from outside, so it does not
    // depend on the spinner's own object being active.
    auto* turn = list->AddComponent<RotationAnimation>();
    turn->ClockWise = spinner;
    turn->speed = 270;

    auto* games = list->AddComponent<MoreGames>();
    games->content = content;
    games->spinner = spinner;
    games->popup = popup;
    // A function pointer stands in for a prefab: entries are built by code on demand, not copied
    // from a template object.
    games->appPrefab = &OutreachTemplate::AppEntry;
}
