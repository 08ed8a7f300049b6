// UTF-8 input on any bytes: decoding always moves forward and ends at the end; an input field fed
// the bytes as typed text (in pieces, with backspaces between) keeps to its code-point limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/Utf8.h"
#include "engine/ui/InputField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t before = pos;
        const char32_t c = engine::Utf8::Next(bytes, &pos);
        if (pos <= before || pos > bytes.size() || c > 0x10FFFF)
            std::abort();
        engine::Utf8::IsNeutral(c);
    }
    if (engine::InputField::CodePointCount(std::string(bytes)) > static_cast<int>(bytes.size()))
        std::abort();

    engine::GameObject* go = engine::GameObject::Create("field", nullptr);
    auto* field = go->AddComponent<engine::InputField>();
    field->characterLimit = size > 0 ? 1 + data[0] % 16 : 0;
    field->ActivateInputField();
    // The first byte of each piece says how long it is and whether a backspace follows.
    size_t at = 1;
    while (at < size) {
        const size_t length = 1 + data[at] % 8;
        const bool backspace = data[at] & 0x80;
        ++at;
        const std::string piece(bytes.substr(at, length));
        at += piece.size();
        engine::InputField::TypeText(piece);
        if (backspace)
            engine::InputField::Backspace();
        if (field->characterLimit > 0 &&
            engine::InputField::CodePointCount(field->text()) > field->characterLimit)
            std::abort();
    }
    engine::InputField::Submit();
    engine::Engine::Reset();
    return 0;
}
