// The table scene's texts in the player's language, and a change of language while it stands.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/looks/LocalizationManager.h"
#include "game/scenes/GameScene.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestSeat.h"

namespace {

class TableLanguageTest : public testsupport::HeadlessFixture {
  protected:
    void Load(const std::string& language) {
        UserPrefs::Language(language);
        UserPrefs::Coins(1000);
        engine::SceneManager::Register(GameScene::kName, [] {
            GameScene::Build(testsupport::BuildTestUserSeat, testsupport::BuildTestBotSeat);
        });
        engine::SceneManager::LoadScene(GameScene::kName);
        Step(2);
    }
    BoardManager& board() { return *BoardManager::instance; }
    // The text of the object at a path below the table's canvas (found even while it is hidden).
    engine::Text& TextAt(const std::string& path) {
        engine::GameObject* o = board().mainCanvas.get();
        size_t start = 0;
        while (o && start <= path.size()) {
            size_t slash = path.find('/', start);
            o = o->FindChild(path.substr(start, slash - start));
            start = slash == std::string::npos ? path.size() + 1 : slash + 1;
        }
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<engine::Text>();
    }
    // Shows a panel that the table hides at its start.
    void Show(const char* name) {
        board().mainCanvas->FindChild(name)->SetActive(true);
        if (std::string(name) == "ScoreBoard") {
            board().mainCanvas->FindChild("ScoreBoard/Panel")->SetActive(true);
            board().mainCanvas->FindChild("ScoreBoard/Panel/NextRound")->SetActive(true);
        }
    }
    std::string BannerText() {
        for (engine::GameObject* child : board().mainCanvas->children())
            if (child->name == "DeclareBanner" && !child->destroyRequested())
                return child->GetComponentInChildren<engine::Text>()->text;
        return "";
    }
};

TEST_F(TableLanguageTest, HindiTableAndBackToEnglishAtOnce) {
    Load("Hindi");
    EXPECT_EQ(board().gameModeText->text, "क्लासिक");
    EXPECT_EQ(board().gameModeText->font, "devanagari");
    // The hidden panels take the language when they are first shown.
    Show("ScoreBoard");
    Show("RateUsPopup");
    engine::Text& next = TextAt("ScoreBoard/Panel/NextRound/Text");
    EXPECT_EQ(next.text, "अगला राउंड");
    EXPECT_EQ(next.fontSize, 42);
    EXPECT_EQ(TextAt("RateUsPopup/Panel/Button/Text").text, "बाद में");
    board().ShowDeclareAnimation("Auto Knonk");
    EXPECT_EQ(BannerText(), "ऑटो नॉक");

    UserPrefs::Language("English");
    LocalizationManager::instance->OnFontsChanged();
    EXPECT_EQ(next.text, "Next Round");
    EXPECT_EQ(next.fontSize, 30);
    EXPECT_EQ(next.font, "sans");
    EXPECT_EQ(TextAt("RateUsPopup/Panel/Message").text, "Enjoying Tonk?\nPlease rate us!");
    EXPECT_EQ(board().gameModeText->font, "sans");
    EXPECT_EQ(board().gameModeText->fontSize, 26);
}

TEST_F(TableLanguageTest, GujaratiScoreBoardTexts) {
    Load("Gujarati");
    Show("ScoreBoard");
    Show("WarningPopup");
    board().mainCanvas->FindChild("ScoreBoard/Panel/Winner")->SetActive(true);
    EXPECT_EQ(TextAt("ScoreBoard/Panel/Winner/Text").text, "તમે જીતી ગયા!");
    EXPECT_EQ(TextAt("WarningPopup/Panel/Message").text, "આગલી રમત માટે તમારી પાસે\nપૂરતા સિક્કા નથી.");
    board().ShowDeclareAnimation("Auto Tonk");
    EXPECT_EQ(BannerText(), "ઓટો ટોંક");
}

// A table played before any language was chosen (tests, the simulator) keeps the code's texts in
// English; the labels of the scene show the lookup's own answer.
TEST_F(TableLanguageTest, NoLanguageStored) {
    Load("");
    Show("ScoreBoard");
    EXPECT_EQ(board().gameModeText->text, "Classic");
    board().ShowDeclareAnimation("Auto Knonk");
    EXPECT_EQ(BannerText(), "Auto Knonk");
    EXPECT_EQ(TextAt("ScoreBoard/Panel/NextRound/Text").text, "No string Found");
}

}  // namespace
