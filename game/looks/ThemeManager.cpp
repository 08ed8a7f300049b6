/*
 * Runs the theme shop: builds its four lists of entries, marks the chosen ones, shows the coins
 * and applies choices. Enabling it rebuilds the lists and then calls UpdateUI, which takes the
 * choices from UserPrefs; the Change methods therefore store a choice before they call it. An id
 * serves both as index into a kind's data and as position among its live entries. Purchases pass
 * through the static offer of BuyItemManager, which calls back here to record, refresh and choose.
 */
#include "game/looks/ThemeManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/ui/Image.h"
#include "game/looks/BoughtItems.h"
#include "game/looks/BuyItemManager.h"
#include "game/looks/ChosenLooks.h"
#include "game/looks/ThemeItem.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/CoinFormat.h"
#include "game/settings/UserPrefs.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] { ThemeManager::instance = nullptr; });

// The image of an entry's first child: the one that marks the chosen entry.
engine::Image* MarkImage(engine::GameObject* entry) {
    // Throws instead of returning null; UpdateUI catches it and logs the message.
    if (!entry || entry->childCount() == 0)
        throw std::runtime_error("entry " + (entry ? entry->name : std::string("(none)")) + " has no child");
    engine::Image* image = entry->child(0)->GetComponent<engine::Image>();
    if (!image)
        throw std::runtime_error("entry " + entry->name + " has no image on its first child");
    return image;
}

// Colours the mark of the entry at position chosen. This works as an id because SetUp creates the
// entries in list order; a stored choice beyond the list throws.
void Mark(engine::GameObject* content, int chosen, const char* what, engine::Color color) {
    if (!content)
        throw std::runtime_error(std::string("no list of ") + what);
    std::vector<engine::GameObject*> entries = ThemeManager::Entries(content);
    if (chosen < 0 || chosen >= static_cast<int>(entries.size()))
        throw std::out_of_range(std::string(what) + " " + std::to_string(chosen) + " is beyond its list of " +
                                std::to_string(entries.size()));
    MarkImage(entries[static_cast<size_t>(chosen)])->color = color;
}

}  // namespace

void ThemeManager::Awake() {
    // The latest manager to awake takes over as instance, with no check for an earlier one.
    instance = this;
}

void ThemeManager::OnEnable() {
    SetUpCardFaces();
    SetUpCardBack();
    SetUpBackground();
    SetUpTables();
    // Comes after the four lists are built, since new entries carry no mark until it runs.
    UpdateUI();
    engine::Ref<ThemeManager> self(this);
    coins_ = CoinBalance::OnChanged.Subscribe([self](int) {
        if (self)
            self->ShowCoins();
    });
    // The subscription reports later changes only, so the present balance is shown once here.
    ShowCoins();
}

void ThemeManager::OnDisable() {
    coins_.reset();
}

void ThemeManager::OnDestroy() {
    engine::ReleaseSingleton(this);
}

void ThemeManager::ShowShop(bool shown) {
    // Closed along with the shop, so an old offer is not still up when the shop is next shown.
    if (!shown && BuyItemPopup)
        BuyItemPopup->SetActive(false);
    gameObject()->SetActive(shown);
}

void ThemeManager::ShowCoins() {
    if (coinsText)
        coinsText->text = GetStringFromCoin(CoinBalance::Coins());
}

// The children of a list without those waiting to be destroyed. Right after a rebuild the content
// can hold both generations: with 4 looks, old entries at 0 to 3 and new ones at 4 to 7. Counting
// them all, choice 1 would mark an entry about to vanish.
std::vector<engine::GameObject*> ThemeManager::Entries(const engine::GameObject* content) {
    std::vector<engine::GameObject*> entries;
    if (!content)
        return entries;
    for (engine::GameObject* child : content->children())
        if (!child->destroyRequested())
            entries.push_back(child);
    return entries;
}

