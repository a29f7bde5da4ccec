/*
 * Checks the numeric results and edge cases of small math helpers: curve sampling, a centred
 * rectangle, integer vectors, angles mapped to directions, and digit grouping. Expected values are
 * literals or a closed form computed in the test, so the tests share no state and can run in any
 * order. Exact comparison is used where the result must match to the last bit, and a tolerance
 * where trigonometry may round.
 */
#include "LumoFramework/Scripts/Tools/Math/BezierHelper.h"
#include "LumoFramework/Scripts/Tools/Math/BigIntHelper.h"
#include "LumoFramework/Scripts/Tools/Math/MathHelper.h"
#include "LumoFramework/Scripts/Tools/Math/Rect2D.h"
#include "LumoFramework/Scripts/Tools/Math/Vector3Int.h"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>

namespace Lumo
{
namespace
{
using Engine::Vector3;

TEST(BezierHelperTest, CubicSamplesSkipTheStartAndEndExactlyOnTheEndPoint)
{
    const Vector3 p0(0, 0, 0), p1(1, 3, 0), p2(4, -2, 1), p3(7.3f, 1.1f, -0.7f);
    const auto points = BezierHelper::Get3OrderPoints(p0, p1, p2, p3, 4);
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 3; ++i)
    {
        // Index 0 is already t = 0.25, because the start point is not returned. There u = 0.75 and
        // x = 0.421875 + 0.5625 + 0.1140625, about 1.0984.
        const float t = (i + 1) / 4.0f;
        const float u = 1 - t;
        const float x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
        EXPECT_FLOAT_EQ(points[static_cast<size_t>(i)].x, x) << i;
    }
    EXPECT_EQ(points[3], p3); // exactly, not approximately

    // This overload takes no count, so the vector must already have the wanted size.
    std::vector<Vector3> filled(4);
    BezierHelper::Get3OrderPoints(p0, p1, p2, p3, filled);
    EXPECT_EQ(filled, points);
    EXPECT_TRUE(BezierHelper::Get3OrderPoints(p0, p1, p2, p3, 0).empty());
}

TEST(BezierHelperTest, QuadraticSamplesFollowTheClosedForm)
{
    const Vector3 p0(0, 0, 0), p1(2, 2, 0), p2(4, 0, 0);
    const auto points = BezierHelper::Get2OrderPoints(p0, p1, p2, 2);
    ASSERT_EQ(points.size(), 2u);
    // Two samples lie at t = 0.5 and t = 1. The first is p0/4 + p1/2 + p2/4 = (2, 1, 0).
    EXPECT_EQ(points[0], Vector3(2, 1, 0));
    EXPECT_EQ(points[1], p2);
    EXPECT_TRUE(BezierHelper::Get2OrderPoints(p0, p1, p2, -1).empty());
}

TEST(Rect2DTest, BoundsFollowEverySetterAndEdgesCount)
{
    // The first two arguments are the centre, so this spans -1 to 1 on both axes.
    Rect2D rect(0, 0, 2, 2);
    EXPECT_TRUE(rect.IsInRect(1, 1));
    EXPECT_TRUE(rect.IsInRect(-1, -1));
    EXPECT_FALSE(rect.IsInRect(1.01f, 0));
    rect.SetWidth(4);
    EXPECT_FLOAT_EQ(rect.xMax(), 2);
    EXPECT_FLOAT_EQ(rect.xMin(), -2);
    // Moving the centre keeps the height of 2, giving 10 - 1 and 10 + 1.
    rect.SetY(10);
    EXPECT_FLOAT_EQ(rect.yMin(), 9);
    EXPECT_FLOAT_EQ(rect.yMax(), 11);
}

TEST(VectorIntTest, ArithmeticIndexerAndTruncatingDivision)
{
    // Division rounds toward zero: -7 / 2 is -3, not -4.
    EXPECT_EQ(Vector2Int(-7, 7) / 2, Vector2Int(-3, 3));
    EXPECT_EQ(Vector3Int(-7, 7, 9) / -2, Vector3Int(3, -3, -4));
    EXPECT_EQ(2 * Vector2Int(1, -2) - Vector2Int(1, 1), Vector2Int(1, -5));
    EXPECT_EQ(-Vector3Int(1, 2, 3) + Vector3Int::zero, Vector3Int(-1, -2, -3));
    EXPECT_EQ(Vector2Int(INT_MAX, 0) + Vector2Int(1, 0), Vector2Int(INT_MIN, 0)); // wraps, no UB
    EXPECT_THROW(Vector2Int(1, 1) / 0, std::domain_error);

    Vector3Int v(1, 2, 3);
    EXPECT_EQ(v[2], 3);
    // An index out of range reads as 0 instead of throwing.
    EXPECT_EQ(v[3], 0);
    v[1] = 20;
    v[5] = 99; // ignored
    EXPECT_EQ(v, Vector3Int(1, 20, 3));
    Vector2Int w;
    w.Set(4, 5);
    w[-1] = 7;
    EXPECT_EQ(w, Vector2Int(4, 5));
    EXPECT_EQ(static_cast<int>(w[1]), 5);
}

TEST(MathHelperTest, AnglesAndEightWayDirections)
{
    EXPECT_FLOAT_EQ(MathHelper::AngleOfVector({0, 1}), 90.0f);
    EXPECT_NEAR(MathHelper::AngleOfVector({-1, -1}), -135.0f, 1e-4f);
    // The z values differ but do not count; the step (1, 1) gives 45 degrees.
    EXPECT_NEAR(MathHelper::AngleFrom2Position({1, 1, 5}, {2, 2, -3}), 45.0f, 1e-4f);

    // The pairs sit on both sides of the sector edges, which are not symmetric: right still holds
    // at 30 and at -45, but not at 31 or -46.
    const std::pair<float, eMovingDir> cases[] = {
        {30, eMovingDir::kRight},       {31, eMovingDir::kUp_Right},    {-45, eMovingDir::kRight},
        {-46, eMovingDir::kDown_Right}, {180, eMovingDir::kLeft},       {-170, eMovingDir::kLeft},
        {90, eMovingDir::kUp_Right},    {150, eMovingDir::kUp_Left},    {151, eMovingDir::kLeft},
        {-90, eMovingDir::kDown_Right}, {-135, eMovingDir::kDown_Left}, {-136, eMovingDir::kLeft},
    };
    for (const auto& [angle, dir] : cases)
    {
        EXPECT_EQ(MathHelper::Angle2AnimDir(angle), dir) << angle;
    }
}

TEST(BigIntHelperTest, GroupsDigitsButNeverBeforeTheLastCharacter)
{
    EXPECT_EQ(BigIntHelper::Convert2CurrencyFormat("1234567", 3), "1,234,567");
    EXPECT_EQ(BigIntHelper::Convert2CurrencyFormat("123", 3), "123");
    // Groups of one would give 1,2,3,4, but the separator before the last character is left out.
    EXPECT_EQ(BigIntHelper::Convert2CurrencyFormat("1234", 1), "1,2,34");
    EXPECT_EQ(BigIntHelper::Convert2CurrencyFormat("", 3), "");
    // A multi-byte character counts once and is never split.
    EXPECT_EQ(BigIntHelper::Convert2CurrencyFormat("\xE2\x82\xAC"
                                                   "12",
                                                   2),
              "\xE2\x82\xAC,12");
    EXPECT_THROW(BigIntHelper::Convert2CurrencyFormat("1", 0), std::invalid_argument);
}

} // namespace
} // namespace Lumo
