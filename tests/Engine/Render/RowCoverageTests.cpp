/*
 * Adds half-open runs to one row and checks which gaps remain between 0 and 100. A single
 * RowCoverage serves all cases in turn, so each Reset must clear what the case before it added.
 */
#include "Engine/Render/RowCoverage.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace Engine::Render
{
namespace
{

using Runs = std::vector<std::pair<int, int>>;

// Gaps are kept in the order they are reported, so the comparison also demands left to right.
Runs Gaps(const RowCoverage& coverage, int x0, int x1)
{
    Runs gaps;
    coverage.ForEachGap(0, x0, x1, [&](int a, int b) { gaps.emplace_back(a, b); });
    return gaps;
}

TEST(RowCoverage, LeavesTheUncoveredPartsOfARow)
{
    struct Case
    {
        const char* name;
        Runs added;
        Runs gapsOf0To100;
    };
    // In the bridging case, 15 to 55 joins 10 to 20 and 50 to 60 into one run from 10 to 60.
    const Case cases[] = {
        {"nothing covered", {}, {{0, 100}}},
        {"one run inside", {{20, 30}}, {{0, 20}, {30, 100}}},
        {"touching runs merge", {{20, 30}, {30, 40}}, {{0, 20}, {40, 100}}},
        {"a run bridging two", {{10, 20}, {50, 60}, {15, 55}}, {{0, 10}, {60, 100}}},
        {"a run inside another", {{10, 60}, {20, 30}}, {{0, 10}, {60, 100}}},
        {"added out of order", {{70, 80}, {10, 20}, {40, 50}}, {{0, 10}, {20, 40}, {50, 70}, {80, 100}}},
        {"past both ends", {{-5, 10}, {90, 120}}, {{10, 90}}},
        {"everything", {{-1, 101}}, {}},
        {"empty runs add nothing", {{30, 30}, {50, 40}}, {{0, 100}}},
    };
    RowCoverage coverage;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        coverage.Reset(2);
        for (auto [a, b] : c.added)
            coverage.Add(0, a, b);
        EXPECT_EQ(Gaps(coverage, 0, 100), c.gapsOf0To100);
        // A range of no width has no gap, even where nothing is covered.
        EXPECT_EQ(Gaps(coverage, 0, 0), Runs{});
    }
    coverage.Add(0, 10, 20);
    coverage.Reset(2);
    EXPECT_EQ(Gaps(coverage, 0, 100), (Runs{{0, 100}})) << "Reset forgets";
}

} // namespace
} // namespace Engine::Render
