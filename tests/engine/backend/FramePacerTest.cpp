/*
 * Feeds FramePacer runs of real elapsed time and checks how many game frames of 1/60 s each
 * refresh is told to run. A pacer carries its unspent time from one Advance to the next, so the
 * order of the steps matters and each case needs a pacer of its own.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/FramePacer.h"

using engine::FramePacer;

TEST(FramePacer, RunsWhatRealTimeAsksForCarryingRemaindersAndCappingStalls) {
    constexpr double F = 1.0 / 60;
    struct Step { double real; int frames; };
    struct Case { const char* name; std::vector<Step> steps; long long dropped; };
    // At 50 Hz each refresh brings 0.02 * 60 = 1.2 frames; the spare 0.2 adds up to a whole frame
    // on the fifth, which runs 2. The 1 s stall is worth 60 frames: 4 run and 56 are dropped.
    std::vector<Case> cases = {
        {"one per refresh at 60 Hz", {{F, 1}, {F, 1}, {F, 1}}, 0},
        {"120 Hz display: every other refresh", {{F / 2, 0}, {F / 2, 1}, {F / 2, 0}, {F / 2, 1}}, 0},
        {"50 Hz display: remainders add up", {{0.02, 1}, {0.02, 1}, {0.02, 1}, {0.02, 1}, {0.02, 2}, {0.02, 1}}, 0},
        {"a short hitch catches up", {{3 * F, 3}, {F, 1}}, 0},
        {"a stall runs four and drops the rest", {{1.0, 4}, {F, 1}}, 56},
        {"clock jitter just under a frame still runs it", {{F * 0.9999, 1}}, 0},
        {"time going backwards runs nothing", {{-1.0, 0}, {F, 1}}, 0},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(pacer.Advance(c.steps[i].real), c.steps[i].frames) << c.name << ", refresh " << i;
        EXPECT_EQ(pacer.Dropped(), c.dropped) << c.name;
    }
}

TEST(FramePacer, TellsHowLongUntilTheNextFrame) {
    FramePacer pacer;
    pacer.Advance(0.01);
    EXPECT_NEAR(pacer.UntilNextFrame(), 1.0 / 60 - 0.01, 1e-9);
}
