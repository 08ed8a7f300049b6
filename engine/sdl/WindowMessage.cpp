/*
 * Puts up a modal error box through SDL, with no parent window, and passes on SDL's reason if that
 * fails.
 */
#include "engine/sdl/WindowMessage.h"

#include <SDL.h>

namespace engine {

bool WindowMessage::ShowError(const std::string& title, const std::string& text, std::string* error) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    // The caller may pass null when the reason does not matter.
    if (error != nullptr)
        *error = SDL_GetError();
    return false;
}

}  // namespace engine
