#include <fstream>
#include <iterator>

#include "engine/core/SceneManager.h"
#include "engine/media/LoadedSprites.h"
#include "engine/services/GalleryPicker.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/looks/LocalizationManager.h"
#include "game/player/User.h"
#include "game/profile/AvatarItem.h"
#include "game/profile/MediaSelector.h"
#include "game/scenes/GameScene.h"
#include "game/settings/UserPrefs.h"
#include "game/table/Dealer.h"
#include "tests/game/profile/ProfileFixture.h"

namespace {

using engine::PlayerPrefs;
using profiletest::ProfileFixture;

// The whole toast text expected when the stored photo can no longer be loaded. Files refused at
// picking time give other toasts, looked up by key.
constexpr const char* kFailed = "Could Not Load Custom Profile Please Select Other One";

// In these tests "DP" values 0 to 3 choose the built-in pictures and 4 the player's own photo,
// whose path is kept in "userCustomAvatar".
class PictureChooserTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        UserPrefs::Language("English");
    }
    // The profile panel and the main menu hold separate images, so an update that reaches just one
    // of them fails here.
    void ExpectPictureEverywhere(const engine::Sprite& sprite) {
        EXPECT_EQ(manager().myProfileImage->sprite, sprite);
        EXPECT_EQ(manager().mainCanvas_myProfile_image->sprite, sprite);
    }
    // Goes over the add-photo button too, so a ring left tinted from an earlier choice is caught
    // wherever it is. With 4 chosen out of six buttons, the fifth must be tinted and the other
    // five white.
    void ExpectTint(int chosen) {
        auto buttons = ChooserButtons();
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
            EXPECT_EQ(ButtonRing(i)->color, i == chosen ? userDP().selectedItemColor : engine::Color::White())
                << "button " << i;
    }
};

