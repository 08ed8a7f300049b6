#pragma once
#include <map>
#include <string>

#include "engine/media/Picture.h"
#include "engine/media/Sprite.h"

// The icons one more-games list shows, one picture (and so one texture) per icon address however
// many entries name it. The first entry to need an address loads it; the others wait for it and
// show the same sprite. Release forgets every picture, so the sprites paint nothing from then on
// (the popup closed, the list gone); the entries then load them again when they are shown. While
// the list is hidden, a picture that arrives (the list is made, and its icons fetched and written
// to the data folder, before the popup ever opens) is not kept either: the entries read it again
// from there when the popup opens.
class MoreGamesIcons {
  public:
    enum class State { Missing, Loading, Kept, Failed };

    MoreGamesIcons() = default;
    ~MoreGamesIcons();
    MoreGamesIcons(const MoreGamesIcons&) = delete;
    MoreGamesIcons& operator=(const MoreGamesIcons&) = delete;

    State state(const std::string& address) const;
    // The sprite kept for the address; invalid unless its state is Kept.
    engine::Sprite sprite(const std::string& address) const;
    // One entry loads the address; the others wait while it is Loading.
    void StartLoading(const std::string& address);
    // The loaded picture, kept as the address's sprite (an empty picture counts as a failure).
    // While hidden, nothing is kept: the address is Missing again and the sprite invalid.
    engine::Sprite Keep(const std::string& address, const engine::Picture& picture);
    // Whether the list is on screen (shown until told otherwise).
    void SetShown(bool shown) { shown_ = shown; }
    // The address could not be loaded: every entry that names it stays without an icon.
    void Fail(const std::string& address);
    // The entry loading the address went before it finished: the next one to need it loads it.
    void Abandon(const std::string& address);
    // Forgets every picture and state.
    void Release();
    // Pictures kept now.
    int kept() const;

  private:
    struct Slot {
        State state = State::Missing;
        engine::Sprite sprite;
    };
    std::map<std::string, Slot> slots_;
    bool shown_ = true;
};
