/*
 * Builds, composes and blends rotations stored as four floats. AngleAxis makes one from an angle
 * and an axis, Euler multiplies three of those, and eulerAngles solves such a product back into
 * degrees. The operators and Inverse count on unit-length operands and do not renormalize, so
 * Normalize is there to remove accumulated rounding drift.
 */
#pragma once
// Unit quaternion for rotations. Euler angles are degrees applied Z, then X, then Y.
#include "Engine/Math/Vector3.h"

namespace Engine
{

struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis)
    {
        Vector3 n = axis.normalized();
        // The components hold half the angle: 90 degrees about up gives y = w = 0.7071.
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        float s = Mathf::Sin(half);
        return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
    }

    static Quaternion Euler(float ex, float ey, float ez)
    {
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Angles in 0..360, as localEulerAngles reports them.
    Vector3 eulerAngles() const
    {
        float sinX = 2.0f * (w * x - y * z);
        float ex, ey, ez;
        // At a pitch of about ±90 the Y and Z turns share one axis, so only their combination can
        // be recovered; all of it goes to ey and ez is set to 0.
        if (Mathf::Abs(sinX) >= 0.99999f)
        {
            ex = Mathf::Sign(sinX) * 90.0f;
            ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
            ez = 0.0f;
        }
        else
        {
            ex = std::asin(sinX) * Mathf::Rad2Deg;
            ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
            ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
        }
        auto wrap = [](float a)
        {
            float r = Mathf::Repeat(a, 360.0f);
            // Rounding can land exactly on 360, which is folded to 0.
            return r >= 360.0f ? 0.0f : r;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The conjugate, which equals the inverse only at unit length.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Angle(Quaternion a, Quaternion b)
    {
        // q and -q are the same rotation, hence Abs; Min keeps acos within its domain.
        float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Normalize(Quaternion q)
    {
        float m = Mathf::Sqrt(Dot(q, q));
        return m > 1e-6f ? Quaternion{q.x / m, q.y / m, q.z / m, q.w / m} : identity();
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t)
    {
        float d = Dot(a, b);
        // Negating b keeps its rotation but takes the shorter arc.
        if (d < 0.0f)
        {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Sin(theta) nears 0 here, so a normalized linear blend replaces the division.
        if (d > 0.9995f)
            return Normalize(
                {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
        float theta = std::acos(d);
        float sa = Mathf::Sin((1.0f - t) * theta) / Mathf::Sin(theta);
        float sb = Mathf::Sin(t * theta) / Mathf::Sin(theta);
        return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

    // The right operand is applied first: (a * b) * v equals a * (b * v).
    constexpr Quaternion operator*(Quaternion o) const
    {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    constexpr Vector3 operator*(Vector3 v) const
    {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }

    constexpr bool operator==(const Quaternion&) const = default;
};

} // namespace Engine
