/*
 * Posts one fb id to the record server and logs what comes back; the caller gets nothing and
 * nothing is stored. GetPlayerAllData builds the body and starts Send as a coroutine, which waits
 * for the reply and stops early on a failed request, an empty body, the text "Error" or text that
 * is not a JSON array.
 */
#include "game/profile/GetDataHelper.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/net/WebClient.h"
#include "game/profile/DatabaseHelper.h"
#include "game/profile/PlayerData.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { GetDataHelper::instance = {}; });
}  // namespace

void GetDataHelper::Awake() {
    instance = engine::Ref<GetDataHelper>(this);
}

void GetDataHelper::GetPlayerAllData(const std::string& fb_id) {
    engine::Debug::Log("<color=green> GetPlayerAllData : is called  </color>");
    StartCoroutine(Send(PlayerData::FetchBody(fb_id)));
}

engine::Routine GetDataHelper::Send(std::string body) {
    // GETPLAYER is empty until Use has filled it, so this must come before the request is built.
    DatabaseHelper::Use();
    engine::Result<engine::WebResponse> r = co_await engine::WebClient::Send(
        engine::WebRequest::Post(DatabaseHelper::GETPLAYER, body, "application/json"));
    if (!r) {
        engine::Debug::Log(r.error());
        co_return;
    }
    const std::string& reply = r.value().body;
    if (reply.empty())
        co_return;
    engine::Debug::Log("Got PLayer All Data" + reply);
    if (reply == "Error") {
        engine::Debug::Log("Ther was internal server error !!!");
        co_return;
    }
    nlohmann::json records = nlohmann::json::parse(reply, nullptr, /*allow_exceptions=*/false);
    // Anything but an array ends here, with a line saying so, as a failed parse would.
    if (!records.is_array()) {
        engine::Debug::LogError("the player's records are not a JSON array: " + reply);
        co_return;
    }
    // Bytes that are not UTF-8 are replaced here, since the default dump would throw on them.
    engine::Debug::Log(records.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