TEST_F(PictureChooserTest, ChoosingPictureTwoTintsTheThirdButtonAndShowsIt) {
    LoadMenu();
    manager().ShowProfile(true);
    ASSERT_EQ(ChooserButtons().size(), 5u);  // four pictures and the add-photo button
    // Pins the tint to a colour other than white; if the two were equal, ExpectTint could not tell
    // the chosen button from the rest.
    EXPECT_EQ(userDP().selectedItemColor, (engine::Color{0.2f, 1, 0.2f, 1}));
    // No choice has been made yet, and that counts as picture 0.
    ExpectTint(0);
    EXPECT_TRUE(ChooserButtons()[2]->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(PlayerPrefs::GetInt("DP"), 2);
    EXPECT_TRUE(Logged("Setting DP:2"));
    ExpectTint(2);
    ExpectPictureEverywhere(userDP().getSprite(2));
    // The add-photo button asks the gallery for one picture.
    EXPECT_TRUE(ChooserButtons()[4]->GetComponent<engine::Button>()->Press());
    ASSERT_EQ(picker->requests.size(), 1u);
    EXPECT_EQ(picker->requests[0].title, "Select Your Photo From Gallery");
    EXPECT_EQ(picker->requests[0].mimeType, "image/*");
    // The size limit that the gallery photo test sees at work: its 1024 pixel wide picture comes
    // back 512 wide.
    EXPECT_EQ(picker->requests[0].maxSize, 512);
    EXPECT_EQ(PlayerPrefs::GetInt("DP"), 2);  // nothing changes until it answers
}

TEST_F(PictureChooserTest, APhotoFromTheGalleryIsScaledShownAndKept) {
    LoadMenu();
    std::string photo = WritePng("holiday.png", 1024, 300);
    manager().ShowProfile(true);
    MediaSelector::instance->OnClickLoadImage();
    // The answer is only handed over here; the step that follows lets the chooser act on it.
    ASSERT_TRUE(picker->Answer(photo));
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt("DP"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("userCustomAvatar"), photo);
    engine::Sprite shown = manager().myProfileImage->sprite;
    EXPECT_EQ(shown.kind, engine::LoadedSprites::kKind);
    ASSERT_NE(engine::LoadedSprites::Find(shown), nullptr);
    // The longer side is brought down to 512 and the shape is kept: 1024 x 300 is halved to 512 x
    // 150.
    EXPECT_EQ(engine::LoadedSprites::Find(shown)->width(), 512);
    EXPECT_EQ(engine::LoadedSprites::Find(shown)->height(), 150);
    ExpectPictureEverywhere(shown);
    // The chooser gains the photo's button, fifth and tinted, before the add-photo button.
    ASSERT_EQ(ChooserButtons().size(), 6u);
    EXPECT_EQ(ChooserButtons()[4]->GetComponent<AvatarItem>()->id, 4);
    EXPECT_EQ(ChooserButtons()[4]->FindChild("Image")->GetComponent<engine::Image>()->sprite, shown);
    ExpectTint(4);
    EXPECT_TRUE(engine::Toast::history().empty());

    // The next menu shows the photo again, and picture 1 can still be chosen over it.
    LoadMenu();
    // Compares the kind and not the sprite itself, so a photo loaded anew for this menu passes.
    EXPECT_EQ(manager().mainCanvas_myProfile_image->sprite.kind, engine::LoadedSprites::kKind);
    ASSERT_EQ(ChooserButtons().size(), 6u);
    manager().ShowProfile(true);
    ChooserButtons()[1]->GetComponent<engine::Button>()->Press();
    ExpectTint(1);
    ExpectPictureEverywhere(userDP().getSprite(1));
}

// Every way a photo can fail: the toast, picture 0 in both places, "DP" 0, and the game goes on.
TEST_F(PictureChooserTest, ACancelChangesNothingAndARefusedFileKeepsThePictureAndSaysWhy) {
    // A PNG header that declares 20000 x 20000 pixels, and a PNG cut in half.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 29);
    std::string good = WritePng("good.png", 64, 64);
    std::string whole;
    {
        // Read as binary so the bytes arrive unchanged, and in a block of its own so the file is
        // closed before the cases use it.
        std::ifstream in(good, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // One answer from the picker and the toast it must bring. An empty path stands for a cancelled
    // pick.
    struct Case {
        const char* what;
        std::string path;
        const char* reason;  // the string table's key of the toast; null: no toast
    };
    LoadMenu();
    std::vector<Case> cases = {
        {"cancelled", "", nullptr},
        {"missing", (dataDir / "gone.png").string(), "picker_not_picture"},
        {"empty", WriteBytes("empty.png", ""), "picker_not_picture"},
        {"not a picture", WriteBytes("notes.png", "these are my notes"), "picker_not_picture"},
        {"huge", WriteBytes("huge.png", huge), "picker_too_large"},
        {"damaged", WriteBytes("cut.png", whole.substr(0, whole.size() / 2)), "picker_damaged"},
        {"a folder", dataDir.string(), "picker_not_picture"},
    };
    // The player's photo is the current picture; every case keeps it.
    PlayerPrefs::SetString("userCustomAvatar", good);
    PlayerPrefs::SetInt("DP", 4);
    // The settings were written behind the menu's back, so the chooser has to be told to show
    // them; without this the sprite kept below would be the old picture.
    MediaSelector::instance->SetUserProfilePic(nullptr);
    const engine::Sprite photo = manager().myProfileImage->sprite;
    // Seven cases in two languages make 14 refusals in a row on the same menu, so a case that
    // disturbed the photo would also fail the ones after it.
    for (const char* language : {"English", "Gujarati"}) {
        UserPrefs::Language(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.what);
            // Clears the toasts of the case before. Otherwise the cancelled case would find an old
            // toast in the second language, and a missing toast could go unnoticed.
            engine::Toast::Reset();
            MediaSelector::instance->OnClickLoadImage();
            ASSERT_TRUE(picker->Answer(c.path));
            Step();
            EXPECT_EQ(PlayerPrefs::GetInt("DP"), 4);
            EXPECT_EQ(PlayerPrefs::GetString("userCustomAvatar"), good);
            ExpectPictureEverywhere(photo);
            if (c.reason) {
                ASSERT_FALSE(engine::Toast::history().empty());
                // Looked up under the language set by the outer loop, so the toast has to follow
                // the player's language.
                EXPECT_EQ(engine::Toast::history().back(), LocalizationManager::LookupOrEnglish(c.reason));
            } else {
                EXPECT_TRUE(engine::Toast::history().empty());
            }
        }
    }
    // A file dropped on the window is refused the same way.
    engine::Toast::Reset();
    // The panel must be open, since a drop on the closed menu is ignored and would bring no toast.
    manager().ShowProfile(true);
    engine::GalleryPicker::FileDropped(WriteBytes("more-notes.txt", "no picture"));
    EXPECT_EQ(PlayerPrefs::GetInt("DP"), 4);
    ExpectPictureEverywhere(photo);
    EXPECT_EQ(engine::Toast::history().back(), LocalizationManager::LookupOrEnglish("picker_not_picture"));
    EXPECT_TRUE(Logged("No File Found"));
}

// The file is removed before the menu loads, so the loss is found on loading. The stored choice
// itself goes back to 0, and the photo's button is left out, leaving five.
TEST_F(PictureChooserTest, AChosenPhotoThatWasDeletedShowsPictureZero) {
    std::string photo = WritePng("me.png", 40, 40);
    PlayerPrefs::SetString("userCustomAvatar", photo);
    PlayerPrefs::SetInt("DP", 4);
    std::filesystem::remove(photo);
    LoadMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("DP"), 0);
    ExpectPictureEverywhere(userDP().getSprite(0));
    EXPECT_EQ(ChooserButtons().size(), 5u);
    ExpectTint(0);
    EXPECT_EQ(engine::Toast::history().back(), kFailed);
    // A choice of the photo with no photo ever stored reads the same way.
    PlayerPrefs::DeleteKey("userCustomAvatar");
    PlayerPrefs::SetInt("DP", 4);
    // Asking for the picture also repairs the setting: the call puts "DP" back to 0, which the
    // next line checks.
    EXPECT_EQ(MediaSelector::ChosenPicture(), userDP().getSprite(0));
    EXPECT_EQ(PlayerPrefs::GetInt("DP"), 0);
}

// The same drop is tried in three states: panel closed, panel open, and picker open.
TEST_F(PictureChooserTest, APictureDroppedOnTheWindowIsTakenWhileTheChooserShows) {
    LoadMenu();
    std::string photo = WritePng("dropped.png", 30, 20);
    engine::GalleryPicker::FileDropped(photo);
    EXPECT_EQ(PlayerPrefs::GetInt("DP"), 0);  // the panel is closed: nothing happens
    manager().ShowProfile(true);
    engine::GalleryPicker::FileDropped(photo);
    EXPECT_EQ(PlayerPrefs::GetInt("DP"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("userCustomAvatar"), photo);
    // With the picker open, the drop answers it.
    MediaSelector::instance->OnClickLoadImage();
    EXPECT_TRUE(picker->isOpen());
    // This drop closes the picker at once, but the new path is stored only after the step below.
    engine::GalleryPicker::FileDropped(WritePng("second.png", 10, 10));
    EXPECT_FALSE(picker->isOpen());
    Step();  // the answer reaches the chooser in the frame's routine step
    EXPECT_EQ(PlayerPrefs::GetString("userCustomAvatar"), (dataDir / "second.png").string());
}

}  // namespace

namespace {

// The human's seat at the table shows the same picture as the profile, the photo included.
class TablePictureTest : public ProfileFixture {
  protected:
    // Loads the game scene afresh on each call and returns the picture of the first User found, or
    // null if there is none. The pointer belongs to the scene just loaded, so fetch it again after
    // another load.
    engine::Image* HumanPicture() {
        GameScene::Register();
        Dealer::noOfPlayer = 2;
        engine::SceneManager::LoadScene(GameScene::kName);
        Step(2);
        auto users = engine::FindObjectsOfType<User>();
        return users.empty() ? nullptr : users.front()->playerImage.get();
    }
};

TEST_F(TablePictureTest, TheHumanSeatShowsTheCustomPhotoOrPictureZero) {
    UserPrefs::Coins(10000);
    std::string photo = WritePng("me.png", 200, 100);
    PlayerPrefs::SetString("userCustomAvatar", photo);
    PlayerPrefs::SetInt("DP", 4);
    engine::Image* picture = HumanPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite.kind, engine::LoadedSprites::kKind);
    EXPECT_TRUE(engine::Toast::history().empty());

    // "DP" is still 4 when the scene loads again, so it is the table, without the menu, that must
    // notice the lost file, show picture 0, reset the setting and raise the toast.
    std::filesystem::remove(photo);
    picture = HumanPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, (engine::Sprite{"avatar", 0, 96, 96}));
    EXPECT_EQ(PlayerPrefs::GetInt("DP"), 0);
    EXPECT_EQ(engine::Toast::history().back(), kFailed);
}

}  // namespace