// Replaces the entries of a list with new ones from the data. Without a content object or a prefab
// it leaves everything as it is, so the old entries are not lost for nothing.
void ThemeManager::SetUp(engine::GameObject* content, const std::vector<Themes>& list) {
    if (!content || !ThemeItemPrefab)
        return;
    // The old entries are only asked to go, and may still be among the children when the new ones
    // are added; Entries filters them out.
    for (engine::GameObject* child : content->children())
        engine::Destroy(child);
    for (const Themes& entry : list) {
        engine::GameObject* o = engine::Instantiate(ThemeItemPrefab, content);
        if (ThemeItem* item = o ? o->GetComponent<ThemeItem>() : nullptr)
            item->SetUp(entry);
    }
}

void ThemeManager::SetUpCardFaces() {
    SetUp(CardFaceContent.get(), CardFaces);
}
void ThemeManager::SetUpCardBack() {
    SetUp(CardBackContent.get(), CardBack);
}
void ThemeManager::SetUpBackground() {
    SetUp(BackContent.get(), Background);
}
void ThemeManager::SetUpTables() {
    SetUp(TableContent.get(), Tables);
}

// The index is the kind minus 1, so 0 is the card faces and 3 the tables. The new entries are
// unmarked until UpdateUI runs; BuyItemManager::BuyItem gets that through Choose.
void ThemeManager::RefreshItems(int i) {
    switch (i) {
        case 0:
            SetUpCardFaces();
            break;
        case 1:
            SetUpCardBack();
            break;
        case 2:
            SetUpBackground();
            break;
        case 3:
            SetUpTables();
            break;
        default:
            engine::Debug::LogWarning("<color=orange>RefreshItems: no list " + std::to_string(i) +
                                      "</color>");
    }
}

// Clears all marks and then sets one per list. The first problem ends the work: if the stored card
// back is beyond its list, the card face is marked but the background and table are not. The
// exception stays in here, so callers go on as usual.
void ThemeManager::UpdateUI() {
    try {
        for (engine::GameObject* content :
             {CardFaceContent.get(), CardBackContent.get(), BackContent.get(), TableContent.get()})
            for (engine::GameObject* entry : Entries(content))
                MarkImage(entry)->color = engine::Color::White();
        Mark(CardFaceContent.get(), UserPrefs::CardFace(), "card face", selectedItemColor);
        Mark(CardBackContent.get(), UserPrefs::CardBack(), "card back", selectedItemColor);
        Mark(BackContent.get(), UserPrefs::Background(), "background", selectedItemColor);
        Mark(TableContent.get(), UserPrefs::Tabel(), "table", selectedItemColor);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Exception UpdateUI: ") + e.what());
    }
}

const std::vector<Themes>* ThemeManager::ListOf(Enums::ThemeItem kind) const {
    switch (kind) {
        case Enums::ThemeItem::CardFace:
            return &CardFaces;
        case Enums::ThemeItem::CardBack:
            return &CardBack;
        case Enums::ThemeItem::Background:
            return &Background;
        case Enums::ThemeItem::Table:
            return &Tables;
    }
    return nullptr;
}

// Null for an unknown kind or an id outside the list. The pointer leads into the manager's own
// vector, so it must not be kept across a change of that list.
const Themes* ThemeManager::Entry(Enums::ThemeItem kind, int id) const {
    const std::vector<Themes>* list = ListOf(kind);
    if (!list || id < 0 || id >= static_cast<int>(list->size()))
        return nullptr;
    return &(*list)[static_cast<size_t>(id)];
}

engine::GameObject* ThemeManager::ContentOf(Enums::ThemeItem kind) const {
    switch (kind) {
        case Enums::ThemeItem::CardFace:
            return CardFaceContent.get();
        case Enums::ThemeItem::CardBack:
            return CardBackContent.get();
        case Enums::ThemeItem::Background:
            return BackContent.get();
        case Enums::ThemeItem::Table:
            return TableContent.get();
    }
    return nullptr;
}

