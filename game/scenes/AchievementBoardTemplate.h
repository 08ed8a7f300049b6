#pragma once
#include <functional>

#include "engine/core/GameObject.h"

class AchievementInterface;
class DailyQuest;

// The achievement board and the daily quest board of the main menu, for the menu scene to place.
// Each puts its controller on `controllers` (an object that stays active, so the board is built and
// the day checked when the menu starts) and its panel, hidden, over `canvas` (build them after the
// menu's own content so they cover it). `coinBurst` is the menu's coin burst, played when a reward
// is claimed. Open a board with its OnClose (it toggles the panel). The lists come from the data
// files; every text the player reads is looked up in the string table.
AchievementInterface* BuildAchievementBoard(engine::GameObject* controllers, engine::GameObject* canvas,
                                            std::function<void()> coinBurst = {});
DailyQuest* BuildQuestBoard(engine::GameObject* controllers, engine::GameObject* canvas,
                            std::function<void()> coinBurst = {});

// One row of a board: icon, title, description, reward, count of target and the claim control,
// 880 x 96 canvas units.
engine::GameObject* BuildAchievementRow(engine::GameObject* parent);
engine::GameObject* BuildQuestRow(engine::GameObject* parent);
