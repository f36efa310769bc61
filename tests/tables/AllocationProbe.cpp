#include "AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {
// Only the probing thread records; the replacement is otherwise a plain malloc/free.
thread_local bool gTracking = false;
thread_local size_t gLargest = 0;
}  // namespace

void* operator new(size_t size) {
    if (gTracking && size > gLargest) gLargest = size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace cfgtool {

void AllocationProbe::Start() {
    gLargest = 0;
    gTracking = true;
}

size_t AllocationProbe::Stop() {
    gTracking = false;
    return gLargest;
}

}  // namespace cfgtool
