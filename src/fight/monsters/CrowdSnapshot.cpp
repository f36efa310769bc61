/*
 * Copies the monsters of each grid cell a separation pass touches into one flat array, so
 * neighbours can be measured without going back to their nodes. Begin has to come first, as it
 * sets the grid and the pass number; Cell then looks a cell up in a hash table and fills it on a
 * miss. Spans hold indices, not pointers, because the member array may reallocate as further cells
 * are read.
 */
#include "fight/monsters/CrowdSnapshot.h"

#include "engine/core/Prefetch.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterGrid.h"

namespace {
constexpr uint32_t InitialSlots = 256;

uint32_t Hash(MonsterCell cell) {
    const uint64_t key = uint64_t{static_cast<uint32_t>(cell.X)} << 32 | static_cast<uint32_t>(cell.Z);
    // The low 32 bits of the product depend on Z alone, so the upper half is taken to let X count
    // too.
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
}
}  // namespace

bool CrowdSnapshot::Separable(const MonsterCtrl* ctrl) {
    return ctrl->InCrowd() && !ctrl->IsDestroying() && ctrl->Data->CurHp > 0;
}

void CrowdSnapshot::Begin(const MonsterGrid& grid) {
    _grid = &grid;
    _members.clear();
    if (_slots.empty()) _slots.resize(InitialSlots);
    _used = 0;
    if (++_pass == 0) {  // wrapped: old stamps could read as this pass
        for (Slot& s : _slots) s.Pass = 0;
        _pass = 1;
    }
}

CrowdSnapshot::Slot& CrowdSnapshot::Find(MonsterCell cell) {
    const uint32_t mask = static_cast<uint32_t>(_slots.size()) - 1;
    // Ends only because Cell keeps at least half the slots free.
    for (uint32_t i = Hash(cell) & mask;; i = (i + 1) & mask) {
        Slot& s = _slots[i];
        if (s.Pass != _pass || s.Cell == cell) return s;
    }
}

void CrowdSnapshot::Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    for (const Slot& s : old)
        if (s.Pass == _pass) Find(s.Cell) = s;
}

CrowdSnapshot::Span CrowdSnapshot::Cell(MonsterCell cell) {
    Slot* slot = &Find(cell);
    if (slot->Pass == _pass) return slot->Members;
    // With 256 slots the 128th cell still fits (2 * 128 = 256); the 129th doubles the table.
    if (2 * (_used + 1) > _slots.size()) {
        Grow();
        // Grow replaced the array, so the old slot pointer is dead.
        slot = &Find(cell);
    }
    ++_used;
    slot->Cell = cell;
    slot->Pass = _pass;
    slot->Members.Begin = static_cast<uint32_t>(_members.size());
    // The cell's controllers, then their nodes, are asked for all at once before any is
    // read: one wait for the cell instead of one per monster.
    _cellCtrls.clear();
    _grid->ForEachInCell(cell, [this](const MonsterGrid::Entry& e) {
        engine::Prefetch(e.Ctrl, sizeof(MonsterCtrl));
        _cellCtrls.push_back(e.Ctrl);
    });
    for (MonsterCtrl* ctrl : _cellCtrls) ctrl->GetNode()->PrefetchTransform();
    for (MonsterCtrl* ctrl : _cellCtrls) {
        if (!Separable(ctrl)) continue;
        const engine::Vec3 p = ctrl->Position();
        _members.push_back({ctrl, p.x, p.z, ctrl->Radius(), ctrl->KnockbackTime > 0});
    }
    // An empty cell is stored too, with Begin equal to End, and is not read again this pass.
    slot->Members.End = static_cast<uint32_t>(_members.size());
    return slot->Members;
}

void CrowdSnapshot::Refresh(uint32_t index) {
    Member& m = _members[index];
    const engine::Vec3 p = m.Ctrl->Position();
    m.X = p.x;
    m.Z = p.z;
}
