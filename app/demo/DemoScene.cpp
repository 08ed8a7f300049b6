/*
 * Builds the two demo scenes from a few small helpers: Box makes a placed and sized object,
 * AddImage and Label draw on one, and the row, card and button helpers combine these. Each scene
 * has a button that loads the other by name, so Register must have run before either button is
 * pressed. Everything is placed by fixed coordinates, with y growing upwards, so a new item needs
 * a free spot worked out by hand. The sounds behind the buttons come from one shared list, made
 * once.
 */
#include "app/demo/DemoScene.h"

#include <array>

#include "app/demo/DemoCard.h"
#include "art/ArtLibrary.h"
#include "art/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/media/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/LocalizedText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Both card sizes are two wide to three high, so a face keeps its proportions in either.
constexpr Vec2 kHandCard{110, 165};
constexpr Vec2 kBotCard{88, 132};
// The sounds in the order of Enums::Sound, named for a person.
const std::array<const char*, 14> kSoundNames = {"Deal",  "Group",   "Draw",  "Put down", "Shuffle",
                                                 "Win",   "Lose",    "Coins", "Ding",     "Chest",
                                                 "Flick", "Declare", "Chips", "Sparkle"};

// Turns a suit from 1 to 4 and a rank from 1 to 13 into a picture index: 13 per suit, from the two
// up to the king, with the ace last. Suit 3, rank 7 gives 26 + 5 = 31; the ace of suit 4 gives 39
// + 12 = 51, the highest.
int CardIndex(int suit, int rank) {
    return 13 * (suit - 1) + (rank == 1 ? 12 : rank - 2);
}

GameObject* Box(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = at;
    g->transform().SetSize(size);
    return g;
}

engine::Image* AddImage(GameObject* g, const engine::Sprite& sprite, Color color = Color::White()) {
    auto* image = g->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

// The text gets an object of its own under the parent, so it can be placed and sized apart from
// the parent's picture.
engine::Text* Label(GameObject* parent, const std::string& text, Vec2 at, Vec2 size, float fontSize,
                    const std::string& font = "sans", Color color = Color::White()) {
    GameObject* g = Box("Label", parent, at, size);
    auto* t = g->AddComponent<engine::Text>();
    t->text = text;
    t->font = font;
    t->fontSize = fontSize;
    t->color = color;
    t->bestFit = true;
    return t;
}

// A label of the string table in the player's language (English while none is chosen), in its font
// and size.
engine::Text* Localized(GameObject* parent, const std::string& key, Vec2 at, Vec2 size, float fontSize,
                        const std::string& suffix = "") {
    // LocalizedText is given no key here, so the finished text, suffix included, is looked up and
    // set before it is attached.
    auto* t = Label(parent, LocalizationManager::LookupOrEnglish(key) + suffix, at, size, fontSize);
    t->gameObject()->AddComponent<LocalizedText>();
    return t;
}

void Background(GameObject* canvas, int index) {
    GameObject* bg = GameObject::Create("Background", canvas);
    bg->transform().Stretch();
    AddImage(bg, {"background", index, 1280, 720})->raycastTarget = false;
}

// A button with a label; a key names the label in the string table.
engine::Button* TextButton(GameObject* parent, const std::string& text, Vec2 at, Vec2 size, int colour,
                           bool key = false) {
    // The text also names the object; with key set that name is the string table key, not the
    // words shown. The label is kept 16 narrower and 8 lower than the button: a 164 by 42 button
    // leaves it 148 by 34.
    GameObject* g = Box(text, parent, at, size);
    AddImage(g, {"button", colour, size.x, size.y});
    auto* b = g->AddComponent<engine::Button>();
    Vec2 labelSize{size.x - 16, size.y - 8};
    auto* label = key ? Localized(g, text, {0, 2}, labelSize, 20) : Label(g, text, {0, 2}, labelSize, 20);
    label->bold = true;
    return b;
}

// The layout group places the row's children, which is why cards are created at 0, 0. Six hand
// cards take 660, their five gaps 60 and the two paddings 32, which is 752 of the 800; a seventh
// would need 874.
GameObject* Row(GameObject* parent, const std::string& name, Vec2 at) {
    GameObject* row = Box(name, parent, at, {800, 200});
    AddImage(row, {"panel", 1, 800, 200}, Color{1, 1, 1, 0.55f});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 12;
    layout->paddingLeft = layout->paddingRight = 16;
    return row;
}

// Makes a card of two objects: the outer one is what the row lays out and what carries DemoCard,
// the inner one holds the picture, so a lift can move the picture without moving the card's place
// in the row. The card's rows and drag layer are still unset on return; BuildHand fills them in.
GameObject* HandCard(GameObject* row, int suit, int rank) {
    GameObject* card = Box("Card", row, {0, 0}, kHandCard);
    GameObject* face = Box("Face", card, {0, 0}, kHandCard);
    AddImage(face, {art::ArtLibrary::FaceKind(0), CardIndex(suit, rank), kHandCard.x, kHandCard.y});
    auto* c = card->AddComponent<DemoCard>();
    c->face = face;
    return card;
}

}  // namespace

// The clips are made on the first call and kept until the program ends, so the reference stays
// valid and later calls cost nothing.
const std::vector<engine::SoundClip>& DemoScene::Clips() {
    static const std::vector<engine::SoundClip> clips = art::SoundSynth::MakeAll();
    return clips;
}

