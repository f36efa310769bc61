#pragma once
// The registry of everything the monster manager tracks (monsters, boxes, projectiles),
// filed by grid cell for neighbourhood queries.
//
// Layout: a dense 64 x 64 array of buckets that wraps around (cell (x, z) lives in bucket
// (x mod 64, z mod 64)), so the endless map needs no re-centring and no hashing. A bucket
// may hold entries of several cells 40.96 units apart; every entry carries its own cell
// and the per-cell walks skip the others. A cell's list is the entries of its bucket whose
// cell matches, in the order they were added.
//
// Invariants: an entry is in exactly one bucket, the bucket of its Cell, and in the flat
// list `_all`; the controller's Cell field mirrors the entry's cell (kept by the manager).
// Entries are compared by identity. The grid never outlives its controllers: a registered
// controller that is destroyed takes itself out (MonsterCtrl::OnDestroy), so every Ctrl
// is a live object.
#include <cstdint>
#include <vector>

#include "fight/monsters/MonsterCell.h"

class MonsterCtrl;

class MonsterGrid {
public:
    static constexpr int SideBits = 6;
    static constexpr int Side = 1 << SideBits;

    struct Entry {
        MonsterCtrl* Ctrl = nullptr;
        MonsterCell Cell;
    };

    MonsterGrid();

    // Appends ctrl to the list of cell. A controller is added once.
    void Add(MonsterCtrl* ctrl, MonsterCell cell);
    // Takes ctrl out of the list of cell; false when it is not listed there.
    bool Remove(const MonsterCtrl* ctrl, MonsterCell cell);
    // Re-files ctrl from one cell to another (appended to the new list); false when it was
    // not listed under `from` (then nothing changes).
    bool Move(const MonsterCtrl* ctrl, MonsterCell from, MonsterCell to);
    bool Contains(const MonsterCtrl* ctrl, MonsterCell cell) const;
    void Clear();

    int Count() const { return static_cast<int>(_all.size()); }
    // Every entry, in no particular order (for whole-registry walks).
    const std::vector<Entry>& All() const { return _all; }

    // f(const Entry&) for each entry of cell's list, in list order.
    template <class F>
    void ForEachInCell(MonsterCell cell, F&& f) const {
        for (uint32_t slot : _buckets[BucketOf(cell)]) {
            const Entry& e = _all[slot];
            if (e.Cell == cell) f(e);
        }
    }

private:
    static uint32_t BucketOf(MonsterCell cell) {
        return (static_cast<uint32_t>(cell.X) & (Side - 1)) | ((static_cast<uint32_t>(cell.Z) & (Side - 1)) << SideBits);
    }
    // Position of slot in its bucket, or -1.
    int FindInBucket(uint32_t bucket, uint32_t slot) const;
    int SlotOf(const MonsterCtrl* ctrl, MonsterCell cell) const;
    void EraseSlot(uint32_t slot);

    std::vector<Entry> _all;
    // Slots of _all, per bucket, in list order. Erasing from _all moves its last entry
    // into the hole, so the bucket of that entry is renumbered.
    std::vector<std::vector<uint32_t>> _buckets;
};
