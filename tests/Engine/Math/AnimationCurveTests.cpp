/*
 * Checks curves made of keys with a time, a value and incoming and outgoing tangents, evaluated by
 * cubic Hermite interpolation between neighbours and held constant outside the keys.
 */
#include "Engine/Math/AnimationCurve.h"

#include <gtest/gtest.h>
#include <limits>

namespace Engine
{
namespace
{

TEST(AnimationCurveTest, LinearCurveInterpolatesAndClampsOutsideItsKeys)
{
    const auto curve = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    // The slope is 4 / 2 = 2, so time 0.5 gives 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 4);
    EXPECT_FLOAT_EQ(curve.duration(), 2);
}

TEST(AnimationCurveTest, FlatTangentsGiveTheHermiteSCurve)
{
    const auto curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // At s = 0.25 this is -0.03125 + 0.1875 = 0.15625.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f); // -2s^3 + 3s^2
}

TEST(AnimationCurveTest, TangentsShapeTheSegment)
{
    // A hump: rises with slope 4 and comes back to 0.
    const AnimationCurve curve({{0, 0, 0, 4}, {1, 0, -4, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f); // h10*4 + h11*(-4) = 0.5 + 0.5
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue)
{
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite outgoing tangent turns the segment into a step: 1 holds until the next key's
    // time is reached, then 5.
    const AnimationCurve curve({{0, 1, 0, inf}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
}

TEST(AnimationCurveTest, KeysStaySortedAndAKeyAtTheSameTimeReplacesTheOld)
{
    AnimationCurve curve;
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    curve.AddKey({2, 20});
    curve.AddKey({0, 0});
    // AddKey returns the sorted index, not the order of insertion.
    EXPECT_EQ(curve.AddKey({1, 10}), 1);
    EXPECT_EQ(curve.AddKey({1, 11}), 1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 11);
    EXPECT_FLOAT_EQ(curve.keys()[2].time, 2);
}

} // namespace
} // namespace Engine
