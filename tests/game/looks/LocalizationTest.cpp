/*
 * Checks how labels follow the stored language: which string, font and size they show, and when
 * they change. The language is kept in UserPrefs, and storing it does not by itself refresh a
 * label; the manager's OnFontsChanged tells the subscribed labels, which then read the language
 * and look up their key in the manager's table. Tests that store a language before building a
 * label check its first appearance, while those that call Switch check the change event. The
 * remaining tests cover the lookup functions and the rule of one manager at a time.
 */
#include "game/looks/LocalizationManager.h"

#include "engine/core/GameObject.h"
#include "game/looks/LocalizedText.h"
#include "game/looks/LocalizedTextEdited.h"
#include "game/settings/UserPrefs.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::GameObject;

// A scene with the manager, a small table and one localized text of base size 30.
class LocalizationTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::Instantiate([](GameObject* parent) {
            GameObject* root = GameObject::Create("Controllers", parent);
            // The columns are key, English, Hindi and Gujarati. The key "play" appears twice on
            // purpose, so that the lookup test can tell which row wins.
            root->AddComponent<LocalizationManager>()->dataDictionary = {
                {"play", "Play", "खेलें", "રમો"},
                {"play", "Second", "दूसरा", "બીજું"},
                {"rich", "<color=red>Red</color>", "<color=red>लाल</color>", "<color=red>લાલ</color>"},
            };
            return root;
        });
        Step();
    }

    // Builds a label with a localizing component of type T. The Text is added and given its size
    // and string before T, because T works on the Text beside it and 30 has to be there as the
    // base size. The returned pointer belongs to the GameObject and must not be used once that is
    // destroyed.
    template <class T>
    T* MakeText(const std::string& key, const std::string& initial = "as built") {
        GameObject* obj = engine::Instantiate([&](GameObject* parent) {
            GameObject* o = GameObject::Create("Label", parent);
            auto* text = o->AddComponent<engine::Text>();
            text->fontSize = 30;
            text->text = initial;
            o->AddComponent<T>()->key = key;
            return o;
        });
        Step();
        return obj->GetComponent<T>();
    }
    // Needs a Text on the same object, as MakeText provides; the result is dereferenced without a
    // check.
    static engine::Text& TextOf(engine::Component* c) { return *c->GetComponent<engine::Text>(); }

    // The language is stored before the event is raised, because the labels read it while handling
    // the event. No frame is run here, so tests can check that a change applies at once.
    void Switch(const std::string& language) {
        UserPrefs::Language(language);
        LocalizationManager::instance->OnFontsChanged();
    }
};

TEST_F(LocalizationTest, HindiIsTwelveLargerAndEnglishGoesBackAtOnce) {
    UserPrefs::Language("Hindi");
    LocalizedText* loc = MakeText<LocalizedText>("play");
    // 30 + 12. The language was stored before the label was built, so this is its first appearance
    // and not a switch.
    EXPECT_EQ(TextOf(loc).fontSize, 42);
    EXPECT_EQ(TextOf(loc).font, "devanagari");
    EXPECT_EQ(TextOf(loc).text, "खेलें");

    Switch("English");  // no frame runs: the change is applied by the event itself
    EXPECT_EQ(TextOf(loc).fontSize, 30);
    EXPECT_EQ(TextOf(loc).font, "sans");
    EXPECT_EQ(TextOf(loc).text, "Play");

    Switch("Gujarati");
    EXPECT_EQ(TextOf(loc).fontSize, 42);  // from the base size, not from the size shown last
    EXPECT_EQ(TextOf(loc).font, "gujarati");
    EXPECT_EQ(TextOf(loc).text, "રમો");
}

TEST_F(LocalizationTest, NoLanguageStoredShowsNotFoundInTheEnglishFont) {
    LocalizedText* loc = MakeText<LocalizedText>("play");
    // The label was built with "as built", so a lookup did run and its failure text replaced the
    // original.
    EXPECT_EQ(TextOf(loc).text, "No string Found");
    EXPECT_EQ(TextOf(loc).font, "sans");
    EXPECT_EQ(TextOf(loc).fontSize, 30);
    EXPECT_EQ(LocalizationManager::instance->GetStringFromKey("play"), "No string Found");
}

TEST_F(LocalizationTest, LookupRules) {
    struct Case {
        std::string language, key, expected;
    };
    // Besides the row order and exact keys, an empty key and an unknown language also give the
    // failure text, and markup comes back untouched.
    for (const Case& c : {
             Case{"English", "play", "Play"},  // the first of two rows with one key wins
             Case{"Hindi", "play", "खेलें"},
             Case{"English", "Play", "No string Found"},  // keys compare exactly
             Case{"English", "missing", "No string Found"},
             Case{"English", "", "No string Found"},
             Case{"Klingon", "play", "No string Found"},
             Case{"English", "rich", "<color=red>Red</color>"},
         }) {
        // No change event is raised here: a lookup reads the stored language at the moment of the
        // call.
        UserPrefs::Language(c.language);
        EXPECT_EQ(LocalizationManager::instance->GetStringFromKey(c.key), c.expected)
            << c.language << " " << c.key;
    }
}

