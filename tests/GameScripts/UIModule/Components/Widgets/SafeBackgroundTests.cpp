/*
 * Checks that the background is scaled by whichever of width or height needs more to cover a 1080
 * by 1920 reference, with the screen first divided by the factor.
 */
#include "GameScripts/UIModule/Components/Widgets/SafeBackground.h"

#include <gtest/gtest.h>

namespace
{

TEST(SafeBackgroundTest, ScalesEvenlyUntilTheReferenceSizeCoversTheScreen)
{
    struct Case
    {
        float width, height, factor, scale;
    };
    // At factor 0.5, 540 by 1200 becomes 1080 by 2400, and the height decides: 2400 / 1920 = 1.25.
    for (const Case& c : {Case{1080, 2400, 1, 1.25f}, Case{1080, 1920, 1, 1}, Case{1440, 1920, 1, 1440.0f / 1080},
                          Case{540, 1200, 0.5f, 1.25f}})
        EXPECT_FLOAT_EQ(MainGame::SafeBackground::CoverScale(c.width, c.height, c.factor), c.scale)
            << c.width << "x" << c.height << " at " << c.factor;
}

} // namespace
