#pragma once
// Records the largest single allocation made through operator new between Start and
// Stop (this test program replaces the global operator new and delete to do so).
#include <cstddef>

namespace cfgtool {

class AllocationProbe {
public:
    static void Start();
    // The largest allocation since Start, in bytes.
    static size_t Stop();
};

}  // namespace cfgtool
