/*
 * Holds 16-bit samples that are given outright or made by a function at first use. Copies of a
 * clip share one Samples object, so whichever copy asks first runs the maker and the others get
 * its result. MakeInBackground does that asking ahead of time on a single thread, and ToWav writes
 * the samples out as a file image.
 */
#include "engine/media/SoundClip.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace engine {

// Once ready is true, data does not change again; this is what lets readers use it without the
// lock.
struct SoundClip::Samples {
    std::mutex lock;
    std::atomic<bool> ready{false};
    Maker make;
    std::vector<int16_t> data;

    const std::vector<int16_t>& Get() {
        // The acquire pairs with the release store below: a thread that sees ready also sees the
        // finished data, and takes no lock.
        if (!ready.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> hold(lock);
            // Checked again under the lock, as another thread may have made the samples while this
            // one waited.
            if (!ready.load(std::memory_order_relaxed)) {
                // If make throws, ready stays false and the next call tries again; with no maker
                // the data stays empty.
                if (make)
                    data = make();
                // Lets go of whatever the maker captured, since it has done its work.
                make = nullptr;
                ready.store(true, std::memory_order_release);
            }
        }
        return data;
    }
};

namespace {

// The one background maker; joined when the program ends, after the clip it is making.
struct Background {
    std::thread thread;
    std::atomic<bool> stop{false};
    ~Background() {
        stop = true;
        // A std::thread destroyed while still joinable would terminate the program.
        if (thread.joinable())
            thread.join();
    }
};

Background& TheBackground() {
    static Background background;
    return background;
}

}  // namespace

SoundClip::SoundClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::make_shared<Samples>()) {
    samples_->data = std::move(samples);
    samples_->ready = true;
}

SoundClip::SoundClip(std::string name, int sampleRate, Maker make)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::make_shared<Samples>()) {
    samples_->make = std::move(make);
}

const std::vector<int16_t>& SoundClip::samples() const {
    // A default-constructed clip has no Samples and answers with this shared empty vector; made()
    // counts it as made.
    static const std::vector<int16_t> none;
    return samples_ ? samples_->Get() : none;
}

bool SoundClip::made() const {
    return !samples_ || samples_->ready.load(std::memory_order_acquire);
}

void SoundClip::MakeInBackground(std::vector<SoundClip> clips) {
    // Done before the join below, so a call with nothing left to make returns without waiting.
    std::erase_if(clips, [](const SoundClip& clip) { return clip.made(); });
    if (clips.empty())
        return;
    Background& background = TheBackground();
    // One maker at a time; a second call waits for the first one's clips to be made.
    if (background.thread.joinable())
        background.thread.join();
    // The thread owns its copies of the clips, which keep the shared samples alive even if the
    // caller drops its own.
    background.thread = std::thread([clips = std::move(clips), &background] {
        for (const SoundClip& clip : clips) {
            if (background.stop)
                return;
            clip.samples();
        }
    });
}

std::vector<uint8_t> SoundClip::ToWav() const {
    const std::vector<int16_t>& samples = this->samples();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    size_t at = 0;
    // Low byte first on any machine: 44100 (0xAC44) is written as 44 AC 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        out[at++] = static_cast<uint8_t>(v);
        out[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto tag = [&](const char* t) {
        std::memcpy(out.data() + at, t, 4);
        at += 4;
    };
    tag("RIFF");
    // The size of what follows this field: the 44 header bytes less the first 8, plus the data.
    // Three samples make 6 data bytes, so 42 in a file of 50.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate_));
    // Bytes per second at 2 bytes a sample (44100 gives 88200), followed by the bytes per sample
    // frame and the bits per sample.
    u32(static_cast<uint32_t>(sampleRate_) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t s : samples)
        u16(static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
