/*
 * Checks that resident and peak memory are read in kB from status text, and that the live figures
 * rise when the process touches memory.
 */
#include "engine/platform/ProcessMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(ProcessMemoryTest, ReadsResidentAndPeakFromTheStatusText) {
    const std::string status =
        "Name:\ttankgame\nVmPeak:\t  400000 kB\nVmHWM:\t   52100 kB\nVmRSS:\t   35612 kB\nRssAnon:\t 20000 kB\n";
    ProcessMemory::Figures f = ProcessMemory::Parse(status);
    EXPECT_EQ(f.ResidentKb, 35612);
    EXPECT_EQ(f.PeakResidentKb, 52100);
    // A value that is not a number and a missing VmHWM line both give 0.
    ProcessMemory::Figures none = ProcessMemory::Parse("Name:\tx\nVmRSS:\tgarbage\n");
    EXPECT_EQ(none.ResidentKb, 0);
    EXPECT_EQ(none.PeakResidentKb, 0);
}

TEST(ProcessMemoryTest, TheLiveProcessGrowsWhenItTouchesMemory) {
    ProcessMemory::Figures before = ProcessMemory::Read();
    ASSERT_GT(before.ResidentKb, 0);
    std::vector<char> block(64 << 20, 1);  // 64 MB, every page written
    ProcessMemory::Figures after = ProcessMemory::Read();
    // Half of the block is enough to pass (32 << 10 = 32768 kB of 65536), which leaves room for
    // memory already resident.
    EXPECT_GE(after.ResidentKb - before.ResidentKb, 32 << 10) << "kB";
    EXPECT_GE(after.PeakResidentKb, after.ResidentKb);
    EXPECT_EQ(block[block.size() - 1], 1);
}

}  // namespace
}  // namespace engine
