#include "game/scenes/GameScene.h"
#include "game/scenes/SceneParts.h"

#include "art/BackgroundPainter.h"
#include "art/EffectPainter.h"
#include "art/IconPainter.h"
#include "art/TablePainter.h"
#include "art/UiPainter.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/StringTable.h"
#include "game/outreach/AdManager.h"
#include "game/player/DropZone.h"
#include "game/player/PileDrag.h"
#include "game/player/TableKeys.h"
#include "game/player/User.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/RandomPlayerManager.h"
#include "game/profile/UserDP.h"
#include "game/rewards/AchievementInterface.h"
#include "game/scenes/AdsTemplate.h"
#include "game/scenes/CardTemplate.h"
#include "game/scenes/GameMenuTemplate.h"
#include "game/scenes/HintTemplate.h"
#include "game/scenes/ScoreBoardTemplate.h"
#include "game/scenes/SeatTemplates.h"
#include "game/settings/SoundManager.h"
#include "game/settings/TablePace.h"
#include "game/settings/UserPrefs.h"
#include "game/shell/HouseAdDoors.h"
#include "game/shell/SceneController.h"
#include "game/table/AchievementHook.h"
#include "game/table/AnimationManager.h"
#include "game/table/BoardManager.h"
#include "game/table/CardModel.h"
#include "game/table/CardSpriteHolder.h"
#include "game/table/Dealer.h"
#include "game/table/GameSetup.h"
#include "game/table/MoveObject.h"
#include "game/table/RotationAnimation.h"
#include "game/table/ScoreBoard.h"
#include "game/table/SeatIdentity.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Places on the table, as offsets from the canvas centre (1280 x 720).
constexpr Vec3 kSeatA{-330, 260, 0};
constexpr Vec3 kSeatB{330, 260, 0};
constexpr Vec3 kSeatUser{0, -270, 0};
constexpr Vec3 kStockPos{-100, -10, 0};
constexpr Vec3 kWastePos{100, -10, 0};
constexpr Vec3 kPotPos{0, 110, 0};
constexpr Vec2 kCard{88, 132};

// A modal panel with a message and one button that closes it (with the click sound); both texts are
// string table keys.
GameObject* Popup(const char* name, GameObject* parent, const std::string& messageKey,
                  const std::string& buttonKey, AnimationManager* clicks) {
    GameObject* popup = SceneParts::Place(name, parent, {0, 0, 0}, {0, 0});
    popup->transform().Stretch();
    // The shade catches every tap, so the table cannot be played under the popup.
    popup->AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
    GameObject* panel = SceneParts::Place("Panel", popup, {0, 0, 0}, {520, 300});
    panel->AddComponent<engine::Image>()->sprite =
        engine::Sprite{"panel", art::UiPainter::kPanelNavy, 520, 300};
    SceneParts::LocalizedLabel("Message", panel, {0, 40, 0}, {460, 140}, 28, messageKey);
    GameObject* buttonObj = SceneParts::Place("Button", panel, {0, -95, 0}, {180, 60});
    buttonObj->AddComponent<engine::Image>()->sprite =
        engine::Sprite{"button", art::UiPainter::kButtonGreen, 180, 60};
    SceneParts::LocalizedLabel("Text", buttonObj, {0, 0, 0}, {180, 60}, 26, buttonKey)->bold = true;
    auto* button = buttonObj->AddComponent<engine::Button>();
    engine::Ref<GameObject> ref(popup);
    engine::Ref<AnimationManager> sound(clicks);
    button->onClick.AddListener([ref, sound] {
        if (sound)
            sound->OnButtonClickEvent();
        if (ref)
            ref->SetActive(false);
    });
    // The back key answers it; the other keys still reach the table's keyboard play, which keeps to
    // the popup's buttons while it shows.
    SceneParts::BackKeyPresses(popup, button)->onKey = [](char key) {
        engine::EventSystem::keyPressed.Invoke(key);
    };
    return popup;
}

