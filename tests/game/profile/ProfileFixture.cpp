/*
 * Builds a small menu scene around the profile pieces and gives tests the means to inspect it and
 * to put picture files on disk. SetUp installs the fake picker and registers the scene builder, so
 * it has to run before LoadMenu, which runs that builder. The chooser helpers then read the live
 * scene through the UserDP instance.
 */
#include "tests/game/profile/ProfileFixture.h"

#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/media/Picture.h"
#include "engine/sdl/PictureCodec.h"
#include "engine/ui/Canvas.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/StringTable.h"
#include "game/scenes/LanguageChooserTemplate.h"
#include "game/scenes/ProfilePanelTemplate.h"

namespace profiletest {

void ProfileFixture::SetUp() {
    HeadlessFixture::SetUp();
    auto fake = std::make_unique<engine::FakeGalleryPicker>();
    // The raw pointer is taken before the move, because ownership passes to the installed picker
    // on the next line.
    picker = fake.get();
    engine::GalleryPicker::Install(std::move(fake));
    engine::SceneManager::Register(UserDP::kChooserScene, [] {
        engine::GameObject* root = engine::Canvas::CreateRoot("MenuRoot");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", root);
        canvas->transform().Stretch();
        engine::GameObject* controllers = engine::GameObject::Create("Controllers", canvas);
        controllers->AddComponent<LocalizationManager>()->dataDictionary = StringTable::Default();
        // Built before the badge, panel and chooser, since each of them is handed this manager.
        UserProfileManager* manager = BuildProfileControllers(controllers);
        engine::GameObject* badgePlace = engine::GameObject::Create("TopLeft", canvas);
        badgePlace->transform().localPosition = {-420, 300, 0};
        BuildProfileBadge(badgePlace, manager);
        BuildProfilePanel(canvas, manager);
        BuildLanguageChooser(canvas, manager);
    });
}

void ProfileFixture::LoadMenu() {
    engine::SceneManager::LoadScene(UserDP::kChooserScene);
    Step();
    Step();
}

std::vector<engine::GameObject*> ProfileFixture::ChooserButtons() {
    std::vector<engine::GameObject*> buttons;
    // Children already marked for destruction can still be in the list, so they are filtered out
    // to keep positions matching the remaining buttons.
    for (engine::GameObject* child : userDP().content->children())
        if (!child->destroyRequested())
            buttons.push_back(child);
    return buttons;
}

engine::Image* ProfileFixture::ButtonRing(int position) {
    // `at` throws on a position past the last button instead of reading beyond the list.
    return ChooserButtons().at(position)->GetComponent<engine::Image>();
}

std::string ProfileFixture::WritePng(const std::string& name, int w, int h) {
    engine::Picture picture(w, h, 0x3366ccff);
    std::vector<uint8_t> png = engine::PictureCodec::EncodePng(picture);
    return WriteBytes(name, std::string(png.begin(), png.end()));
}

std::string ProfileFixture::WriteBytes(const std::string& name, const std::string& bytes) {
    std::filesystem::path file = dataDir / name;
    // Binary mode keeps the bytes unchanged, and the temporary stream closes at the end of this
    // statement, so the file is complete before its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

}  // namespace profiletest
