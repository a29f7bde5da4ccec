// Integer vectors of the framework (Vector2Int here, Vector3Int beside it).
// Arithmetic wraps on overflow like the platform's unchecked 32-bit integers instead of being undefined;
// division truncates toward zero, component by component, and dividing by 0 throws std::domain_error (the
// platform raises an exception there too). The indexer reads 0 and ignores writes outside the components.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace Lumo
{
namespace detail
{
constexpr int WrapAdd(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int WrapSub(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int WrapMul(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int Divide(int a, int b)
{
    if (b == 0)
    {
        throw std::domain_error("integer vector divided by zero");
    }
    return b == -1 ? WrapSub(0, a) : a / b;
}

// What the non-const indexer returns: reads as the component, assignment outside the components does nothing.
template <class Vec>
class IntElement
{
public:
    IntElement(Vec& vec, int index) : m_Vec(vec), m_Index(index) {}
    operator int() const { return static_cast<const Vec&>(m_Vec)[m_Index]; }
    IntElement& operator=(int value)
    {
        if (int* slot = m_Vec.Slot(m_Index))
        {
            *slot = value;
        }
        return *this;
    }

private:
    Vec& m_Vec;
    int m_Index;
};
} // namespace detail

struct Vector2Int
{
    int x = 0;
    int y = 0;

    static const Vector2Int zero;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vector2Int(const Vector2Int&) = default;
    constexpr Vector2Int& operator=(const Vector2Int&) = default;

    void Set(int x_, int y_)
    {
        x = x_;
        y = y_;
    }

    int operator[](int index) const { return index == 0 ? x : index == 1 ? y : 0; }
    detail::IntElement<Vector2Int> operator[](int index) { return {*this, index}; }
    int* Slot(int index) { return index == 0 ? &x : index == 1 ? &y : nullptr; }

    constexpr Vector2Int operator+(Vector2Int o) const { return {detail::WrapAdd(x, o.x), detail::WrapAdd(y, o.y)}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {detail::WrapSub(x, o.x), detail::WrapSub(y, o.y)}; }
    constexpr Vector2Int operator-() const { return {detail::WrapSub(0, x), detail::WrapSub(0, y)}; }
    constexpr Vector2Int operator*(int s) const { return {detail::WrapMul(x, s), detail::WrapMul(y, s)}; }
    friend constexpr Vector2Int operator*(int s, Vector2Int v) { return v * s; }
    Vector2Int operator/(int d) const { return {detail::Divide(x, d), detail::Divide(y, d)}; }
    constexpr bool operator==(const Vector2Int&) const = default;
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};

} // namespace Lumo
