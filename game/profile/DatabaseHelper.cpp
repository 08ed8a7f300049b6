#include "game/profile/DatabaseHelper.h"

#include "engine/core/Statics.h"
#include "engine/services/ServiceSettings.h"

namespace {

bool set = false;

const bool kStaticsReset = engine::Statics::Register([] {
    set = false;
    DatabaseHelper::SERVER.clear();
    DatabaseHelper::ADDPLAYER.clear();
    DatabaseHelper::GETPLAYER.clear();
    DatabaseHelper::UPDATEPLAYER.clear();
});

}  // namespace

void DatabaseHelper::Use() {
    if (set)
        return;
    set = true;
    SERVER = engine::ServiceSettings::Current().recordServer;
    // The base address has no trailing slash; one left there would double the operations' slash.
    while (!SERVER.empty() && SERVER.back() == '/')
        SERVER.pop_back();
    ADDPLAYER = SERVER + "/gameaddplayer";
    GETPLAYER = SERVER + "/gamegetplayer";
    UPDATEPLAYER = SERVER + "/gameupdateplayer";
}
