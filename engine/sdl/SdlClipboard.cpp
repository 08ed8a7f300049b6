/*
 * Exchanges text with SDL's clipboard as C strings, so SetText stops at an embedded null
 * character.
 */
#include "engine/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Debug.h"

namespace engine {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Debug::LogWarning(std::string("cannot set the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();
    // Copied before SDL's buffer is freed; null gives an empty string.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace engine
