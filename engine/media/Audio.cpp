/*
 * Records the names of the last 256 clips, whether or not an output is set.
 */
#include "engine/media/Audio.h"

namespace engine {

void Audio::Play(const SoundClip& clip) {
    played_.push_back(clip.name());
    if (played_.size() > 256)
        played_.pop_front();
    if (output_)
        output_->Play(clip);
}

}  // namespace engine
