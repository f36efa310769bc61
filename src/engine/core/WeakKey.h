#pragma once
// Who a callback belongs to, as timers, the event bus and delegates compare and check it.
// An engine object or a Lifetime is named by its generational id: the key reads as gone
// once that one is destroyed, and never equals the key of whatever takes its address
// later. Anything else (a static key, a local in a test) is named by its address alone
// and must outlive what is registered under it.
#include <cstddef>
#include <type_traits>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace engine {

class WeakKey {
public:
    WeakKey() = default;
    // Implicit, so that any owner pointer (usually `this`) names itself.
    template <class T>
    WeakKey(const T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (owner) _id = owner->Id();
        } else if constexpr (std::is_base_of_v<Lifetime, T>) {
            if (owner) _id = owner->LifeId();
        } else {
            _address = owner;
        }
    }

    // Whether the key follows its owner's life (rather than its address).
    bool IsTracked() const { return _id.Generation != 0; }
    // False once a tracked owner is destroyed; an address key is taken to live.
    bool IsAlive() const { return !IsTracked() || ObjectTable::IsLive(_id); }

    bool operator==(const WeakKey&) const = default;
    size_t Hash() const;

private:
    const void* _address = nullptr;
    ObjectId _id;
};

}  // namespace engine
