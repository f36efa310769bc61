#pragma once
// Base of every engine object that can be referred to across frames (nodes, components).
// Objects are addressed by generational ids: a slot index plus the generation that
// occupied it. A slot's generation changes when its object is freed, so a stale id
// resolves to nothing instead of to whatever took the slot next.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t Index = 0;
    uint32_t Generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    // True from the moment destruction was requested until the object is freed at the
    // end of the frame. Such objects are skipped by every phase that walks them.
    bool IsDestroying() const { return _destroying; }

protected:
    friend class World;
    bool _destroying = false;

private:
    ObjectId _id;
};

// Maps ids to live objects. Freed slots are reused with a bumped generation. A Lifetime
// holds a slot without an object: its id can be checked for life but resolves to nothing.
class ObjectTable {
public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    static Object* Resolve(ObjectId id);
    // Whether id names a slot still held by what took it (an object or a Lifetime).
    static bool IsLive(ObjectId id);
    // Live objects; Lifetimes are not counted.
    static size_t LiveCount();

private:
    struct Slot {
        Object* Obj = nullptr;
        uint32_t Generation = 1;
        bool Held = false;
    };
    struct State {
        std::vector<Slot> Slots;
        std::vector<uint32_t> FreeList;
        size_t Objects = 0;
    };
    static State& Table();
};

}  // namespace engine
