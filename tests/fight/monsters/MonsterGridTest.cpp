/*
 * Checks how positions map to cells and how MonsterGrid keeps its entries per cell. The fixture
 * puts 40 controllers on bare nodes, and the tests add, move and remove them by hand, naming the
 * cell each time. List reads one cell back in the grid's own order, so the comparisons cover order
 * as well as membership.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterGrid.h"

namespace {

using engine::Vec3;

TEST(MonsterCellTest, ABoundaryBelongsToTheCellOnItsPositiveSide) {
    struct Case {
        Vec3 Pos;
        int X, Z;
    };
    // A cell is 0.64 wide and the division rounds down, not toward zero: -0.01 falls in cell -1,
    // and -0.65 / 0.64 = -1.02 in cell -2. The height of 5 in the second case must not matter.
    for (const Case& c : {Case{{0.64f, 0, 0}, 1, 0}, Case{{-0.01f, 5, 0}, -1, 0}, Case{{0, 0, 0.64f}, 0, 1},
                          Case{{0.63f, 0, -0.64f}, 0, -1}, Case{{-0.65f, 0, 1.3f}, -2, 2}}) {
        MonsterCell cell = MonsterCell::Of(c.Pos);
        EXPECT_EQ(cell.X, c.X) << c.Pos.x;
        EXPECT_EQ(cell.Z, c.Z) << c.Pos.z;
    }
}

class MonsterGridTest : public testing::Test {
protected:
    MonsterGridTest() {
        for (int i = 0; i < 40; ++i) _ctrls.push_back(engine::Node::Create("m")->AddComponent<MonsterCtrl>());
    }
    std::vector<MonsterCtrl*> List(MonsterCell cell) const {
        std::vector<MonsterCtrl*> out;
        _grid.ForEachInCell(cell, [&out](const MonsterGrid::Entry& e) { out.push_back(e.Ctrl); });
        return out;
    }
    MonsterGrid _grid;
    std::vector<MonsterCtrl*> _ctrls;
};

TEST_F(MonsterGridTest, CellsThatShareABucketKeepSeparateLists) {
    // Shifting both coordinates by exactly Side lands in the same bucket, so only the stored cell
    // tells the two lists apart.
    const MonsterCell near{3, -2}, far{3 + MonsterGrid::Side, -2 - MonsterGrid::Side};
    _grid.Add(_ctrls[0], near);
    _grid.Add(_ctrls[1], far);
    _grid.Add(_ctrls[2], near);
    EXPECT_EQ(List(near), (std::vector<MonsterCtrl*>{_ctrls[0], _ctrls[2]}));
    EXPECT_EQ(List(far), (std::vector<MonsterCtrl*>{_ctrls[1]}));
    EXPECT_FALSE(_grid.Remove(_ctrls[1], near));  // listed, but under the other cell
    // A moved entry goes to the end of the target list, behind _ctrls[1], and leaves the order of
    // the others alone.
    EXPECT_TRUE(_grid.Move(_ctrls[0], near, far));
    EXPECT_EQ(List(far), (std::vector<MonsterCtrl*>{_ctrls[1], _ctrls[0]}));
    EXPECT_EQ(List(near), (std::vector<MonsterCtrl*>{_ctrls[2]}));
    // The entry is no longer under near, so the move is refused and the count stays at 3.
    EXPECT_FALSE(_grid.Move(_ctrls[0], near, far));
    EXPECT_EQ(_grid.Count(), 3);
}

// Random adds, moves and removes against a plain map of ordered lists: every cell's list
// (order included) and the flat count must agree after each operation.
TEST_F(MonsterGridTest, RandomOperationsMatchAReferenceOfOrderedLists) {
    // Cells that were emptied keep an empty list here, so the check after each step also catches
    // entries left behind.
    std::map<std::pair<int, int>, std::vector<MonsterCtrl*>> reference;
    std::map<MonsterCtrl*, MonsterCell> where;
    // Range excludes its upper end, so X is -2 to 1 shifted by -Side, 0 or +Side, and Z is -2 to
    // 1: 48 cells for 40 controllers.
    auto randomCell = [] {
        // A few cells, some 64 apart, so buckets are shared.
        return MonsterCell{engine::Random::Range(-2, 2) + MonsterGrid::Side * engine::Random::Range(-1, 2),
                           engine::Random::Range(-2, 2)};
    };
    for (int step = 0; step < 3000; ++step) {
        MonsterCtrl* c = _ctrls[static_cast<size_t>(engine::Random::Range(0, 40))];
        auto it = where.find(c);
        const int op = engine::Random::Range(0, 3);
        if (it == where.end()) {
            MonsterCell cell = randomCell();
            _grid.Add(c, cell);
            reference[{cell.X, cell.Z}].push_back(c);
            where[c] = cell;
        } else if (op == 0) {
            ASSERT_TRUE(_grid.Remove(c, it->second));
            std::erase(reference[{it->second.X, it->second.Z}], c);
            where.erase(it);
        } else {
            // The new cell may equal the old one. The reference then erases and appends, so the
            // grid must also put the entry at the end of its list.
            MonsterCell to = randomCell();
            ASSERT_TRUE(_grid.Move(c, it->second, to));
            std::erase(reference[{it->second.X, it->second.Z}], c);
            reference[{to.X, to.Z}].push_back(c);
            it->second = to;
        }
        ASSERT_EQ(_grid.Count(), static_cast<int>(where.size()));
        for (const auto& [cell, list] : reference) ASSERT_EQ(List({cell.first, cell.second}), list) << step;
    }
    _grid.Clear();
    EXPECT_EQ(_grid.Count(), 0);
    for (const auto& [cell, list] : reference) EXPECT_TRUE(List({cell.first, cell.second}).empty());
}

}  // namespace
