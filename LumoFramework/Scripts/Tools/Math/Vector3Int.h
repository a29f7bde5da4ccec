// The three-component integer vector of the framework; same rules as Vector2Int.
#pragma once

#include "LumoFramework/Scripts/Tools/Math/Vector2Int.h"

namespace Lumo
{

// Holds three ints whose arithmetic goes component by component through the detail helpers shared
// with Vector2Int, so wrapping and division rules are kept in one place.
struct Vector3Int
{
    int x = 0;
    int y = 0;
    int z = 0;

    // Only declared here because the type is still incomplete; the constexpr definition follows
    // the struct.
    static const Vector3Int zero;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int(const Vector3Int&) = default;
    constexpr Vector3Int& operator=(const Vector3Int&) = default;

    void Set(int x_, int y_, int z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }

    int operator[](int index) const { return index == 0 ? x : index == 1 ? y : index == 2 ? z : 0; }
    // The proxy refers to this vector, so it must not outlive it. Its writes go through Slot.
    detail::IntElement<Vector3Int> operator[](int index) { return {*this, index}; }
    // A null result for an index outside 0..2 is what makes the proxy's assignment do nothing.
    int* Slot(int index) { return index == 0 ? &x : index == 1 ? &y : index == 2 ? &z : nullptr; }

    constexpr Vector3Int operator+(Vector3Int o) const
    {
        return {detail::WrapAdd(x, o.x), detail::WrapAdd(y, o.y), detail::WrapAdd(z, o.z)};
    }
    constexpr Vector3Int operator-(Vector3Int o) const
    {
        return {detail::WrapSub(x, o.x), detail::WrapSub(y, o.y), detail::WrapSub(z, o.z)};
    }
    constexpr Vector3Int operator-() const
    {
        return {detail::WrapSub(0, x), detail::WrapSub(0, y), detail::WrapSub(0, z)};
    }
    constexpr Vector3Int operator*(int s) const
    {
        return {detail::WrapMul(x, s), detail::WrapMul(y, s), detail::WrapMul(z, s)};
    }
    friend constexpr Vector3Int operator*(int s, Vector3Int v) { return v * s; }
    // Each component truncates on its own: (-7, 7, 1) / 2 gives (-3, 3, 0).
    Vector3Int operator/(int d) const { return {detail::Divide(x, d), detail::Divide(y, d), detail::Divide(z, d)}; }
    constexpr bool operator==(const Vector3Int&) const = default;
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};

} // namespace Lumo
