/*
 * Puts the text on the current clipboard and returns its answer.
 */
#include "engine/services/Share.h"

#include "engine/services/Clipboard.h"

namespace engine {

bool Share::Send(const std::string&, const std::string& text) {
    return Clipboard::Current().SetText(text);
}

}  // namespace engine
