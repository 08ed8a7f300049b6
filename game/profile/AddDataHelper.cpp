/*
 * Posts a freshly built PlayerData as JSON to the address in DatabaseHelper::ADDPLAYER from a
 * coroutine, and only logs the outcome.
 */
#include "game/profile/AddDataHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/net/WebClient.h"
#include "game/profile/DatabaseHelper.h"
#include "game/profile/PlayerData.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { AddDataHelper::instance = {}; });
}  // namespace

void AddDataHelper::Awake() {
    instance = engine::Ref<AddDataHelper>(this);
}

void AddDataHelper::AddNewPlayer() {
    engine::Debug::Log("<color=green> AddNewPlayer: is called  </color>");
    StartCoroutine(Send(PlayerData().ToJson()));
}

// Takes the body by value, since the coroutine goes on after AddNewPlayer has returned. A failed
// request is logged and not repeated; the reply "Exist" changes only the logged text.
engine::Routine AddDataHelper::Send(std::string body) {
    DatabaseHelper::Use();
    engine::Result<engine::WebResponse> r = co_await engine::WebClient::Send(
        engine::WebRequest::Post(DatabaseHelper::ADDPLAYER, body, "application/json"));
    if (!r) {
        engine::Debug::Log(r.error());
        co_return;
    }
    const std::string& reply = r.value().body;
    engine::Debug::Log("Result: " + reply);
    engine::Debug::Log(reply == "Exist" ? "Updating User" : "User Registered");
}
