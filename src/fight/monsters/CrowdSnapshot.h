#pragma once
// What one pass of crowd separation reads of each cell: the cell's separable monsters
// (alive, in the crowd, not being destroyed) in list order, each with its plane
// position, radius and knockback, side by side. The pass measures every monster near
// the tank against everything in its 3 x 3 cells, so in a dense crowd each member is
// read many times: from one array instead of through its controller and node.
//
// A cell is read from the grid the first time the pass asks for it. Nothing but the
// pass itself moves monsters while it runs, and it writes every push through to the
// node and reads the position back (Refresh), so a member always holds exactly what its
// node would answer. Only positions change during a pass: life, knockback and radius
// are taken once. Members stay where they are until the next Begin; indices into the
// member list stay valid though it grows.
#include <cstdint>
#include <vector>

#include "fight/monsters/MonsterCell.h"

class MonsterCtrl;
class MonsterGrid;

class CrowdSnapshot {
public:
    struct Member {
        MonsterCtrl* Ctrl = nullptr;
        float X = 0, Z = 0;
        float Radius = 0;
        bool Knocked = false;  // in knockback: pushes without being pushed
    };
    struct Span {
        uint32_t Begin = 0, End = 0;
    };

    // Starts a pass over grid: no cell read yet.
    void Begin(const MonsterGrid& grid);
    // The members of cell, read from the grid on first ask in this pass.
    Span Cell(MonsterCell cell);
    Member& At(uint32_t index) { return _members[index]; }
    // Re-reads the member's position from its node (after a push).
    void Refresh(uint32_t index);

    static bool Separable(const MonsterCtrl* ctrl);

private:
    struct Slot {
        MonsterCell Cell;
        Span Members;
        uint32_t Pass = 0;  // the pass that read it; other passes see an empty slot
    };
    Slot& Find(MonsterCell cell);
    void Grow();

    const MonsterGrid* _grid = nullptr;
    std::vector<Member> _members;
    std::vector<MonsterCtrl*> _cellCtrls;  // scratch of the cell being read
    std::vector<Slot> _slots;  // open addressing, a power of two long
    uint32_t _used = 0;
    uint32_t _pass = 0;
};
