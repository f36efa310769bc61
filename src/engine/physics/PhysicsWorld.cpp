#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::RegisterComponents() {
    ComponentRegistry::Register<CircleCollider>("CircleCollider")
        .Field<Vec3>("Center", &CircleCollider::Center)
        .Field<float>("Radius", &CircleCollider::Radius, 0, 1000);
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Field<Vec3>("Center", &BoxCollider::Center)
        .Field<Vec3>("Size", &BoxCollider::Size);
}

void PhysicsWorld::Reset() {
    _slots.clear();
    _freeSlots.clear();
    _order.clear();
    _filter.ResetToDefaults();
    _broad = BroadPhase{};
    _contacts.clear();
    _ends.clear();
    _begins.clear();
    _stays.clear();
    _stats = {};
    ++_epoch;
}

// ---- registration

void PhysicsWorld::Register(Collider* c) {
    if (IsRegistered(c)) return;
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Proxy& p = _slots[slot];
    p.Col = c;
    p.Serial = ++_nextSerial;
    p.Tag = c->GetNode()->GetTagId();
    p.Owner = c->GetNode()->Id().Index;
    p.Layer = static_cast<uint8_t>(_filter.LayerOf(c->GetNode()->Tag()));
    c->_proxy = static_cast<int32_t>(slot);
    c->_serial = p.Serial;
    _order.push_back({slot, p.Serial});
    // Withdrawn entries leave the list at the next step; keep it short while paused.
    if (_order.size() > 2 * (_slots.size() - _freeSlots.size()) + 64) CompactOrder();
}

void PhysicsWorld::CompactOrder() {
    std::erase_if(_order, [this](const OrderEntry& e) { return _slots[e.Slot].Serial != e.Serial; });
}

// After a Reset a collider's slot may hold someone else, or nothing: serials tell.
bool PhysicsWorld::IsRegistered(const Collider* c) const {
    return c->_proxy >= 0 && static_cast<size_t>(c->_proxy) < _slots.size() && _slots[c->_proxy].Col == c &&
           _slots[c->_proxy].Serial == c->_serial;
}

void PhysicsWorld::Unregister(Collider* c) {
    if (IsRegistered(c)) {
        _slots[c->_proxy] = Proxy{};
        _freeSlots.push_back(static_cast<uint32_t>(c->_proxy));
    }
    c->_proxy = -1;
}

bool PhysicsWorld::IsLive(uint32_t slot, uint64_t serial) const {
    if (slot >= _slots.size()) return false;
    const Proxy& p = _slots[slot];
    return p.Col && p.Serial == serial && !p.Col->IsDestroying();
}

// ---- step

void PhysicsWorld::Step() {
    if (_dispatching) {
        Log::Error("PhysicsWorld::Step called from a contact callback; ignored");
        return;
    }
    Gather();
    _broad.FindPairs(_items, _filter, _pairs);
    Compare();
    Dispatch();
}

void PhysicsWorld::Gather() {
    CompactOrder();
    _items.clear();
    _itemSlot.clear();
    _itemSerial.clear();
    // In registration order, so that item order is serial order. Colliders and their
    // nodes lie all over the heap: each is fetched a few colliders ahead, the node once
    // its collider (which names it) has arrived.
    constexpr size_t ColliderAhead = 8, NodeAhead = 4;
    constexpr size_t ColliderBytes = std::max(sizeof(CircleCollider), sizeof(BoxCollider));
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + ColliderAhead < count) Prefetch(_slots[_order[i + ColliderAhead].Slot].Col, ColliderBytes);
        if (i + NodeAhead < count) _slots[_order[i + NodeAhead].Slot].Col->GetNode()->PrefetchTransform();
        const OrderEntry& e = _order[i];
        Proxy& p = _slots[e.Slot];
        if (p.Col->IsDestroying()) continue;
        const Node* node = p.Col->GetNode();
        if (node->GetTagId() != p.Tag) {
            p.Tag = node->GetTagId();
            p.Layer = static_cast<uint8_t>(_filter.LayerOf(node->Tag()));
        }
        PlaneShape shape = p.Col->WorldShape();
        if (!shape.IsFinite()) continue;
        _items.push_back({shape, p.Owner, p.Layer});
        _itemSlot.push_back(e.Slot);
        _itemSerial.push_back(e.Serial);
    }
}

