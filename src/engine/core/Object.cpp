/*
 * Gives each Object an id on construction and takes it back on destruction, through one shared
 * slot table. Freed slot indices go on a free list that Add drains before growing the table, and
 * the generation check turns away ids from earlier occupants.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : _id(ObjectTable::Add(this)) {}
// Runs after the derived destructors, so the id still resolves while they execute.
Object::~Object() { ObjectTable::Remove(_id); }

ObjectTable::State& ObjectTable::Table() {
    // Never destroyed: objects and managers that outlive static destruction still free
    // their slots on the way out.
    static State* state = new State();
    return *state;
}

ObjectId ObjectTable::Add(Object* object) {
    State& table = Table();
    uint32_t index;
    if (!table.FreeList.empty()) {
        index = table.FreeList.back();
        table.FreeList.pop_back();
    } else {
        index = static_cast<uint32_t>(table.Slots.size());
        table.Slots.push_back({});
    }
    Slot& slot = table.Slots[index];
    slot.Obj = object;
    slot.Held = true;
    // A null object holds a slot without being counted.
    if (object) ++table.Objects;
    return {index, slot.Generation};
}

void ObjectTable::Remove(ObjectId id) {
    State& table = Table();
    if (id.Index >= table.Slots.size()) return;
    Slot& slot = table.Slots[id.Index];
    // A second Remove with the same id stops here, so no index enters the free list twice.
    if (!slot.Held || slot.Generation != id.Generation) return;
    if (slot.Obj) --table.Objects;
    slot.Obj = nullptr;
    slot.Held = false;
    // Wrapping skips 0, which is reserved for empty ids.
    if (++slot.Generation == 0) slot.Generation = 1;
    table.FreeList.push_back(id.Index);
}

Object* ObjectTable::Resolve(ObjectId id) {
    const State& table = Table();
    if (id.Index >= table.Slots.size()) return nullptr;
    const Slot& slot = table.Slots[id.Index];
    return slot.Generation == id.Generation ? slot.Obj : nullptr;
}

bool ObjectTable::IsLive(ObjectId id) {
    const State& table = Table();
    if (id.Generation == 0 || id.Index >= table.Slots.size()) return false;
    const Slot& slot = table.Slots[id.Index];
    return slot.Held && slot.Generation == id.Generation;
}

size_t ObjectTable::LiveCount() { return Table().Objects; }

}  // namespace engine
