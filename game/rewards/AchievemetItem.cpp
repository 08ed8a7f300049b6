#include "game/rewards/AchievemetItem.h"

#include "engine/core/Debug.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/LocalizedText.h"
#include "game/rewards/AchievementCounter.h"
#include "game/settings/CoinBalance.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text)
        text->text = value;
}

// A text of the string table on a label that follows the language.
void SetKey(const engine::Ref<engine::Text>& text, const std::string& key) {
    if (!text)
        return;
    if (auto* localized = text->GetComponent<LocalizedText>()) {
        localized->key = key;
        localized->setText();
    } else {
        text->text = LocalizationManager::Lookup(key);
    }
}

}  // namespace

void AchievemetItem::setUpAchivement() {
    if (claim)
        claim->interactable = false;
    id = achivemet.id;
    nameId = achivemet.nameId;
    reward = achivemet.reward;
    SetKey(achivementName, achivemet.name);
    SetText(rewardText, std::to_string(reward));
    SetKey(description, achivemet.description);
    SetClaimText("claim");

    const std::string stored = getValueFromId(nameId);
    if (stored.empty()) {
        // The first build of this row starts its counter.
        progress = 0;
        isClaimed = false;
        saveValue(nameId, 0);
    } else {
        const AchievementCounter::Reading r = AchievementCounter::Read(stored);
        if (!r.error.empty())
            engine::Debug::LogWarning("<color=orange>Achievement " + nameId + " " + stored + ": " + r.error +
                                      "; read as missing</color>");
        // A damaged count reads as none; a damaged flag beside a count reads as claimed, so it never
        // pays twice. A text with neither starts over, as a counter never stored.
        progress = r.progress.value_or(0);
        isClaimed = r.isClaimed.value_or(r.progress.has_value());
        if (isClaimed)
            ShowClaimedLook();
    }

    const int target = achivemet.condition;
    if (progress <= 0) {
        SetText(condition, "0/" + std::to_string(target));
        saveValue(nameId, 0);
    } else if (progress < target) {
        SetText(condition, std::to_string(progress) + "/" + std::to_string(target));
    } else {
        achivemet.isDone = true;
        isDone = true;
        // The stored count never passes the target.
        saveValue(nameId, target);
        SetText(condition, std::to_string(target) + "/" + std::to_string(target));
    }
    if (achivemet.isDone && isDone) {
        if (claimImage)
            claimImage->sprite = btnEnable;
        if (claim)
            claim->interactable = true;
    }
    if (isDone && isClaimed)
        ShowClaimedLook();
    if (claim && !listening_) {
        listening_ = true;
        engine::Ref<AchievemetItem> self(this);
        claim->onClick.AddListener([self] {
            if (self)
                self->claimAchivement();
        });
    }
}

void AchievemetItem::claimAchivement() {
    if (!isDone || isClaimed)
        return;
    // The store decides, not the row: a claim already stored (by another row on the same id, or
    // before a crash) is never paid again.
    const AchievementCounter::Reading stored = AchievementCounter::Read(getValueFromId(nameId));
    if (stored.isClaimed.value_or(true)) {
        isClaimed = true;
        ShowClaimedLook();
        return;
    }
    isClaimed = true;
    const bool kept = CoinBalance::AddTogether(reward, [this] { saveValue(nameId, achivemet.condition); });
    if (!kept) {
        isClaimed = false;
        engine::Debug::LogError("<color=red>Achievement " + nameId + ": the claim was not stored</color>");
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(CoinBalance::kNotStoredKey));
        return;
    }
    ShowClaimedLook();
    if (onClaimed)
        onClaimed();
}

void AchievemetItem::ShowClaimedLook() {
    SetClaimText("claimed");
    if (claimImage)
        claimImage->sprite = btnDisable;
    if (claim)
        claim->interactable = false;
}

void AchievemetItem::SetClaimText(const char* key) {
    SetKey(claimText, key);
}

void AchievemetItem::saveValue(const std::string& key, int value) {
    engine::PlayerPrefs::SetString(key, AchievementCounter{value, isClaimed}.ToText());
}

std::string AchievemetItem::getValueFromId(const std::string& key) const {
    return engine::PlayerPrefs::GetString(key);
}

void AchievemetItem::saveValue(int key, int value) {
    saveValue(std::to_string(key), value);
}

std::string AchievemetItem::getValueFromId(int key) const {
    return getValueFromId(std::to_string(key));
}