// Writes the stored choice and nothing else, neither ChosenLooks nor the marks, which lets
// BuyItemManager call it inside the store transaction. Choose does the rest once the purchase is
// kept.
void ThemeManager::StoreChoice(Enums::ThemeItem kind, int i) {
    switch (kind) {
        case Enums::ThemeItem::CardFace:
            UserPrefs::CardFace(i);
            break;
        case Enums::ThemeItem::CardBack:
            UserPrefs::CardBack(i);
            break;
        case Enums::ThemeItem::Background:
            UserPrefs::Background(i);
            break;
        case Enums::ThemeItem::Table:
            UserPrefs::Tabel(i);
            break;
    }
}

// Checks that the look exists, not that it is owned; the caller must have settled that, as
// BuyItemManager::BuyItem does before it gets here.
void ThemeManager::Choose(Enums::ThemeItem kind, int i) {
    if (!Entry(kind, i)) {
        engine::Debug::LogWarning("<color=orange>No look " + std::to_string(i) + " of kind " +
                                  std::to_string(static_cast<int>(kind)) + " to choose</color>");
        return;
    }
    switch (kind) {
        case Enums::ThemeItem::CardFace:
            ChangeCardFaces(i);
            break;
        case Enums::ThemeItem::CardBack:
            ChangeCardBacks(i);
            break;
        case Enums::ThemeItem::Background:
            ChangeBackground(i);
            break;
        case Enums::ThemeItem::Table:
            ChangeTable(i);
            break;
    }
}

void ThemeManager::ChangeCardFaces(int i) {
    ChosenLooks::cardFace = i;
    // Stored before UpdateUI, which reads the choice back from UserPrefs to place the mark.
    UserPrefs::CardFace(i);
    UpdateUI();
}

void ThemeManager::ChangeCardBacks(int i) {
    ChosenLooks::cardBack = i;
    UserPrefs::CardBack(i);
    UpdateUI();
}

void ThemeManager::ChangeBackground(int i) {
    ChosenLooks::background = i;
    UserPrefs::Background(i);
    UpdateUI();
    // Called last, so the hook finds the new background both in ChosenLooks and in the stored
    // choice.
    if (applyBackground)
        applyBackground();
}

void ThemeManager::ChangeTable(int i) {
    // ChosenLooks has no field for the table, so the stored value is the only one to set.
    UserPrefs::Tabel(i);
    UpdateUI();
}

void ThemeManager::BuyItem(int id, Enums::ThemeItem kind) {
    const std::vector<Themes>* list = ListOf(kind);
    const Themes* entry = Entry(kind, id);
    // An id beyond a known list is refused and the previous offer stays. An unknown kind has no
    // list and goes on: kind 5 is offered at kNoSuchCost, 99999, and BuyItemManager::BuyItem then
    // finds no entry to sell.
    if (list && !entry) {
        engine::Debug::LogWarning("<color=orange>BuyItem: no look " + std::to_string(id) + " in list " +
                                  BoughtItems::Key(kind) + "</color>");
        return;
    }
    // Set before the popup is activated, because its OnEnable already reads the offer.
    BuyItemManager::id = id;
    BuyItemManager::cost = entry ? entry->price : BuyItemManager::kNoSuchCost;
    BuyItemManager::themeItem = kind;
    if (!BuyItemPopup)
        return;
    BuyItemPopup->SetActive(true);
    // Activating a popup that is already up does not enable it again, so the new offer is shown by
    // this direct call.
    if (auto* popup = BuyItemPopup->GetComponent<BuyItemManager>())
        popup->ShowOffer();
}

// BoughtItems::Add takes the kind first and the id second, the reverse of this method. It appends
// without looking for a duplicate here, so ownership is checked beforehand with
// ThemeItem::IsBought.
bool ThemeManager::AddToBoughtItemList(int id, Enums::ThemeItem kind) {
    return BoughtItems::Add(kind, id);
}
