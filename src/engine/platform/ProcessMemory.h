#pragma once
// What the running process holds in memory, as the operating system counts it: for soak
// and balance runs that watch memory over many fights. Where the system does not say
// (no /proc), the figures read 0.
#include <cstdint>
#include <string>

namespace engine {

class ProcessMemory {
public:
    struct Figures {
        int64_t ResidentKb = 0;      // resident now (VmRSS)
        int64_t PeakResidentKb = 0;  // the most ever resident (VmHWM)
    };
    static Figures Read();
    // The figures in the text of a /proc/<pid>/status file.
    static Figures Parse(const std::string& statusText);
};

}  // namespace engine
