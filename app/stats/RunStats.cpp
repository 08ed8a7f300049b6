/*
 * Measures the process from a stored start time and formats the figures as three lines of text.
 * MarkStart has to run before Report, because both the first-frame delay and the run time are
 * differences from that start. The caller supplies the first-frame figures, while those at exit
 * are read inside Report.
 */
#include "app/stats/RunStats.h"

#include <sys/resource.h>

#include <cstdio>

#include "app/stats/ProcessMemory.h"

void RunStats::MarkStart() {
    start_ = Clock::now();
}

RunStats::Clock::time_point RunStats::start() {
    return start_;
}

long RunStats::ResidentKilobytes() {
    return ProcessMemory::Read().residentKb;
}

double RunStats::CpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    // Joins whole seconds and microseconds: 2 s and 500000 us give 2.5.
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string RunStats::Report(std::optional<Clock::time_point> firstFrame, double cpuAtFirstFrame,
                             long residentAtFirstFrameKb, uint64_t frames, int framesDrawn) {
    char buffer[512];
    // -1 ms in the report means that no frame was presented.
    double firstMs =
        firstFrame ? std::chrono::duration<double, std::milli>(*firstFrame - start_).count() : -1.0;
    double runSeconds = std::chrono::duration<double>(Clock::now() - start_).count();
    double cpu = CpuSeconds();
    // The CPU total includes start-up, so 1.5 s over 300 frames prints as 5 ms per frame. Zero
    // frames or zero run time print 0 instead of dividing by zero.
    std::snprintf(buffer, sizeof buffer,
                  "tonk stats: first frame presented %.1f ms after start (%.1f ms of CPU by then)\n"
                  "tonk stats: resident memory %.1f MB at the first frame, %.1f MB at exit\n"
                  "tonk stats: %llu frames in %.2f s (%d drawn), CPU %.3f ms per frame, %.2f%% of one core\n",
                  firstMs, cpuAtFirstFrame * 1000, residentAtFirstFrameKb / 1024.0,
                  ResidentKilobytes() / 1024.0, static_cast<unsigned long long>(frames), runSeconds,
                  framesDrawn, frames ? cpu * 1000 / static_cast<double>(frames) : 0.0,
                  runSeconds > 0 ? 100 * cpu / runSeconds : 0.0);
    return buffer;
}
