/*
 * Sends the stored player strings to the record server and logs the reply or the error;
 * UpdatePlayer starts Send as a coroutine and does not wait for it.
 */
#include "game/profile/UpdateDataHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/net/WebClient.h"
#include "game/profile/DatabaseHelper.h"
#include "game/profile/PlayerData.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { UpdateDataHelper::instance = {}; });
}  // namespace

void UpdateDataHelper::Awake() {
    instance = engine::Ref<UpdateDataHelper>(this);
}

void UpdateDataHelper::UpdatePlayer() {
    engine::Debug::Log("<color=green> UpdatePlayer: is called  </color>");
    // The record is built before the coroutine starts, so it holds the strings as stored at the
    // call.
    StartCoroutine(Send(PlayerData().ToJson()));
}

engine::Routine UpdateDataHelper::Send(std::string body) {
    // Fills UPDATEPLAYER, which the request below reads.
    DatabaseHelper::Use();
    engine::Result<engine::WebResponse> r = co_await engine::WebClient::Send(
        engine::WebRequest::Post(DatabaseHelper::UPDATEPLAYER, body, "application/json"));
    if (!r) {
        engine::Debug::Log(r.error());
        co_return;
    }
    engine::Debug::Log("Result: " + r.value().body);
}
