#pragma once
// A generational id for something outside the world that callbacks can be bound to: a
// manager, a spawner, a fight's numbers. Timers, event listeners and delegates bound to
// it see it as gone once it is destroyed, so a forgotten registration never calls into
// freed memory and a new object at the same address inherits nothing. Derive from it.
// A copy is another object and takes its own id.
#include "engine/core/Object.h"

namespace engine {

class Lifetime {
public:
    Lifetime();
    Lifetime(const Lifetime&);
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime();

    ObjectId LifeId() const { return _lifeId; }

private:
    ObjectId _lifeId;
};

}  // namespace engine