// An index outside the list plays nothing, so a button without a matching clip is harmless.
void DemoScene::PlaySound(int index) {
    const auto& clips = Clips();
    if (index >= 0 && index < static_cast<int>(clips.size()))
        engine::Audio::Play(clips[index]);
}

void DemoScene::Register() {
    engine::SceneManager::Register(kHand, &DemoScene::BuildHand);
    engine::SceneManager::Register(kDesigns, &DemoScene::BuildDesigns);
}

void DemoScene::BuildHand() {
    GameObject* canvas = engine::Canvas::CreateRoot("Canvas");
    Background(canvas, 0);
    auto* title = Label(canvas, "Tonk", {-500, 312}, {240, 80}, 64);
    title->bold = true;
    // The three languages' sample texts, each in its own font.
    Label(canvas, "Tonk", {-130, 312}, {200, 64}, 40);
    Label(canvas, "टोंक खेलें", {90, 312}, {240, 64}, 40, "devanagari");
    Label(canvas, "ટોંક રમો", {320, 312}, {220, 64}, 40, "gujarati", Color::Rgba8(255, 220, 120));
    Localized(canvas, "demo_hint", {-200, 250}, {800, 44}, 22);

    GameObject* top = Row(canvas, "RowA", {-200, 120});
    GameObject* bottom = Row(canvas, "RowB", {-200, -110});
    const int hand[][2] = {{1, 1}, {2, 10}, {3, 12}, {4, 13}, {3, 7}, {2, 11}};
    for (auto& c : hand)
        HandCard(top, c[0], c[1]);
    HandCard(bottom, 4, 1);
    HandCard(bottom, 1, 9);
    // This runs after both rows are filled, because it reaches only the cards that exist by now; a
    // card added later would have nowhere to be dropped.
    for (DemoCard* card : canvas->GetComponentsInChildren<DemoCard>()) {
        card->rows = {top, bottom};
        card->dragLayer = canvas;
    }

    // One button per sound.
    Localized(canvas, "demo_sounds", {458, 250}, {340, 36}, 24);
    for (int i = 0; i < static_cast<int>(kSoundNames.size()); ++i) {
        // Two columns, filled left to right and then downwards; the integer division gives the
        // line. Sound 5 is in the right column of the third line, at 544, 100.
        Vec2 at{372.0f + (i % 2) * 172.0f, 200.0f - (i / 2) * 50.0f};
        auto* b = TextButton(canvas, kSoundNames[i], at, {164, 42}, i % 2 == 0 ? 2 : 0);
        // The index is captured by value, since the loop variable is gone by the time the button
        // is pressed.
        b->onClick.AddListener([i] { PlaySound(i); });
    }
    Localized(canvas, "demo_ring_and_chip", {-430, -285}, {300, 40}, 20);
    GameObject* ring = Box("Ring", canvas, {-230, -285}, {70, 70});
    auto* ringImage = AddImage(ring, {"ring", 0, 70, 70});
    ringImage->fillMethod = engine::Image::FillMethod::Radial360;
    // Draws 70 percent of the circle, so the partial radial fill can be seen.
    ringImage->fillAmount = 0.7f;
    AddImage(Box("Chip", canvas, {-140, -285}, {70, 70}), {"chip", 2, 70, 70});
    auto* next = TextButton(canvas, "demo_card_designs", {475, -290}, {220, 52}, 4, true);
    next->onClick.AddListener([] { engine::SceneManager::LoadScene(kDesigns); });
}

void DemoScene::BuildDesigns() {
    GameObject* canvas = engine::Canvas::CreateRoot("Canvas");
    Background(canvas, 3);
    Localized(canvas, "demo_designs_title", {-100, 330}, {900, 44}, 28)->bold = true;
    // One column per design: a king, a queen, a ten and an ace.
    const int cards[][2] = {{3, 13}, {1, 12}, {2, 10}, {4, 1}};
    for (int d = 0; d < art::ArtLibrary::kCardFaceDesigns; ++d) {
        // Columns are 104 apart for cards 88 wide, leaving 16 between them; the lines below are
        // 140 apart for cards 132 high, leaving 8.
        float x = -560.0f + d * 104.0f;
        for (int r = 0; r < 4; ++r) {
            GameObject* g = Box("Face", canvas, {x, 225.0f - r * 140.0f}, kBotCard);
            AddImage(g, {art::ArtLibrary::FaceKind(d), CardIndex(cards[r][0], cards[r][1]), kBotCard.x,
                         kBotCard.y});
        }
        Localized(canvas, "demo_design", {x, -302}, {100, 40}, 18,
                  std::string(" ").append(std::to_string(d)));
    }
    for (int b = 0; b < art::ArtLibrary::kCardBackCount; ++b) {
        // Backs go three to a line: back 4 is in the middle of the second line, at 410, -15, and
        // its label 88 below that.
        Vec2 at{300.0f + (b % 3) * 110.0f, 160.0f - (b / 3) * 175.0f};
        AddImage(Box("Back", canvas, at, kBotCard), {"card_back", b, kBotCard.x, kBotCard.y});
        Localized(canvas, "demo_back", {at.x, at.y - 88}, {100, 36}, 16,
                  std::string(" ").append(std::to_string(b)));
    }
    auto* back = TextButton(canvas, "demo_hand_and_sounds", {475, -290}, {240, 52}, 4, true);
    back->onClick.AddListener([] { engine::SceneManager::LoadScene(kHand); });
}