// The rating popup's second button, beside its "later": opens the store page through the ad
// controller (which remembers that the player rated) and closes the popup.
void RateButton(GameObject* popup, AnimationManager* clicks) {
    GameObject* panel = popup->FindChild("Panel");
    GameObject* later = panel ? panel->FindChild("Button") : nullptr;
    if (!later)
        return;
    later->transform().localPosition = {-110, -95, 0};
    GameObject* rate = SceneParts::Place("RateButton", panel, {110, -95, 0}, {180, 60});
    rate->AddComponent<engine::Image>()->sprite =
        engine::Sprite{"button", art::UiPainter::kButtonGold, 180, 60};
    SceneParts::LocalizedLabel("Text", rate, {0, 0, 0}, {180, 60}, 26, "rate_us")->bold = true;
    engine::Ref<GameObject> ref(popup);
    engine::Ref<AnimationManager> sound(clicks);
    rate->AddComponent<engine::Button>()->onClick.AddListener([ref, sound] {
        if (sound)
            sound->OnButtonClickEvent();
        if (AdManager::instance)
            AdManager::instance->RateUs();
        if (ref)
            ref->SetActive(false);
    });
}

// Tapping the pile or dragging from it into the hand takes its top card, as its draw button does.
void OnTapTake(GameObject* pile, bool fromStock) {
    pile->AddComponent<engine::Button>()->onClick.AddListener([fromStock] {
        if (User::instance)
            User::instance->TakeFromPile(fromStock);
    });
    pile->AddComponent<PileDrag>()->fromStock = fromStock;
}

// Under the mouse, a ring glows round a pile while a card can be drawn from it: a little larger than
// a card, so it holds the stock's edges and the discards' turns.
void PileGlow(GameObject* pile, bool fromStock) {
    SceneParts::CardGlow(pile, pile, kCard + Vec2{14, 14}, [fromStock] {
        return User::instance && User::instance->CanTakeFromPile(fromStock) &&
               User::instance->cardsInFlight() == 0;
    });
}

// A bot's row of spreads: at a smaller scale, this wide, at this place below its seat.
void PlaceSpreadRow(GameObject* seat, Vec3 localPosition) {
    GameObject* row = seat ? seat->FindChild("Spread") : nullptr;
    if (!row)
        return;
    row->transform().localPosition = localPosition;
    row->transform().SetSize({617, 140});
    row->transform().localScale = {0.6f, 0.6f, 1};
}

// The synthesized clips, made once per run: every table load shares them.
const std::vector<engine::SoundClip>& Sounds() {
    static const std::vector<engine::SoundClip> clips = SoundManager::DefaultClips();
    return clips;
}

}  // namespace

void GameScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

void GameScene::Build() {
    Build(BuildUserSeat, BuildBotSeat);
}

