#pragma once
#include <functional>

#include "engine/core/GameObject.h"

class UserProfileManager;

// The first-run language chooser, over the whole canvas: shown by the profile manager while no
// language is stored. Its texts are fixed, each language's name in its own script ("English",
// "हिन्दी", "ગુજરાતી"), so it reads right before any language is chosen. A button calls choose with
// 1 for English, 2 for Hindi, 3 for Gujarati (the numbering of the settings panel's language
// buttons); with no choose given it calls the manager's OnLanguageChosen. Build it last, so it
// covers everything; sets the manager's languageSelcetionPanel.
engine::GameObject* BuildLanguageChooser(engine::GameObject* canvas, UserProfileManager* manager,
                                         std::function<void(int)> choose = {});
