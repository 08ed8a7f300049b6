/*
 * Builds just the one clipboard that suits the screen and hands its ownership to DesktopServices,
 * so a headless run never makes the SDL one.
 */
#include "app/ProgramServices.h"

#include <memory>

#include "engine/sdl/SdlClipboard.h"
#include "engine/services/DesktopServices.h"
#include "engine/services/MemoryClipboard.h"

void ProgramServices::Install(Screen screen) {
    if (screen == Screen::Window)
        engine::DesktopServices::Install(std::make_unique<engine::SdlClipboard>());
    else
        engine::DesktopServices::Install(std::make_unique<engine::MemoryClipboard>());
}
