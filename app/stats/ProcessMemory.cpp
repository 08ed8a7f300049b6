#include "app/stats/ProcessMemory.h"

#include <algorithm>
#include <fstream>
#include <string>

ProcessMemory::Sample ProcessMemory::Read() {
    Sample sample;
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    // Lines read "VmHWM:\t   17404 kB".
    while (status >> key) {
        if (key == "VmHWM:" && status >> value)
            sample.peakKb = value;
        else if (key == "VmRSS:" && status >> value)
            sample.residentKb = value;
        status.ignore(256, '\n');
    }
    // The kernel computes both from the same counters, so this only guards an odd report.
    sample.peakKb = std::max(sample.peakKb, sample.residentKb);
    return sample;
}
