#include "engine/core/Object.h"

namespace engine {

Object::Object() : _id(ObjectTable::Add(this)) {}
Object::~Object() { ObjectTable::Remove(_id); }

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

ObjectId ObjectTable::Add(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].Obj = object;
    return {index, slots[index].Generation};
}

void ObjectTable::Remove(ObjectId id) {
    auto& slots = Slots();
    if (id.Index >= slots.size() || slots[id.Index].Generation != id.Generation) return;
    slots[id.Index].Obj = nullptr;
    if (++slots[id.Index].Generation == 0) slots[id.Index].Generation = 1;
    FreeList().push_back(id.Index);
}

Object* ObjectTable::Resolve(ObjectId id) {
    auto& slots = Slots();
    if (id.Index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.Index];
    return slot.Generation == id.Generation ? slot.Obj : nullptr;
}

size_t ObjectTable::LiveCount() { return Slots().size() - FreeList().size(); }

}  // namespace engine
