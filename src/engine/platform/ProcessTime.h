#pragma once
// How long the process has run, on the wall clock and on the processor, for start-up
// figures a player feels (how soon the first screen shows). The wall clock counts from the
// program's load (static initialisation, before main).
namespace engine {

class ProcessTime {
public:
    static double WallSeconds();
    // Processor time of every thread of the process, user and system.
    static double CpuSeconds();
};

}  // namespace engine
