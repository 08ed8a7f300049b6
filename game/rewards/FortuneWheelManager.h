#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

// The prize wheel of the main menu: 12 sectors, each worth its coins. A spin needs a banked spin
// (the stored counter "isSpinAvailable" above 0, earned by watching a video); any spin clears the
// whole counter when it starts. The wheel turns clockwise from where it last stopped for 4 s on a
// quintic ease, onto a sector picked at random before it moves, and pays that sector's prize when it
// stops, counting it up on the panel. The spend and the prize it is due are stored together before
// the wheel moves ("spinPrizeDue"), and the payment clears the prize due: so a spend the store
// refuses pays nothing, and a game that ends mid-spin is paid at the next start, once. A scene
// singleton: a second copy destroys itself.
class FortuneWheelManager : public engine::Component {
  public:
    static constexpr int kSectors = 12;
    static constexpr float kSpinSeconds = 4;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr int kFullTurns = 5;
    // Paid for a rest angle that is not a sector's.
    static constexpr int kFallbackPrize = 300;
    static constexpr const char* Isspinavailable = "isSpinAvailable";
    // The stored prize of a spin that has started and not yet been paid (0 when none).
    static constexpr const char* kPrizeDue = "spinPrizeDue";

    // The ad controller reaches the wheel here.
    static inline engine::Ref<FortuneWheelManager> instance;
    // A spin may be taken now; drives which control shows.
    static inline bool isSpinAvailable = false;

    engine::Ref<engine::GameObject> Spinner;
    // The disc that turns; its first child holds the 12 sector objects in sector order.
    engine::Ref<engine::GameObject> Circle;
    engine::Ref<engine::GameObject> spinnButton;
    engine::Ref<engine::GameObject> watchVideo;
    engine::Ref<engine::Text> RewardedCoinText;
    // The prize of sector 0 to 11.
    std::vector<int> rewardAmout;

    std::array<float, kSectors> sectorsAngles{};
    bool isStarted = false;
    // The angle the current spin started from; after a spin, the wheel's rest angle.
    float startAngle = 0;
    // The current spin's target, always negative (clockwise).
    float finalAngle = 0;
    float currentLerpRotationTime = 0;
    int PreviousCoinsAmount = 0;
    // The sum of every prize this wheel has paid since it was made.
    int CurrentCoinsAmount = 0;

    // Opening the wheel: the count starts from 0, and the controls follow the stored counter.
    void OnClickSpinner();
    // Reads the stored counter and shows the spin control or the watch-a-video control.
    void CheckDate();
    // Starts a spin onto a sector picked at random, while a spin is available and none is turning.
    void TurnWheel();
    // Starts a spin whose stop angle is sectorsAngles[pick] (pick 0 to 11): it comes to rest on
    // sector 11 - pick.
    void TurnWheel(int pick);
    // Shows or hides the wheel's panel; the coins-won text shows 0.
    void ShowWheel(bool state);
    // A spin may be taken (a video was watched for one); the stored counter is left as it is.
    void AvailSpin();

    // The sector at rest angle `angle` (truncated to whole degrees), or -1 when it is none.
    static int SectorAt(float angle);
    // The disc's angle at `seconds` into a spin from `from` to `to`.
    static float AngleAt(float from, float to, float seconds);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void setPrizes();
    void setText(int prize, engine::GameObject* sector);
    // The prize of the sector at this rest angle (the fallback prize for none).
    int PrizeAt(float restAngle) const;
    void GiveAwardByAngle();
    void RewardCoins(int awardCoins);
    engine::Routine UpdateCoinsAmount();
    void ShowControls();
};
