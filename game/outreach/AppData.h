#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/Picture.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/outreach/MoreGamesIcons.h"

// One entry of the more-games list: the app's title and icon, and a tap that opens its store page.
// The icon is read from its file in the data folder when it is there (a regular file only), else
// downloaded (through the picture codec's checks: a PNG or JPEG of at most 4096 x 4096 pixels, a
// download of at most kMaxIconBytes) and kept in that file for the next time (IconCache). Entries
// of one list that name the same icon share it (icons); an entry with no icon address shows none.
class AppData : public engine::Component {
  public:
    static constexpr size_t kMaxIconBytes = 1u << 20;
    // Icons are kept at most this many pixels on a side (a larger one is scaled down): the size of
    // the bundled icons, a little more than the list shows them at on the reference canvas.
    static constexpr int kIconSide = 128;

    int id = 0;
    engine::Ref<engine::Text> appName;
    engine::Ref<engine::Image> appIcon;
    std::string appname;
    std::string packageName;
    std::string appIconUrl;
    engine::Sprite iconSprite;
    // The icons of the list the entry is in, shared with the other entries; SetupApp makes a set
    // of the entry's own when none is given.
    std::shared_ptr<MoreGamesIcons> icons;

    // Keeps the entry's values, shows its title and loads its icon.
    void SetupApp(int id, const std::string& App_Name, const std::string& Package_Name,
                  const std::string& Image);
    // Opens the store's page of the entry's app.
    void OnClick();
    // Lets the icon go (the popup closed): the entry shows none until ShowIcon.
    void HideIcon();
    // Shows the icon again, loading it when the list's set no longer has it.
    void ShowIcon();

    // The icon file's name for an app title: "app" + title + ".png" when the title is made of plain
    // characters (ASCII letters, digits, spaces, '-', '_' and '.', at most 100 of them); otherwise
    // "app%" + the title's UTF-8 bytes in hexadecimal (or, for a long title, a hash of them) +
    // ".png", so that no title, "../../x" say, can name a file outside the data folder.
    static std::string IconFileName(const std::string& title);

  protected:
    void OnDestroy() override;

  private:
    engine::Routine LoadIcon();
    // Reads the icon file into *picture when it is a regular file holding a picture.
    bool ReadIconFile(const std::string& file, engine::Picture* picture);
    void Show(const engine::Sprite& sprite);

    bool loading_ = false;
};
