#pragma once
// A tile's lock flags from the free rule: Top alone (covered from above), or Left and/or Right (an unmatched
// same-layer neighbour on that edge). A tile is free unless it is Top or both Left and Right.
#include <cstdint>

namespace MainGame
{

enum class MahjongLocalState : std::uint8_t
{
    None = 0,
    Top = 1,
    Left = 2,
    Right = 4,
};

constexpr MahjongLocalState operator|(MahjongLocalState a, MahjongLocalState b)
{
    return static_cast<MahjongLocalState>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr MahjongLocalState operator&(MahjongLocalState a, MahjongLocalState b)
{
    return static_cast<MahjongLocalState>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}

} // namespace MainGame
