#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rewards/Achievement.h"

// The achievement board of the main menu, and the counters every board shares. Each counter lives in
// the settings store under its id as the text AchievementCounter writes; Increment and Decrement
// change it by id from anywhere in the game (the table, the wheel, the ads), whether a board exists
// or not, and rebuild whichever boards exist. A counter starts only when its row is first built:
// until then Increment leaves it alone. The board lists its records in order, one row each, made
// from the row template under Content. A scene singleton: a second copy destroys itself.
class AchievementInterface : public engine::Component {
  public:
    // The board, or none when the scene has no achievement board.
    static inline engine::Ref<AchievementInterface> instance;

    std::vector<AchievementSystem::Achievement> achivement;
    engine::Ref<engine::GameObject> AchievementBoard;
    // The template of one row: an object carrying an AchievemetItem.
    engine::Template AchivementPrefab;
    engine::Ref<engine::GameObject> Content;
    // Played when a reward is claimed on this board: the menu's coin burst, handed down by the scene.
    std::function<void()> coinExplosion;

    // Adds 1 to the counter id and rebuilds the boards; does nothing for a counter never stored, and
    // stores nothing when its text cannot be read (a log line says why).
    static void Increment(const std::string& id);
    // Lowers the counter id by 10 (not below 0), clears its claimed flag and rebuilds the boards; the
    // same silences as Increment.
    static void Decrement(const std::string& id);
    // The same edits on the key made of the decimal digits of id: add 1, or take 1 (not below 0)
    // clearing the claimed flag.
    void increment(int id);
    void decrement(int id);

    // Destroys every row and makes one per record, in list order.
    void SetUpAchivement();
    // Shows the board when hidden, hides it when shown.
    void OnClose();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Destroys every row under Content and makes one per record, in order; a record whose row has
    // seen its target reached is marked done.
    void BuildRows(std::vector<AchievementSystem::Achievement>& records);

  private:
    // Lowers the counter by `by` (not below 0) with the claimed flag cleared.
    static void Lower(const std::string& id, int by);
    // Rebuilds the achievement board and the quest board, where they exist.
    static void RebuildBoards();
};
