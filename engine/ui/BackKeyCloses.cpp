/*
 * Takes or drops the key hold only when the dialog's up state changes, so calling Sync every frame
 * is cheap.
 */
#include "engine/ui/BackKeyCloses.h"

#include "engine/core/Ref.h"

namespace engine {

void BackKeyCloses::Sync() {
    bool up = isActiveAndEnabled() && (!shown || shown());
    if (up == hold_.held())
        return;
    if (!up) {
        hold_.reset();
        return;
    }
    // The callbacks check this handle, so a destroyed dialog is never called.
    Ref<BackKeyCloses> self(this);
    hold_ = KeyCapture::Hold(
        [self] {
            if (self && self->close)
                self->close();
        },
        [self](char key) {
            if (self && self->onKey)
                self->onKey(key);
        });
}

}  // namespace engine
