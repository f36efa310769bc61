/*
 * Hashes the same address, index and generation that equality compares.
 */
#include "engine/core/WeakKey.h"

#include <functional>

namespace engine {

size_t WeakKey::Hash() const {
    size_t h = std::hash<const void*>()(_address);
    h = h * 31 + _id.Index;
    return h * 31 + _id.Generation;
}

}  // namespace engine
