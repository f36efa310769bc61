#pragma once
// A count of the changes to the scene that can move, add, hide or reorder what is drawn:
// nodes made, freed, reparented, reordered, (de)activated or moved, components added,
// enabled, disabled or destroyed. Whoever derives something from the tree (the UI's walk)
// keeps the count it saw and derives again only when it differs. Main thread only.
#include <cstdint>

namespace engine {

class SceneChanges {
public:
    static uint64_t Count() { return _count; }
    static void Note() { ++_count; }

private:
    static inline uint64_t _count = 0;
};

}  // namespace engine
