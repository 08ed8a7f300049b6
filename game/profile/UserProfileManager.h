#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// The player's profile in the main menu: the profile panel (picture, name with its editor, coins,
// rounds played and won) and the same picture, name and coins on the menu itself. It writes the
// first-launch values the first time the game runs and shows the language chooser while no language
// is stored. The coin texts follow the coin balance's change event, so they never disagree with it.
class UserProfileManager : public engine::Component {
  public:
    static inline engine::Ref<UserProfileManager> instance;
    // The display name; "Guest" until the stored name is read.
    static inline std::string _userName = "Guest";
    // Names longer than this many characters do not fit the name label and are cut as typed.
    static constexpr int kNameLimit = 14;
    // The message for a name refused as empty.
    static constexpr const char* kNameEmptyKey = "name_empty";

    // The stored flag as read at creation (0 on the first launch).
    int isFirstGameLaunch = 0;
    engine::Ref<engine::GameObject> userProfile;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::InputField> nameInput;
    // Shown with the name label, hidden while the name is edited (the pencil and the save button
    // swap); either may be unset.
    engine::Ref<engine::GameObject> nameEditButton, nameSaveButton;
    engine::Ref<engine::Text> totalCoins, gamesPlayed, gamesWon;
    engine::Ref<engine::Image> myProfileImage;
    engine::Ref<engine::Text> mainCanvas_userName_text, mainCanvas_totalCoins_text;
    engine::Ref<engine::Image> mainCanvas_myProfile_image;
    engine::Ref<engine::GameObject> languageSelcetionPanel;

    // Writes the first-launch values when the stored flag reads 0, all in one store transaction: the
    // flag 1, 10000 coins, the name "Guest", background 0, sound and notifications on, the three point
    // counters 10. Returns whether it wrote them (false also when the store refused them: then none
    // was written, and the next start tries again).
    static bool WriteFirstLaunchValues();

    // Picture, names, coins, rounds played and won, everywhere they show.
    void UpdateProfile();
    // The two coin texts only.
    void updateCoins();
    // Hides the name label and shows the entry field, holding the current name, with the focus.
    void OnClickNameEdit();
    // Takes the entered name as it is, stores it, and shows the label again.
    void EditName();
    // Shows a picture in both profile pictures.
    void ShowPicture(const engine::Sprite& picture);
    // Opens or closes the profile panel (closing ends a name edit in progress).
    void ShowProfile(bool show);
    // The first-run chooser's answer, numbered as the settings panel numbers its buttons (2 Hindi,
    // 3 Gujarati, anything else English): stores the language, tells every localized text, and
    // hides the chooser.
    void OnLanguageChosen(int i);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Event<int>::Subscription coins_;
};
