#pragma once

// The resident memory of this process and its peak, read together from /proc/self/status (VmRSS and
// VmHWM), so the peak is never below the figure read with it.
class ProcessMemory {
  public:
    struct Sample {
        long residentKb = 0;
        long peakKb = 0;
    };

    // Both figures in kilobytes; 0 where the kernel does not report them.
    static Sample Read();
};
