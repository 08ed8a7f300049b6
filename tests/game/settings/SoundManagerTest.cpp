/*
 * Drives the sound player through its stored switch, its clip list and its button, and reads the
 * results from the engine's list of played clip names and from the icon's sprite. The switch is a
 * static that outlives the player object, while playing goes through the single live instance.
 * Tests that make a new player must therefore destroy the old one and step a frame first.
 */
#include "game/settings/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/media/Audio.h"
#include "engine/store/PlayerPrefs.h"
#include "game/settings/UserPrefs.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::GameObject;

// A sound player with two named clips and a sound button icon.
class SoundManagerTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The list of played clips is shared by all tests in the process, so names from an earlier
        // test would spoil the counts.
        engine::Audio::ClearPlayed();
    }
    SoundManager* MakeManager() {
        // The template sets clips, sprites and icon while it builds the object, and also hands the
        // icon to the fixture's image, which the tests read.
        auto tmpl = [this](GameObject* parent) {
            GameObject* g = GameObject::Create("SoundManager", parent);
            auto* m = g->AddComponent<SoundManager>();
            m->soundFiles = {engine::SoundClip("deal", 44100, {1, 2, 3}),
                             engine::SoundClip("group", 44100, {4})};
            // The array is indexed by the switch, 0 for off and 1 for on, while the sprite indices
            // run the other way. An icon index of 0 therefore means that the sound is on.
            m->volumeSprite[0] = {"icon", 1, 64, 64};
            m->volumeSprite[1] = {"icon", 0, 64, 64};
            GameObject* icon = GameObject::Create("Icon", g);
            m->volumeImage = icon->AddComponent<engine::Image>();
            image = m->volumeImage;
            return g;
        };
        return engine::Instantiate(tmpl)->GetComponent<SoundManager>();
    }
    engine::Ref<engine::Image> image;
};

// Nothing stored, 0 and 2 all leave the sound off, so the test is for exactly 1 and not for any
// nonzero value.
TEST_F(SoundManagerTest, OnlyAStoredOneTurnsTheSoundOn) {
    struct Case {
        bool stored;
        int value;
        bool on;
    };
    for (Case c : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 2, false}}) {
        engine::Audio::ClearPlayed();
        engine::PlayerPrefs::DeleteAll();
        if (c.stored)
            UserPrefs::Sound(c.value);
        SoundManager* m = MakeManager();
        EXPECT_EQ(SoundManager::soundStatus, c.on) << c.value;
        EXPECT_EQ(image->sprite.index, c.on ? 0 : 1) << "icon for " << c.value;
        m->Play(Enums::Sound::CardDeal);
        EXPECT_EQ(engine::Audio::played().size(), c.on ? 1u : 0u) << c.value;
        // Destruction takes effect in the step. Without it the next case's player would find an
        // instance already there and destroy itself.
        engine::Destroy(m->gameObject());
        Step();
    }
}

TEST_F(SoundManagerTest, PlaysTheClipOfTheIndexAndLetsSoundsOverlap) {
    UserPrefs::Sound(1);
    MakeManager();
    SoundManager::PlaySound(Enums::Sound::CardGroup);
    SoundManager::PlaySound(Enums::Sound::CardDeal);
    SoundManager::PlaySound(Enums::Sound::CardDeal);
    EXPECT_EQ(engine::Audio::played(), (std::deque<std::string>{"group", "deal", "deal"}));
}

TEST_F(SoundManagerTest, AnIndexOutsideTheListIsLoggedAndIgnored) {
    UserPrefs::Sound(1);
    SoundManager* m = MakeManager();
    // The index is 13 and the list holds two clips, so this goes past the end as -1 goes before
    // the start.
    m->Play(Enums::Sound::DiamondSparkle);
    m->Play(-1);
    EXPECT_TRUE(engine::Audio::played().empty());
    EXPECT_TRUE(Logged("SoundManager: no sound 13"));
    EXPECT_TRUE(Logged("SoundManager: no sound -1"));
}

TEST_F(SoundManagerTest, TheButtonFlipsStoresAndShowsTheSwitch) {
    // A stored 0 plays nothing; turning the sound on stores 1 and plays again.
    UserPrefs::Sound(0);
    SoundManager* m = MakeManager();
    m->changeStatus();
    EXPECT_TRUE(SoundManager::soundStatus);
    EXPECT_EQ(UserPrefs::Sound(), 1);
    EXPECT_EQ(image->sprite.index, 0);
    m->Play(Enums::Sound::CardDeal);
    EXPECT_EQ(engine::Audio::played().size(), 1u);
    m->changeStatus();
    EXPECT_FALSE(SoundManager::soundStatus);
    EXPECT_EQ(UserPrefs::Sound(), 0);
    EXPECT_EQ(image->sprite.index, 1);
}

TEST_F(SoundManagerTest, ASecondCopyDestroysItselfAndTheSwitchOutlivesTheScene) {
    UserPrefs::Sound(1);
    SoundManager* first = MakeManager();
    SoundManager* second = MakeManager();
    EXPECT_EQ(SoundManager::instance.get(), first);
    // The reference turns false once the object is gone, where the raw pointer would dangle after
    // the step.
    engine::Ref<SoundManager> secondRef = second;
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(SoundManager::instance);
    engine::Destroy(first->gameObject());
    Step();
    EXPECT_FALSE(SoundManager::instance);
    SoundManager::PlaySound(Enums::Sound::CardDeal);  // no player: nothing happens
    EXPECT_TRUE(SoundManager::soundStatus);
}

TEST_F(SoundManagerTest, TheDefaultClipsAreOnePerSoundInOrder) {
    auto clips = SoundManager::DefaultClips();
    // The highest sound index used here is 13, so fourteen clips are needed to cover it.
    ASSERT_EQ(clips.size(), 14u);
    for (const auto& clip : clips) {
        EXPECT_FALSE(clip.samples().empty()) << clip.name();
        EXPECT_FALSE(clip.name().empty());
    }
}

}  // namespace
