/*
 * Gives the text and wheel handlers empty bodies: calls do nothing.
 */
#include "engine/sdl/SdlTextInput.h"

namespace engine {

void SdlTextInput::Type(const char*) {}

void SdlTextInput::Backspace() {}

void SdlTextInput::Submit() {}

void SdlTextInput::Wheel(Vec2, Vec2) {}

}  // namespace engine
