#pragma once
#include <chrono>
#include <optional>
#include <string>

// What --stats reports: time from start to the first presented frame, resident memory, and the
// CPU time the process spent per frame.
class RunStats {
  public:
    using Clock = std::chrono::steady_clock;

    // Called first thing in main.
    static void MarkStart();
    static Clock::time_point start();
    // Resident set size of this process in kilobytes (VmRSS, see ProcessMemory); 0 when unknown.
    static long ResidentKilobytes();
    // User plus system CPU seconds used by this process so far.
    static double CpuSeconds();
    // The report printed at exit.
    static std::string Report(std::optional<Clock::time_point> firstFrame, double cpuAtFirstFrame,
                              long residentAtFirstFrameKb, uint64_t frames, int framesDrawn);

  private:
    static inline Clock::time_point start_{};
};
