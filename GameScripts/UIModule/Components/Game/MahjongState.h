#pragma once
// A tile's state flags: selected, one of the shown hint pair, matched (out of play but kept in the board's lists
// until the board is cleared), a tile of the special-tile tutorial layer.
#include <cstdint>

namespace MainGame
{

enum class MahjongState : std::uint8_t
{
    None = 0,
    Select = 1,
    Hint = 2,
    Merge = 4,
    Guide = 8,
};

constexpr MahjongState operator|(MahjongState a, MahjongState b)
{
    return static_cast<MahjongState>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr MahjongState operator&(MahjongState a, MahjongState b)
{
    return static_cast<MahjongState>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr MahjongState operator~(MahjongState a)
{
    return static_cast<MahjongState>(~static_cast<std::uint8_t>(a));
}

} // namespace MainGame
