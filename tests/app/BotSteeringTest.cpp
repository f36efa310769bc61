// The bot's choice of course from plain pictures of a fight: away from what would touch
// it, around a crowd rather than into it, to what lies safe, inside a strip.
#include <gtest/gtest.h>

#include "app/bot/BotSteering.h"

namespace {

using engine::Vec2;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

BotThreat Slime(Vec2 pos) { return {pos, 0.35f, 0.3f, 1}; }

TEST(BotSteeringTest, NothingNearAndNothingToFetchMeansStanding) {
    BotView view;
    const Vec2 dir = BotSteering::Choose(view);
    EXPECT_EQ(dir.SqrMagnitude(), 0);
}

TEST(BotSteeringTest, ItLeavesAMonsterClosingIn) {
    BotView view;
    view.Threats = {Slime({0.8f, 0})};
    const Vec2 dir = BotSteering::Choose(view);
    EXPECT_LT(Dot(dir, {1, 0}), -0.5f) << dir.x << "," << dir.y;
}

TEST(BotSteeringTest, ASafeGemIsFetchedButNotOneInsideTheCrowd) {
    BotView view;
    view.Goals = {{{2, 0}, 1}};
    EXPECT_GT(Dot(BotSteering::Choose(view), {1, 0}), 0.9f);
    // The same gem behind a wall of monsters: the bot keeps away from the wall.
    for (float y = -1.5f; y <= 1.5f; y += 0.5f) view.Threats.push_back(Slime({1.2f, y}));
    EXPECT_LT(Dot(BotSteering::Choose(view), {1, 0}), 0);
}

TEST(BotSteeringTest, CaughtBetweenTwoItSlipsOutSideways) {
    BotView view;
    view.Threats = {Slime({-0.9f, 0}), Slime({0.9f, 0})};
    const Vec2 dir = BotSteering::Choose(view);
    EXPECT_GT(std::abs(dir.y), 0.9f) << dir.x << "," << dir.y;
}

TEST(BotSteeringTest, OnAStripItTurnsBeforeTheEdge) {
    BotView view;
    view.Tank = {0, 2.4f};
    view.StripHalfHeight = 2.56f;
    // A monster below pushes toward the edge; the edge pushes back: it runs along it.
    view.Threats = {Slime({0, 1.6f})};
    const Vec2 dir = BotSteering::Choose(view);
    EXPECT_GT(std::abs(dir.x), 0.7f) << dir.x << "," << dir.y;
}

TEST(BotSteeringTest, WoundedAHealWeighsMoreThanASafeGem) {
    BotView view;
    view.HpShare = 0.2f;
    // What FightBot gives a heal drop when hurt, against a nearer gem on the other side.
    view.Goals = {{{-1.5f, 0}, 1}, {{3, 0}, 1 + 6 * (1 - view.HpShare)}};
    EXPECT_GT(Dot(BotSteering::Choose(view), {1, 0}), 0.9f);
}

}  // namespace