// Merges this step's pairs with the last step's contacts. Both are in serial order
// (items are, and pairs are sorted by item), so one linear pass classifies every pair.
void PhysicsWorld::Compare() {
    SortPairs();

    _merged.clear();
    _ends.clear();
    _begins.clear();
    _stays.clear();
    size_t i = 0, j = 0;
    while (i < _contacts.size() || j < _keys.size()) {
        if (i < _contacts.size() && _contacts[i].Dropped) {
            ++i;
            continue;
        }
        int order = 0;  // < 0: only last step's, > 0: only this step's, 0: both
        if (i == _contacts.size()) {
            order = 1;
        } else if (j == _keys.size()) {
            order = -1;
        } else {
            const Contact& old = _contacts[i];
            const uint64_t sa = _itemSerial[_keys[j] >> 32], sb = _itemSerial[_keys[j] & 0xffffffffu];
            order = old.SerialA != sa ? (old.SerialA < sa ? -1 : 1) : (old.SerialB != sb ? (old.SerialB < sb ? -1 : 1) : 0);
        }
        if (order < 0) {
            _ends.push_back(_contacts[i++]);
            continue;
        }
        if (order > 0) {
            _begins.push_back(static_cast<uint32_t>(_merged.size()));
            _merged.push_back(MakeContact(_keys[j++]));
        } else {
            _stays.push_back(static_cast<uint32_t>(_merged.size()));
            _merged.push_back(_contacts[i++]);
            ++j;
        }
    }
    _contacts.swap(_merged);
    _stats.Colliders = static_cast<int>(_items.size());
    _stats.Candidates = _broad.LastCandidateCount();
    _stats.Contacts = static_cast<int>(_contacts.size());
    _stats.Begins = static_cast<int>(_begins.size());
    _stats.Stays = static_cast<int>(_stays.size());
    _stats.Ends = static_cast<int>(_ends.size());
}

// Pairs in (A, B) order: a counting sort by A, then each short run sorted by B.
void PhysicsWorld::SortPairs() {
    const size_t n = _items.size();
    _pairStart.assign(n + 1, 0);
    for (const ItemPair& p : _pairs) ++_pairStart[p.A + 1];
    for (size_t i = 0; i < n; ++i) _pairStart[i + 1] += _pairStart[i];
    _keys.resize(_pairs.size());
    for (const ItemPair& p : _pairs) _keys[_pairStart[p.A]++] = uint64_t{p.A} << 32 | p.B;
    // _pairStart[a] now ends run a; runs are short, so insertion sort each.
    uint32_t begin = 0;
    for (size_t a = 0; a < n; ++a) {
        const uint32_t end = _pairStart[a];
        for (uint32_t k = begin + 1; k < end; ++k)
            for (uint32_t m = k; m > begin && _keys[m - 1] > _keys[m]; --m) std::swap(_keys[m - 1], _keys[m]);
        begin = end;
    }
}

PhysicsWorld::Contact PhysicsWorld::MakeContact(uint64_t key) const {
    const uint32_t sa = _itemSlot[key >> 32], sb = _itemSlot[key & 0xffffffffu];
    const Collider* a = _slots[sa].Col;
    const Collider* b = _slots[sb].Col;
    return {_slots[sa].Serial, _slots[sb].Serial, sa, sb, a->Id(), b->Id(), a->GetNode()->Id(), b->GetNode()->Id()};
}

void PhysicsWorld::Dispatch() {
    _dispatching = true;
    const uint64_t epoch = _epoch;
    // Callbacks may register and withdraw colliders (slots only) but never touch the
    // lists walked here; only Reset clears them, which the epoch check catches.
    for (size_t k = 0; k < _ends.size() && epoch == _epoch; ++k) {
        const Contact c = _ends[k];
        Deliver(SideNode(c, true), SideCollider(c, false), Event::Exit);
        if (epoch == _epoch) Deliver(SideNode(c, false), SideCollider(c, true), Event::Exit);
    }
    for (int pass = 0; pass < 2; ++pass) {
        const Event event = pass == 0 ? Event::Enter : Event::Stay;
        const std::vector<uint32_t>& list = pass == 0 ? _begins : _stays;
        for (size_t k = 0; k < list.size() && epoch == _epoch; ++k) {
            PrefetchSides(list, k);
            Contact& c = _contacts[list[k]];
            if (!IsLive(c.SlotA, c.SerialA) || !IsLive(c.SlotB, c.SerialB)) {
                if (event == Event::Enter) c.Dropped = true;
                continue;
            }
            const Contact copy = c;
            // Once started, the event reaches both nodes' running components even if
            // the first handler withdrew a side: the exit that follows reaches them too.
            Deliver(SideNode(copy, true), SideCollider(copy, false), event);
            if (epoch == _epoch) Deliver(SideNode(copy, false), SideCollider(copy, true), event);
        }
    }
    if (epoch == _epoch) _ends.clear();
    _dispatching = false;
}

