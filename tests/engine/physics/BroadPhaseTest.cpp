/*
 * Checks the grid broad phase against the AllPairs search, first on lists of random items and then
 * through the contact events of a moving world. Seeds fix the scenes, so both searches get the
 * same input and a failure can be repeated. The world runs are flattened into text lines, which
 * are compared between the two searches and also replayed to check that enter, stay and exit
 * balance for each receiver. Agreement on a sparse scene would prove little, so the comparisons
 * also demand a minimum of pairs or lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerLog.h"

using namespace engine;
using namespace physics_test;

namespace {

struct SceneCase {
    const char* Name;
    Vec2 Centre;
    float HalfWidth;  // items are spread over a square of this half width
    float CellSize;
    int Count;
};

// Mixed shapes and sizes (a few far larger than a cell, a few of zero size), five
// layers with some pairs switched off, and some items sharing an owner.
std::vector<BroadPhaseItem> RandomItems(const SceneCase& c, uint32_t seed, ContactFilter& filter) {
    const char* tags[] = {"", "Player", "Monster", "Pickup", "Bullet"};
    filter.SetTagsCollide("Bullet", "Pickup", false);
    std::mt19937 rng(seed);
    // The standard fixes the output of mt19937 but not that of the distributions, so a seed may
    // give another scene under another standard library. Both searches still share it.
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<BroadPhaseItem> items;
    for (int i = 0; i < c.Count; ++i) {
        Vec2 p{c.Centre.x + (unit(rng) * 2 - 1) * c.HalfWidth, c.Centre.y + (unit(rng) * 2 - 1) * c.HalfWidth};
        float roll = unit(rng);
        // About 3% of the items get size zero, 5% a size from 2 to 12, and the rest 0.02 to 0.62.
        float size = roll < 0.03f ? 0.0f : (roll < 0.08f ? 2 + unit(rng) * 10 : 0.02f + unit(rng) * 0.6f);
        BroadPhaseItem item;
        if (unit(rng) < 0.5f)
            item.Shape = PlaneShape::Circle(p, size);
        else
            item.Shape = PlaneShape::BoxYaw(p, {size, size * (0.2f + unit(rng))}, unit(rng) * 360);
        // Layer numbers come from this filter, so the items make sense only when FindPairs is
        // given the same one.
        item.Layer = static_cast<uint8_t>(filter.LayerOf(tags[rng() % 5]));
        // Item 9 takes the owner of item 8, item 19 that of item 18, and so on. The first such
        // index is 9, so back() is never called on an empty list.
        item.Owner = (i % 10 == 9) ? items.back().Owner : static_cast<uint32_t>(i);
        items.push_back(item);
    }
    return items;
}

std::vector<ItemPair> Sorted(std::vector<ItemPair> pairs) {
    // Sorting removes the order of discovery from the comparison, while a pair reported twice
    // still makes the lists differ.
    std::sort(pairs.begin(), pairs.end(), [](ItemPair x, ItemPair y) { return x.A != y.A ? x.A < y.A : x.B < y.B; });
    return pairs;
}

class GridMatchesAllPairs : public testing::TestWithParam<SceneCase> {};

TEST_P(GridMatchesAllPairs, OnSeededRandomScenes) {
    const SceneCase& c = GetParam();
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        ContactFilter filter;
        std::vector<BroadPhaseItem> items = RandomItems(c, seed, filter);
        BroadPhase grid, reference;
        grid.CellSize = c.CellSize;
        reference.Kind = BroadPhaseKind::AllPairs;
        std::vector<ItemPair> fromGrid, fromReference;
        grid.FindPairs(items, filter, fromGrid);
        reference.FindPairs(items, filter, fromReference);
        ASSERT_GT(fromReference.size(), 20u) << c.Name << " seed " << seed << ": scene too sparse to tell";
        // A pair reported as (5, 2) fails here, rather than appearing below as one missing and one
        // extra pair.
        for (ItemPair p : fromGrid) ASSERT_LT(p.A, p.B);
        EXPECT_EQ(Sorted(fromGrid), Sorted(fromReference)) << c.Name << " seed " << seed;
    }
}

// Each scene strains the grid differently. Near 35000, neighbouring floats are about 0.004 apart,
// so positions are coarse. The scene around -0.5 spans cells on both sides of zero, where rounding
// toward zero instead of down would merge two cells. The wide one is 200 cells across, the tiny
// cells make large shapes cover very many, and the huge cells put most items together.
const SceneCase kScenes[] = {
    {"Origin", {0, 0}, 10, 1, 800},
    {"FarFromOrigin", {20000, -35000}, 10, 1, 800},
    {"AcrossNegativeCells", {-0.5f, -0.5f}, 4, 0.5f, 400},
    {"WiderThanTheGridSoCellsAlias", {0, 0}, 100, 1, 800},
    {"DenseWithTinyCells", {3, 3}, 2, 0.1f, 300},
    {"HugeCells", {0, 0}, 10, 16, 500},
};

// The scene names become part of the test names, so they must be unique and contain only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Scenes, GridMatchesAllPairs, testing::ValuesIn(kScenes),
                         [](const testing::TestParamInfo<SceneCase>& info) { return info.param.Name; });

TEST(BroadPhase, SwitchedOffLayersAreNeverVisited) {
    // 400 monsters on one spot: no pair among them reaches the shape test.
    ContactFilter filter;
    filter.SetTagsCollide("Monster", "Monster", false);
    std::vector<BroadPhaseItem> items;
    const uint8_t monster = static_cast<uint8_t>(filter.LayerOf("Monster"));
    for (uint32_t i = 0; i < 400; ++i) items.push_back({PlaneShape::Circle({0, 0}, 0.3f), i, monster});
    items.push_back({PlaneShape::Circle({0, 0}, 0.3f), 400, static_cast<uint8_t>(filter.LayerOf("Player"))});
    BroadPhase grid;
    std::vector<ItemPair> pairs;
    grid.FindPairs(items, filter, pairs);
    EXPECT_EQ(pairs.size(), 400u);
    // The monsters alone could form 400 * 399 / 2 = 79800 pairs. Only the player's 400 pairs may
    // be counted as candidates, so the layers must be filtered before that count.
    EXPECT_EQ(grid.LastCandidateCount(), 400u);
}

// ---- the same, seen through the contact events of a whole moving world

// Calls Action in every Update, where game code moves and withdraws colliders.
class EveryFrame : public Component {
public:
    std::function<void()> Action;
    // Action must be set before the first step, since calling an empty std::function throws.
    void Update() override { Action(); }
};

// Moves, toggles, re-tags, destroys and creates colliders at random; logs every event.
std::vector<std::string> RunRandomWorld(BroadPhaseKind kind, uint32_t seed) {
    Engine::ResetForTests();
    PhysicsWorld::Instance().SetBroadPhase(kind);
    PhysicsWorld::Instance().SetCellSize(0.7f);
    // The result is dropped on purpose: this discards lines left from before the run.
    TakeLines();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    const char* tags[] = {"", "Player", "Monster", "Pickup"};
    std::vector<Ref<Node>> nodes;
    int created = 0;
    auto spawn = [&] {
        std::string name = "n" + std::to_string(created++);
        Node* n = MakeCircle(name, unit(rng) * 6 - 3, unit(rng) * 6 - 3, 0.1f + unit(rng) * 0.4f, tags[rng() % 4]);
        if (unit(rng) < 0.4f) {
            n->GetComponent<CircleCollider>()->SetEnabled(false);
            n->AddComponent<BoxCollider>()->Size = {0.3f + unit(rng), 1, 0.3f + unit(rng)};
            n->SetLocalEulerAngles({0, unit(rng) * 360, 0});
        }
        // Makes a receiver log "disabled" when it stops running, which the balance test needs in
        // order to forget its open contacts.
        n->GetComponent<TriggerLog>()->LogDisable = true;
        nodes.push_back(n);
    };
    for (int i = 0; i < 60; ++i) spawn();
    auto chaos = [&] {
        for (Ref<Node>& ref : nodes) {
            Node* n = ref.Get();
            if (!n || n->IsDestroying()) continue;
            float roll = unit(rng);
            // A node destroyed here is still moved below, which works because it exists until the
            // flush.
            if (roll < 0.02f) n->Destroy();
            else if (roll < 0.05f) n->SetActive(!n->ActiveSelf());
            else if (roll < 0.07f) n->SetTag(tags[rng() % 4]);
            Vec3 p = n->LocalPosition();
            n->SetLocalPosition({p.x + unit(rng) * 0.2f - 0.1f, 0, p.z + unit(rng) * 0.2f - 0.1f});
        }
        // Spawning waits until the loop is over because push_back may reallocate the vector being
        // iterated.
        if (unit(rng) < 0.3f) spawn();
    };
    Node::Create("chaos")->AddComponent<EveryFrame>()->Action = chaos;
    std::vector<std::string> log;
    for (int frame = 0; frame < 90; ++frame) {
        Engine::Step(1.0f / 60.0f);
        // The markers tie events to frames, so an event arriving one frame late makes two logs
        // differ.
        log.push_back("frame " + std::to_string(frame));
        for (std::string& line : TakeLines()) log.push_back(std::move(line));
    }
    Engine::ResetForTests();  // the chaos action refers to this function's locals
    return log;
}

TEST(ContactDispatch, IsTheSameForGridAndAllPairsAndAcrossRuns) {
    std::vector<std::string> grid = RunRandomWorld(BroadPhaseKind::Grid, 7);
    std::vector<std::string> again = RunRandomWorld(BroadPhaseKind::Grid, 7);
    std::vector<std::string> reference = RunRandomWorld(BroadPhaseKind::AllPairs, 7);
    ASSERT_GT(grid.size(), 500u) << "the scene produced too few events to tell";
    EXPECT_EQ(grid, again);
    // The logs are compared unsorted, so the order of events must not depend on the order in which
    // a search finds its pairs.
    EXPECT_EQ(grid, reference);
}

TEST(ContactDispatch, EveryReceiverSeesBalancedSequences) {
    // Per (receiver, other): enter, stay..., exit, enter... A receiver that stops running
    // misses what comes meanwhile and starts afresh.
    std::vector<std::string> log = RunRandomWorld(BroadPhaseKind::Grid, 11);
    std::map<std::string, bool> inside;
    int exitsWithFreedOther = 0;
    for (const std::string& line : log) {
        if (line.rfind("frame", 0) == 0) continue;
        std::string receiver = line.substr(0, line.find(' '));
        std::string rest = line.substr(line.find(' ') + 1);
        if (rest == "disabled") {
            // The "|" in the prefix keeps receiver n1 from also clearing the entries of n12.
            std::erase_if(inside, [&](auto& kv) { return kv.first.rfind(receiver + "|", 0) == 0; });
            continue;
        }
        std::string what = rest.substr(0, rest.find(' '));
        std::string other = rest.substr(rest.find(' ') + 1);
        if (other == "null") {
            ++exitsWithFreedOther;
            ASSERT_EQ(what, "exit") << line;
            // The pair's entry stays true, which does no harm: names come from a running counter
            // and are not reused.
            continue;  // the freed other cannot be named; its pair is checked by count below
        }
        // A pair not seen before starts as false, so its first event has to be an enter. The line
        // "n12 enter n7" gives the key "n12|n7", separate from the opposite direction.
        bool& in = inside[receiver + "|" + other];
        if (what == "enter") {
            ASSERT_FALSE(in) << line;
            in = true;
        } else {
            ASSERT_TRUE(in) << line;
            if (what == "exit") in = false;
        }
    }
    EXPECT_GT(exitsWithFreedOther, 0) << "the scene destroyed nothing that was touched";
}

}  // namespace
