/*
 * Measures real time between frames, hands it to the engine and sleeps to hold the target rate.
 */
#include "engine/core/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace engine {

void FrameLoop::Run(const std::function<bool()>& keepGoing) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    while (!Application::quitRequested() && (!keepGoing || keepGoing())) {
        auto now = Clock::now();
        Engine::Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        int fps = Application::targetFrameRate;
        if (fps > 0) {
            // The deadline steps on from the previous deadline, not from now, so sleep overshoot
            // does not add up: at 60 frames per second, a 5 ms frame sleeps about 11.7 ms.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            auto after = Clock::now();
            if (next < after)
                next = after;  // late frames do not queue up a burst
            std::this_thread::sleep_until(next);
        }
    }
}

}  // namespace engine