// Both sides' colliders a few contacts ahead, their nodes once the colliders (which name
// them) have arrived. A collider in a slot is alive for the whole frame.
void PhysicsWorld::PrefetchSides(const std::vector<uint32_t>& list, size_t k) const {
    constexpr size_t ColliderAhead = 8, NodeAhead = 4;
    auto collider = [this](uint32_t slot) { return slot < _slots.size() ? _slots[slot].Col : nullptr; };
    if (k + ColliderAhead < list.size()) {
        const Contact& c = _contacts[list[k + ColliderAhead]];
        for (uint32_t slot : {c.SlotA, c.SlotB})
            if (const Collider* col = collider(slot)) __builtin_prefetch(col);
    }
    if (k + NodeAhead < list.size()) {
        const Contact& c = _contacts[list[k + NodeAhead]];
        for (uint32_t slot : {c.SlotA, c.SlotB})
            if (const Collider* col = collider(slot)) col->GetNode()->PrefetchContactHearers();
    }
}

// A side is reached through its slot while it takes part, else only through the object
// table: nullptr once freed, so a freed side is never touched.
Collider* PhysicsWorld::SideCollider(const Contact& c, bool a) const {
    const uint32_t slot = a ? c.SlotA : c.SlotB;
    const uint64_t serial = a ? c.SerialA : c.SerialB;
    if (slot < _slots.size() && _slots[slot].Serial == serial) return _slots[slot].Col;
    Object* o = ObjectTable::Resolve(a ? c.IdA : c.IdB);
    return o ? static_cast<Collider*>(o) : nullptr;
}

Node* PhysicsWorld::SideNode(const Contact& c, bool a) const {
    const uint32_t slot = a ? c.SlotA : c.SlotB;
    const uint64_t serial = a ? c.SerialA : c.SerialB;
    if (slot < _slots.size() && _slots[slot].Serial == serial) return _slots[slot].Col->GetNode();
    Object* o = ObjectTable::Resolve(a ? c.NodeA : c.NodeB);
    return o ? static_cast<Node*>(o) : nullptr;
}

void PhysicsWorld::Deliver(Node* node, Collider* other, Event event) {
    if (!node) return;
    // Components added by a handler join next step; removal happens only at the flush.
    const int count = node->ContactHearerCount();
    for (int i = 0; i < count && i < node->ContactHearerCount(); ++i) {
        Component* comp = node->ContactHearerAt(i);
        // Running: enabled on a node active in the hierarchy, and not being destroyed.
        if (comp->IsDestroying() || !comp->Enabled() || !node->ActiveInHierarchy()) continue;
        switch (event) {
            case Event::Enter: comp->OnTriggerEnter(other); break;
            case Event::Stay: comp->OnTriggerStay(other); break;
            case Event::Exit: comp->OnTriggerExit(other); break;
        }
    }
}

// ---- state and queries

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(_slots.size() - _freeSlots.size());
}

int PhysicsWorld::ContactCount() const {
    return static_cast<int>(std::count_if(_contacts.begin(), _contacts.end(), [](const Contact& c) { return !c.Dropped; }));
}

bool PhysicsWorld::IsTouching(const Collider* a, const Collider* b) const {
    if (!a || !b || !IsRegistered(a) || !IsRegistered(b)) return false;
    Contact key;
    key.SerialA = std::min(a->_serial, b->_serial);
    key.SerialB = std::max(a->_serial, b->_serial);
    auto it = std::lower_bound(_contacts.begin(), _contacts.end(), key);
    return it != _contacts.end() && it->SerialA == key.SerialA && it->SerialB == key.SerialB && !it->Dropped;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec3 center, float radius) const {
    return Overlap(center, radius, nullptr);
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec3 center, float radius, const std::string& tag) const {
    return Overlap(center, radius, &tag);
}

std::vector<Collider*> PhysicsWorld::Overlap(Vec3 center, float radius, const std::string* tag) const {
    PlaneShape query = PlaneShape::Circle({center.x, center.z}, radius);
    std::vector<Collider*> out;
    for (const OrderEntry& e : _order) {  // registration order is serial order
        const Proxy& p = _slots[e.Slot];
        if (p.Serial != e.Serial || p.Col->IsDestroying()) continue;
        if (tag && p.Col->GetNode()->Tag() != *tag) continue;
        if (PlaneShape::Touching(query, p.Col->WorldShape())) out.push_back(p.Col);
    }
    return out;
}

}  // namespace engine
