#pragma once
// Weak handle to a node or component. It reads as empty once its object has been
// freed (at the end of the frame in which it was destroyed). Keep these, never raw
// pointers, in anything that lives across frames or suspension points.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(object ? object->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr once it was freed. Only objects created as a T are ever
    // stored in a Ref<T>, so the cast is exact.
    T* Get() const { return static_cast<T*>(static_cast<Object*>(ResolveObject())); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Alive and not waiting for destruction at the end of this frame.
    bool IsAlive() const { T* o = Get(); return o && !o->IsDestroying(); }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }
    bool operator==(const Ref& other) const { return _id == other._id; }
    bool operator==(const T* object) const { return Get() == object; }

private:
    Object* ResolveObject() const { return _id.Generation ? ObjectTable::Resolve(_id) : nullptr; }
    ObjectId _id;
};

// A Ref to a more derived type, empty when the object is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace engine