TEST_F(LocalizationTest, AnEmptyKeyLeavesTheTextButFollowsTheFont) {
    UserPrefs::Language("Hindi");
    // Suits labels whose text is set elsewhere, such as a number. A direct lookup of an empty key
    // returns "No string Found", so the component must skip the lookup or "1,000" would be
    // overwritten.
    LocalizedText* loc = MakeText<LocalizedText>("", "1,000");
    EXPECT_EQ(TextOf(loc).text, "1,000");
    EXPECT_EQ(TextOf(loc).font, "devanagari");
    EXPECT_EQ(TextOf(loc).fontSize, 42);
}

TEST_F(LocalizationTest, ADisabledTextMissesTheChangeAndCatchesUpWhenEnabled) {
    UserPrefs::Language("English");
    LocalizedText* loc = MakeText<LocalizedText>("play");
    // Disabling ends the subscription, so the switch that follows leaves the label with its old
    // text and size.
    loc->gameObject()->SetActive(false);
    Switch("Hindi");
    EXPECT_EQ(TextOf(loc).text, "Play");
    EXPECT_EQ(TextOf(loc).fontSize, 30);
    loc->gameObject()->SetActive(true);
    // No frame has run since SetActive, so enabling by itself refreshes the label from the stored
    // language.
    EXPECT_EQ(TextOf(loc).text, "खेलें");
    EXPECT_EQ(TextOf(loc).fontSize, 42);
    // Subscribed again: a later change reaches it.
    Switch("English");
    EXPECT_EQ(TextOf(loc).fontSize, 30);
}

TEST_F(LocalizationTest, ADestroyedTextHearsNothing) {
    UserPrefs::Language("English");
    LocalizedText* loc = MakeText<LocalizedText>("play");
    // Counted while the label is still subscribed, so that the check is for one listener fewer and
    // does not depend on how many others exist.
    size_t before = LocalizationManager::OnChangeFonts.listenerCount();
    engine::Destroy(loc->gameObject());
    // The count is read after a frame has run, which lets the destruction take effect and the
    // label unsubscribe.
    Step();
    EXPECT_EQ(LocalizationManager::OnChangeFonts.listenerCount(), before - 1);
    Switch("Hindi");  // must not touch the destroyed text
}

TEST_F(LocalizationTest, EditedTextUsesItsOwnFontsAndKeepsItsSize) {
    UserPrefs::Language("Gujarati");
    auto* loc = MakeText<LocalizedTextEdited>("play");
    EXPECT_EQ(TextOf(loc).font, "gujarati");
    EXPECT_EQ(TextOf(loc).fontSize, 30);
    // Before this assignment the label showed the common "gujarati" font. With the list filled,
    // Hindi takes the second entry. The size stays 30 throughout, whereas a LocalizedText would go
    // to 42.
    loc->customeFonts = {"serif", "hindi-display", "gujarati-display"};
    Switch("Hindi");
    EXPECT_EQ(TextOf(loc).font, "hindi-display");
    EXPECT_EQ(TextOf(loc).fontSize, 30);
    EXPECT_EQ(TextOf(loc).text, "खेलें");
    Switch("");
    EXPECT_EQ(TextOf(loc).font, "serif");
    EXPECT_EQ(TextOf(loc).text, "No string Found");
}

TEST_F(LocalizationTest, ASecondManagerGoesAndTheFirstStays) {
    LocalizationManager* first = LocalizationManager::instance.get();
    engine::Instantiate([](GameObject* parent) {
        GameObject* o = GameObject::Create("Second", parent);
        o->AddComponent<LocalizationManager>();
        return o;
    });
    // Gives the second manager a frame to be removed before the count; the instance must still be
    // the first one.
    Step();
    EXPECT_EQ(LocalizationManager::instance.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<LocalizationManager>().size(), 1u);
}

// Lookup and LookupOrEnglish differ while no language is stored: the one fails, the other reads
// the English column. Once Gujarati is stored, LookupOrEnglish uses that column, and an absent key
// still gives the failure text.
TEST_F(LocalizationTest, CodeTextsFallBackToEnglishOnlyWhenNoLanguageIsStored) {
    EXPECT_EQ(LocalizationManager::Lookup("play"), "No string Found");
    EXPECT_EQ(LocalizationManager::LookupOrEnglish("play"), "Play");
    UserPrefs::Language("Gujarati");
    EXPECT_EQ(LocalizationManager::LookupOrEnglish("play"), "રમો");
    EXPECT_EQ(LocalizationManager::LookupOrEnglish("missing"), "No string Found");
}

}  // namespace
