/*
 * Checks the scalar helpers, vectors, colours, rectangles and quaternions against values worked
 * out by hand. The tests share no state and need no fixture. Exact comparison is used where the
 * result has no rounding error, and a tolerance elsewhere.
 */
#include "Engine/Math/Color.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector4.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Mathf, ScalarHelpers)
{
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // Equal ends would divide by zero, so the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 15.0f), 0.0f);
    // The result lies from 0 up to the length, also for negative input: -0.5 + 2 = 1.5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.0f, 2.0f), 1.0f);
    // The value climbs to 2 and turns back: 3 is one past the turn, so 2 - 1 = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // Near zero a purely relative tolerance would shrink to nothing, so an absolute floor is
    // needed.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
}

TEST(Vectors, ArithmeticAndHelpers)
{
    static_assert(Vector2::one() + Vector2(1, 2) == Vector2(2, 3));
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
    EXPECT_EQ(Vector2::Dot({1, 2}, {3, 4}), 11.0f);
    EXPECT_EQ(Vector2(0, 0).normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2(3, 4).normalized().magnitude(), 1.0f);
    Vector3 v = Vector2(1, 2);
    EXPECT_EQ(v, Vector3(1, 2, 0));
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector4::Lerp(Vector4::zero(), Vector4::one(), 0.5f), Vector4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(RectMath, EdgesContainsOverlaps)
{
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    // The lower edges belong to the rectangle and the upper ones do not, so x = 40 is outside.
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    // With negative size the rectangle spans 5 to 10 on both axes.
    Rect negative(10, 10, -5, -5);
    EXPECT_EQ(negative.xMin(), 5.0f);
    EXPECT_TRUE(negative.Contains({7, 7}));
}

TEST(QuaternionMath, EulerRoundTripAndRotation)
{
    Quaternion q = Quaternion::Euler(0, 0, 90);
    EXPECT_TRUE(Vector3::Approximately(q * Vector3::right(), Vector3::up()));
    Quaternion y90 = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Vector3::Approximately(y90 * Vector3::forward(), Vector3::right()));
    // Each x is within 90 degrees of zero. Beyond that, a different triple can describe the same
    // rotation and the comparison by component would fail.
    const Vector3 cases[] = {{10, 20, 30}, {0, 0, 270}, {45, 300, 5}, {350, 10, 180}};
    for (Vector3 e : cases)
    {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.01f) << e.x << "," << e.y;
        EXPECT_NEAR(back.x, e.x, 0.01f);
        EXPECT_NEAR(back.y, e.y, 0.01f);
        EXPECT_NEAR(back.z, e.z, 0.01f);
    }
    // The right factor turns first: up goes to forward, then the turn about y takes forward to
    // right.
    Quaternion composed = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Vector3::Approximately(composed * Vector3::up(), Quaternion::Euler(0, 90, 0) * Vector3::forward()));
    EXPECT_TRUE(Vector3::Approximately(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));
}
