/*
 * A plain value type whose arithmetic works on all four channels alike, alpha included, and never
 * clamps. Hex text is parsed to bytes, and bytes are divided by 255 to become floats, so both
 * routes give the same colour.
 */
#pragma once
// Linear RGBA colour with float channels in 0..1 (values outside are kept; clamping happens at draw time).
#include "Engine/Math/Mathf.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{

struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // 8-bit channels, as written in hex colour literals.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // "RRGGBB" or "RRGGBBAA" without the leading '#', either case; nothing for any other length or digit.
    static constexpr std::optional<Color> FromHex(std::string_view hex)
    {
        if (hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        // Returns the digit's value, or -1 so the loop can reject the whole string.
        const auto digit = [](char c)
        {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        // Alpha starts at 255, so the six-digit form comes out opaque.
        uint8_t bytes[4] = {0, 0, 0, 255};
        // The length check guarantees an even size, so hex[i + 1] stays in range.
        for (std::size_t i = 0; i < hex.size(); i += 2)
        {
            const int high = digit(hex[i]);
            const int low = digit(hex[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // "80" gives 8 * 16 + 0 = 128, which FromBytes turns into about 0.502.
            bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }

    // A t outside 0..1 extrapolates: from 0.2 to 0.6, t = 2 gives 1.0.
    static constexpr Color LerpUnclamped(Color x, Color y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white() * 0.5f is half transparent, not an opaque grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // The difference of two opaque colours has alpha 0.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Exact comparison per channel, so colours that went through arithmetic may differ by
    // rounding.
    constexpr bool operator==(const Color&) const = default;
};

} // namespace Engine
