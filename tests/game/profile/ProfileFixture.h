#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserProfileManager.h"
#include "tests/support/FakeGalleryPicker.h"
#include "tests/support/HeadlessFixture.h"

namespace engine {
// Sprites read as "kind #index" in test failures.
inline void PrintTo(const Sprite& s, std::ostream* os) {
    *os << s.kind << " #" << s.index;
}
}  // namespace engine

namespace profiletest {

// A main menu holding only the profile's pieces (controllers, badge, panel, language chooser), as
// the menu scene places them, with a fake gallery picker and pictures written to the data folder.
class ProfileFixture : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override;
    // Loads the menu afresh (a scene load) and runs its first frame.
    void LoadMenu();

    UserProfileManager& manager() { return *UserProfileManager::instance; }
    UserDP& userDP() { return *UserDP::instance; }
    // The chooser's buttons, in order, leaving out those about to go.
    std::vector<engine::GameObject*> ChooserButtons();
    engine::Image* ButtonRing(int position);
    // Writes a PNG of w x h pixels into the data folder and returns its path.
    std::string WritePng(const std::string& name, int w, int h);
    std::string WriteBytes(const std::string& name, const std::string& bytes);

    engine::FakeGalleryPicker* picker = nullptr;
};

}  // namespace profiletest
