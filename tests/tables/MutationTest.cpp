// Thousands of damaged copies of every real data file (truncated, flipped, with huge or
// negative counts, with bytes inserted or removed) each end in a clean decode or a
// CfgError: never a crash, another exception, or an allocation sized by a declared count
// rather than by the bytes that are there. Meant to run under the sanitizers too.
#include <gtest/gtest.h>

#include <random>

#include "AllocationProbe.h"
#include "RealContent.h"
#include "tables/CfgError.h"
#include "tables/TableCatalog.h"

namespace cfgtool {
namespace {

using Bytes = std::vector<uint8_t>;

// A few hundred damaged copies of one file, the same on every run.
std::vector<Bytes> Mutants(const Bytes& file, uint32_t seed) {
    std::mt19937 rng(seed);
    auto at = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::vector<Bytes> out;
    const size_t n = file.size();
    // Truncations: every length near both ends, and a spread in between.
    for (size_t len = 0; len < std::min<size_t>(n, 48); ++len) out.emplace_back(file.begin(), file.begin() + len);
    for (size_t len = n > 48 ? n - 48 : 0; len < n; ++len) out.emplace_back(file.begin(), file.begin() + len);
    for (int i = 0; i < 100; ++i) out.emplace_back(file.begin(), file.begin() + at(n));
    // Flipped bytes, one to four at a time.
    for (int i = 0; i < 200; ++i) {
        Bytes m = file;
        for (int k = 0, flips = 1 + i % 4; k < flips; ++k) m[at(n)] ^= static_cast<uint8_t>(1 + at(255));
        out.push_back(std::move(m));
    }
    // Huge, negative and long-form counts written over whatever was there.
    const Bytes forms[] = {{0xF0, 0x7F, 0xFF, 0xFF, 0xFF}, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, {0xEF, 0xFF, 0xFF, 0xFF},
                           {0xDF, 0xFF, 0xFF}, {0xBF, 0xFF}, {0xF0, 0x80, 0x00, 0x00, 0x00}};
    for (int i = 0; i < 120; ++i) {
        Bytes m = file;
        const Bytes& form = forms[i % std::size(forms)];
        const size_t pos = at(n);
        for (size_t k = 0; k < form.size() && pos + k < n; ++k) m[pos + k] = form[k];
        out.push_back(std::move(m));
    }
    // The row count itself made huge or negative.
    for (const Bytes& form : forms) {
        Bytes m = form;
        m.insert(m.end(), file.begin() + 1, file.end());
        out.push_back(std::move(m));
    }
    // Bytes inserted or removed, shifting everything after them.
    for (int i = 0; i < 60; ++i) {
        Bytes m = file;
        const size_t pos = at(n);
        if (i % 2) m.insert(m.begin() + static_cast<std::ptrdiff_t>(pos), static_cast<uint8_t>(at(256)));
        else m.erase(m.begin() + static_cast<std::ptrdiff_t>(pos));
        out.push_back(std::move(m));
    }
    return out;
}

TEST(MutationTest, DamagedDataFilesDecodeCleanlyOrRaiseADecodeError) {
    size_t total = 0, clean = 0, errors = 0;
    uint32_t seed = 1;
    cfgs::ForEachTable([&](auto def) {
        using Table = typename decltype(def)::Table;
        const std::string name(def.Name);
        const Bytes& file = RealContent::Files().at(name);
        ASSERT_GT(file.size(), 1u) << name;
        for (Bytes& mutant : Mutants(file, seed++)) {
            const size_t size = mutant.size();
            ++total;
            AllocationProbe::Start();
            try {
                cfgs::CfgBuf buf(std::move(mutant), name);
                Table table = Table::Build(buf);
                ++clean;
            } catch (const cfgs::CfgError& e) {
                EXPECT_EQ(e.File(), name);
                EXPECT_LE(e.Offset(), size) << e.what();
                ++errors;
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << ": not a decode error: " << e.what();
            }
            const size_t largest = AllocationProbe::Stop();
            // Every reservation is bounded by the bytes of the file times the size of the
            // largest row; a declared count never decides it.
            EXPECT_LE(largest, (size + 1) * 1024) << name << ": allocation of " << largest << " bytes";
        }
    });
    EXPECT_GT(total, 16u * 500u);
    EXPECT_GT(clean, 0u);
    EXPECT_GT(errors, 0u);
    std::printf("[ mutants  ] %zu decoded: %zu clean, %zu decode errors\n", total, clean, errors);
}

}  // namespace
}  // namespace cfgtool
