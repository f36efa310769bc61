/*
 * Keeps entries in one flat array and files their slot numbers in buckets, so a cell query reads
 * one short list while a full walk reads the array. Each change has to edit both sides together.
 * Remove, Move and Contains first find the slot through SlotOf, which compares controller and
 * cell.
 */
#include "fight/monsters/MonsterGrid.h"

#include <algorithm>


MonsterGrid::MonsterGrid() : _buckets(static_cast<size_t>(Side) * Side) {}

void MonsterGrid::Add(MonsterCtrl* ctrl, MonsterCell cell) {
    const auto slot = static_cast<uint32_t>(_all.size());
    _all.push_back({ctrl, cell});
    _buckets[BucketOf(cell)].push_back(slot);
}

int MonsterGrid::FindInBucket(uint32_t bucket, uint32_t slot) const {
    const std::vector<uint32_t>& list = _buckets[bucket];
    auto it = std::find(list.begin(), list.end(), slot);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int MonsterGrid::SlotOf(const MonsterCtrl* ctrl, MonsterCell cell) const {
    for (uint32_t slot : _buckets[BucketOf(cell)])
        if (_all[slot].Ctrl == ctrl && _all[slot].Cell == cell) return static_cast<int>(slot);
    return -1;
}

bool MonsterGrid::Contains(const MonsterCtrl* ctrl, MonsterCell cell) const { return SlotOf(ctrl, cell) >= 0; }

void MonsterGrid::EraseSlot(uint32_t slot) {
    std::vector<uint32_t>& own = _buckets[BucketOf(_all[slot].Cell)];
    own.erase(own.begin() + FindInBucket(BucketOf(_all[slot].Cell), slot));  // keeps list order
    const auto last = static_cast<uint32_t>(_all.size() - 1);
    // The last entry fills the hole. Erasing slot 1 of 5 rewrites 4 as 1 in the last entry's
    // bucket, then copies that entry into slot 1.
    if (slot != last) {
        const uint32_t bucket = BucketOf(_all[last].Cell);
        _buckets[bucket][FindInBucket(bucket, last)] = slot;
        _all[slot] = _all[last];
    }
    _all.pop_back();
}

bool MonsterGrid::Remove(const MonsterCtrl* ctrl, MonsterCell cell) {
    int slot = SlotOf(ctrl, cell);
    if (slot < 0) return false;
    EraseSlot(static_cast<uint32_t>(slot));
    return true;
}

bool MonsterGrid::Move(const MonsterCtrl* ctrl, MonsterCell from, MonsterCell to) {
    int found = SlotOf(ctrl, from);
    if (found < 0) return false;
    const auto slot = static_cast<uint32_t>(found);
    const uint32_t oldBucket = BucketOf(from), newBucket = BucketOf(to);
    std::vector<uint32_t>& own = _buckets[oldBucket];
    // Also right when both cells share a bucket, such as X 0 and X 64: the slot just goes to the
    // end.
    own.erase(own.begin() + FindInBucket(oldBucket, slot));
    _buckets[newBucket].push_back(slot);
    _all[slot].Cell = to;
    return true;
}

void MonsterGrid::Clear() {
    // Visits only buckets in use instead of all 4096.
    for (const Entry& e : _all) _buckets[BucketOf(e.Cell)].clear();
    _all.clear();
}
