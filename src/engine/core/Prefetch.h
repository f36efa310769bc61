#pragma once
// Asks for an object's cache lines ahead of use: walks over objects spread across the
// heap (components, nodes) stall on every one of them otherwise.
#include <cstddef>

namespace engine {

inline void Prefetch(const void* at, size_t bytes) {
    const char* p = static_cast<const char*>(at);
    for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(p + offset);
    __builtin_prefetch(p + bytes - 1);
}

}  // namespace engine