void GameScene::Build(const engine::Template& userSeat, const engine::Template& botSeat) {
    // The table's motions and waits run at the stored animation speed.
    TablePace::Apply();
    GameObject* root = engine::Canvas::CreateRoot("GameRoot");
    // Everything lives under "Canvas", whose position is the centre of the screen: banners put
    // under it and sent to its position fly to the middle of the table.
    GameObject* canvas = GameObject::Create("Canvas", root);
    canvas->transform().Stretch();

    // The controllers come first in the tree, so they start first: the card pictures are chosen and
    // the opponents drawn before the seating starts the round.
    GameObject* controllers = GameObject::Create("Controllers", canvas);
    controllers->AddComponent<LocalizationManager>()->dataDictionary = StringTable::Default();
    controllers->AddComponent<CardSpriteHolder>()->LoadDefaultSprites();
    controllers->AddComponent<CardModel>();
    controllers->AddComponent<UserDP>()->avatars = UserDP::DefaultAvatars();
    controllers->AddComponent<RandomPlayerManager>();
    // The seats take their names and pictures from the profile's picture table and opponents.
    SeatIdentity::opponents = [] { return RandomPlayerManager::dp; };
    SeatIdentity::nameOf = [](int k) { return RandomPlayerManager::NameOf(k); };
    SeatIdentity::pictureOf = [](int k) -> std::optional<engine::Sprite> {
        if (!UserDP::instance)
            return std::nullopt;
        return UserDP::instance->getSprite(k);
    };
    // The human's own picture, the custom photo included (picture 0, with the toast, when it fails).
    SeatIdentity::playerPicture = []() -> std::optional<engine::Sprite> {
        return MediaSelector::ChosenPicture();
    };
    // The round's end and the human's wins advance the achievement counters.
    AchievementHook::Increment = &AchievementInterface::Increment;
    AdsTemplate::Controller(controllers);
    controllers->AddComponent<SoundManager>()->soundFiles = Sounds();
    auto* clicks = controllers->AddComponent<AnimationManager>();
    auto* motion = controllers->AddComponent<MoveObject>();
    motion->chipPrefab = BuildChipStack;

    GameObject* background = SceneParts::Place("Background", canvas, {0, 0, 0}, {0, 0});
    background->transform().Stretch();
    background->tag = SceneController::BackTag;
    auto* bg = background->AddComponent<engine::Image>();
    bg->sprite = engine::Sprite{"background",
                                UserPrefs::LookIndex(UserPrefs::Background(), art::BackgroundPainter::kCount),
                                1280, 720};
    bg->raycastTarget = false;
    SceneParts::Picture(
        "Table", canvas, {0, 0, 0}, {1180, 600},
        engine::Sprite{"table", UserPrefs::LookIndex(UserPrefs::Tabel(), art::TablePainter::kCount), 1180,
                       600})
        ->gameObject()
        ->tag = SceneController::TableTag;

    // The pot, with a slowly turning ring behind the chips.
    GameObject* pot = SceneParts::Place("Pot", canvas, kPotPos, {90, 90});
    auto* ring = SceneParts::Picture("Ring", pot, {0, 0, 0}, {110, 110},
                                     engine::Sprite{"ring", art::EffectPainter::kRingGold, 110, 110});
    pot->AddComponent<RotationAnimation>()->ClockWise = ring->gameObject();
    SceneParts::Picture("Chips", pot, {0, 0, 0}, {64, 64}, engine::Sprite{"chip", 2, 64, 64});
    engine::Text* potText = SceneParts::Label("Amount", pot, {0, -58, 0}, {160, 30}, 24, "-");
    potText->bold = true;
    motion->coinsTransform = pot;

    // The stock and the discard pile.
    GameObject* piles = GameObject::Create("Piles", canvas);
    auto* stock = piles->AddComponent<Stock>();
    auto* waste = piles->AddComponent<Waste>();
    GameObject* stockObj = SceneParts::Place("Stock", piles, kStockPos, kCard);
    stockObj->AddComponent<engine::Image>()->color = engine::Color::Clear();  // the tap target
    // Tapping the stock, or pulling its top card into the hand, draws as the Draw button does.
    OnTapTake(stockObj, true);
    stock->stock = stockObj;
    engine::Sprite back{"card_back", 0, kCard.x, kCard.y};
    stock->dummy1 = SceneParts::Picture("Dummy1", stockObj, {-4, -4, 0}, kCard, back);
    stock->dummy2 = SceneParts::Picture("Dummy2", stockObj, {-2, -2, 0}, kCard, back);
    stock->dummy3 = SceneParts::Picture("Dummy3", stockObj, {0, 0, 0}, kCard, back);
    engine::Text* counter = SceneParts::Label("Counter", stockObj, {0, -84, 0}, {80, 28}, 22, "52");
    PileGlow(stockObj, true);
    GameObject* discardArea = SceneParts::Place("DiscardArea", piles, kWastePos, {200, 220});
    discardArea->AddComponent<engine::Image>()->color = engine::Color::Clear();
    discardArea->AddComponent<DropZone>();
    OnTapTake(discardArea, false);
    // Where to throw, while the pile is empty: below the pile, so the first discard covers it.
    auto* outline =
        SceneParts::Picture("EmptyOutline", discardArea, {0, 0, 0}, kCard,
                            engine::Sprite{"ring", art::EffectPainter::kRingCardSlot, kCard.x, kCard.y});
    outline->raycastTarget = false;
    waste->emptyOutline = outline->gameObject();
    GameObject* wastePile = SceneParts::Place("WastePile", discardArea, {0, 0, 0}, kCard);
    waste->wastePileTransform = wastePile;
    PileGlow(discardArea, false);

    // The seating first, so the seats have their ids before they wake; then the three places.
    GameObject* seating = GameObject::Create("Seating", canvas);
    auto* setup = seating->AddComponent<GameSetup>();
    GameObject* seatA = engine::Instantiate(botSeat, SceneParts::Place("SeatA", canvas, kSeatA, {0, 0}));
    GameObject* seatB = engine::Instantiate(botSeat, SceneParts::Place("SeatB", canvas, kSeatB, {0, 0}));
    GameObject* seatUser =
        engine::Instantiate(userSeat, SceneParts::Place("SeatUser", canvas, kSeatUser, {0, 0}));
    setup->Players = {seatA, seatB, seatUser};
    // The bots' spread rows lie on the felt below them, between the rail and the pot, low enough to
    // leave the hint's reason line a band of its own under the names.
    PlaceSpreadRow(seatA, {60, -160, 0});
    PlaceSpreadRow(seatB, {-60, -160, 0});

    // The texts around the table.
    GameObject* hud = GameObject::Create("Hud", canvas);
    // The coins sit at the bottom right and the mode left of the middle: the top right is the banner's
    // place (the second network's banner starts at the middle of the top edge).
    SceneParts::Picture("CoinIcon", hud, {450, -325, 0}, {36, 36},
                        engine::Sprite{"icon", art::IconPainter::kCoin, 36, 36});
    engine::Text* coins = SceneParts::Label("Coins", hud, {540, -325, 0}, {150, 36}, 26);
    engine::Text* modeText =
        SceneParts::Localize(SceneParts::Label("GameMode", hud, {-130, 330, 0}, {240, 36}, 26), "");
    modeText->bold = true;

    // A dragged card hangs here, over the seats, spreads, piles and texts of the table, and under
    // the score board and the menus.
    GameObject* dragLayer = GameObject::Create("DragLayer", canvas);
    dragLayer->transform().Stretch();
    if (auto* user = seatUser->GetComponent<User>())
        user->dragLayer = dragLayer;

    GameObject* dealerObj = GameObject::Create("Dealer", canvas);
    auto* dealer = dealerObj->AddComponent<Dealer>();
    dealer->deckTransform = stockObj;
    dealer->wasteTransform = wastePile;
    dealer->cardsCounter = counter;
    dealer->cardPrefab = BuildCard;

    BuildHint(canvas);
    // The score board covers the table; the warning popup of its next-round button covers it.
    GameObject* scoreBoard = BuildScoreBoard(canvas);
    if (auto* board = scoreBoard ? scoreBoard->GetComponent<ScoreBoard>() : nullptr)
        board->hiddenWhileShown = {hud->FindChild("CoinIcon"), coins->gameObject()};
    // The table's menu over the table and the board, so the player can leave from either.
    BuildGameMenu(canvas);

    // Popups last, so they draw over everything.
    GameObject* rateUs = Popup("RateUsPopup", canvas, "rate_us_message", "later", clicks);
    RateButton(rateUs, clicks);
    GameObject* warning = Popup("WarningPopup", canvas, "not_enough_coins_next_game", "ok", clicks);

    // Keyboard play, with its focus ring drawn over everything of the table.
    GameObject* keys = GameObject::Create("Keyboard", canvas);
    GameObject* focusRing = GameObject::Create("FocusRing", keys);
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
        auto* bar = GameObject::Create(side, focusRing)->AddComponent<engine::Image>();
        bar->color = engine::Color::Rgba8(255, 215, 64);
        bar->raycastTarget = false;
    }
    focusRing->SetActive(false);
    keys->AddComponent<TableKeys>()->focusRing = focusRing;

    GameObject* boardObj = GameObject::Create("BoardManager", canvas);
    auto* board = boardObj->AddComponent<BoardManager>();
    board->mainCanvas = canvas;
    board->cardPrefab = BuildCard;
    board->declarePrefab = BuildDeclareBanner;
    board->rateUsPopup = rateUs;
    board->warningPopup = warning;
    board->discardTransform = discardArea;
    board->userCardsHolder = seatUser->FindChild("Hand");
    board->userCoinsText = coins;
    board->betCoinsText = potText;
    board->gameModeText = modeText;

    // A house ad's own button: the rules open here; the shop, wheel and chest are the menu's, gone
    // to once the round is over.
    auto* doors = boardObj->AddComponent<HouseAdDoors>();
    engine::Ref<GameObject> canvasRef = canvas;
    doors->doors[static_cast<size_t>(HouseAdDoors::Opens::Rules)] = [canvasRef] {
        if (GameObject* rules = canvasRef ? canvasRef->FindChild("GameMenu/HowToPlay") : nullptr)
            rules->SetActive(true);
    };
    doors->mayLeave = [] { return ScoreBoard::instance && ScoreBoard::instance->settled(); };
}
