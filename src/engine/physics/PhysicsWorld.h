#pragma once
// Trigger contacts on the ground plane for the whole world.
//
// Step(), called by the frame loop once per frame while the time scale is above 0 and
// before Start and Update, runs in two halves:
//   1. Find: read the shape and tag of every registered collider, find every touching
//      pair (grid broad phase, exact shape test) and compare with the last step's
//      pairs: a new pair begins, a kept pair stays, a missing pair ends. No game code
//      runs in this half.
//   2. Dispatch, in a fixed order: every end, then every begin, then every stay; inside
//      each group pairs in ascending (lower serial, higher serial) order, where a
//      collider's serial is its registration number (OnEnable order); inside a pair
//      the lower serial's side first; inside a side, every running component of the
//      collider's node in component order, with the other collider as argument.
//
// Contract:
// - A contact belongs to two registrations. A collider joins at the first step after its
//   OnEnable. Disabling it, deactivating its node or destroying it withdraws it at once
//   (OnDisable, no callback then); its contacts end at the next step. An exit goes to
//   both sides' nodes, to the components running at that moment: the side still taking
//   part always gets exactly one; the withdrawn side's get it only if they still run
//   (its collider alone was disabled, or its node was turned on again). The argument
//   is the other collider, or nullptr once it has been freed (destruction takes effect
//   at the end of the frame); a freed node or collider is never touched.
// - Re-enabling is a new registration with a new serial: a pooled object turned off
//   and on within a frame gives exit, then begin, to both sides at the next step.
// - Hence, per pair of colliders and step: a stay, or an exit and/or a begin, each at
//   most once, exits first. A component running throughout sees enter, stay..., exit.
// - While the time scale is 0 no step runs: contacts persist, and resuming gives stays
//   (and whatever began or ended in the meantime).
// - During dispatch, a pair whose begin or stay comes up when a side has already
//   withdrawn (or is being destroyed) is skipped for both sides, and a skipped begin has
//   no exit. Once an event has started it reaches both sides. Colliders registered
//   during dispatch join at the next step. Step must not be called from a callback.
// - Two colliders on the same node never touch; a parent's and a child's do. A node
//   with two colliders touching one other collider gets two contacts.
// - Which tags touch is set by the collision matrix (ContactFilter): by default all of
//   them, until the game switches pairs off. A tag change takes effect at the next step.
// - A component hears contacts only if its class overrides a trigger hook (the others
//   are never called for them), so a node's renderers and helpers cost nothing here.
// - Shapes whose position is not finite take part in no contact.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tags.h"
#include "engine/core/Object.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/ContactFilter.h"

namespace engine {

class Collider;
class Node;

struct PhysicsStepStats {
    int Colliders = 0;      // shapes that took part
    size_t Candidates = 0;  // pairs that reached the exact shape test
    int Contacts = 0;       // touching pairs found
    int Begins = 0, Stays = 0, Ends = 0;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    void Step();
    // Forgets every collider, contact and setting (tests). Colliders still running stay
    // out until they are enabled again.
    void Reset();
    // Registers "CircleCollider" (Center, Radius) and "BoxCollider" (Center, Size) for
    // templates.
    static void RegisterComponents();

    // ---- settings (kept until Reset)
    void SetTagsCollide(const std::string& a, const std::string& b, bool collide) {
        _filter.SetTagsCollide(a, b, collide);
    }
    bool TagsCollide(const std::string& a, const std::string& b) const { return _filter.TagsCollide(a, b); }
    // All-pairs gives the same contacts as the grid: a reference for tests and benchmarks.
    void SetBroadPhase(BroadPhaseKind kind) { _broad.Kind = kind; }
    BroadPhaseKind GetBroadPhase() const { return _broad.Kind; }
    // Grid cell side in world units (default 1); changes speed only, never the contacts.
    void SetCellSize(float size) { _broad.CellSize = size > 1e-3f ? size : 1e-3f; }
    float CellSize() const { return _broad.CellSize; }

    // ---- state
    int ColliderCount() const;
    // Touching pairs as of the last step.
    int ContactCount() const;
    // Whether the two were touching at the last step and both still take part.
    bool IsTouching(const Collider* a, const Collider* b) const;
    const PhysicsStepStats& LastStepStats() const { return _stats; }

    // ---- queries on the colliders as they are now (not as of the last step), in serial
    // order; a linear pass over the registered colliders.
    std::vector<Collider*> OverlapCircle(Vec3 center, float radius) const;
    std::vector<Collider*> OverlapCircle(Vec3 center, float radius, const std::string& tag) const;

private:
    friend class Collider;
    PhysicsWorld() = default;

    struct Proxy {
        Collider* Col = nullptr;  // set exactly while registered
        uint64_t Serial = 0;
        TagId Tag = 0;  // the layer below was looked up for this tag
        uint32_t Owner = 0;  // the node's object index: a collider never changes node
        uint8_t Layer = 0;
    };
    struct Contact {
        uint64_t SerialA = 0, SerialB = 0;  // SerialA < SerialB
        uint32_t SlotA = 0, SlotB = 0;
        ObjectId IdA, IdB;      // the colliders and their nodes, reached only through
        ObjectId NodeA, NodeB;  // the object table, so a freed side is never touched
        bool Dropped = false;  // begin skipped in dispatch: the pair never started
        bool operator<(const Contact& o) const {
            return SerialA != o.SerialA ? SerialA < o.SerialA : SerialB < o.SerialB;
        }
    };
    enum class Event { Enter, Stay, Exit };

    struct OrderEntry {
        uint32_t Slot;
        uint64_t Serial;  // stale once the slot's serial differs
    };

    // Registration (Collider's OnEnable / OnDisable).
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    bool IsRegistered(const Collider* collider) const;
    void CompactOrder();
    // Registered, same registration, not being destroyed.
    bool IsLive(uint32_t slot, uint64_t serial) const;
    // The step's halves.
    void Gather();
    void SortPairs();
    void Compare();
    Contact MakeContact(uint64_t itemPairKey) const;
    void Dispatch();
    void PrefetchSides(const std::vector<uint32_t>& list, size_t k) const;
    Collider* SideCollider(const Contact& c, bool a) const;
    Node* SideNode(const Contact& c, bool a) const;
    void Deliver(Node* node, Collider* other, Event event);
    std::vector<Collider*> Overlap(Vec3 center, float radius, const std::string* tag) const;

    std::vector<Proxy> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<OrderEntry> _order;  // registrations in serial order, stale ones included
    uint64_t _nextSerial = 0;  // never reset: serials stay unique across Reset
    ContactFilter _filter;
    BroadPhase _broad;

    // Per step, reused.
    std::vector<BroadPhaseItem> _items;
    std::vector<uint32_t> _itemSlot;
    std::vector<uint64_t> _itemSerial;
    std::vector<ItemPair> _pairs;
    std::vector<uint64_t> _keys;  // pairs as (A << 32 | B), sorted
    std::vector<uint32_t> _pairStart;
    std::vector<Contact> _merged;
    std::vector<Contact> _ends;
    std::vector<uint32_t> _begins, _stays;  // indices into _contacts

    std::vector<Contact> _contacts;  // sorted; the pairs touching as of the last step
    PhysicsStepStats _stats;
    bool _dispatching = false;
    uint64_t _epoch = 0;  // bumped by Reset, so a dispatch interrupted by it stops
};

}  // namespace engine
