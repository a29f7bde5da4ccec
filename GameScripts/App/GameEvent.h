/*
 * Pairs each event number with a readable name, usable at compile time.
 */
#pragma once
// The game's keys on the framework's event bus, sent as their integer values.
#include <string_view>

namespace Mahjong
{

// The numbers are written out because the bus carries plain integers: inserting an entry without
// renumbering keeps the others stable. Keep them unique, or two events become the same key.
enum class GameEvent : int
{
    None = 0,
    ReviveGame = 1,
    PlayNext = 2,
    GameFailed = 3,
    RewardEarned = 4,
    ReviveRewardEarned = 5,
    CoinsUpdate = 6,
    SceneChange = 7,
    UpdateProp = 8,
    RemoveHolder = 9,
    DebugChangeLevel = 10,
    DebugPassLevel = 11,
    DebugFailedLevel = 12,
};

// There is no default case, so a compiler with switch warnings on can point out an enumerator
// added without a name.
constexpr std::string_view EnumName(GameEvent e)
{
    switch (e)
    {
    case GameEvent::None:
        return "None";
    case GameEvent::ReviveGame:
        return "ReviveGame";
    case GameEvent::PlayNext:
        return "PlayNext";
    case GameEvent::GameFailed:
        return "GameFailed";
    case GameEvent::RewardEarned:
        return "RewardEarned";
    case GameEvent::ReviveRewardEarned:
        return "ReviveRewardEarned";
    case GameEvent::CoinsUpdate:
        return "CoinsUpdate";
    case GameEvent::SceneChange:
        return "SceneChange";
    case GameEvent::UpdateProp:
        return "UpdateProp";
    case GameEvent::RemoveHolder:
        return "RemoveHolder";
    case GameEvent::DebugChangeLevel:
        return "DebugChangeLevel";
    case GameEvent::DebugPassLevel:
        return "DebugPassLevel";
    case GameEvent::DebugFailedLevel:
        return "DebugFailedLevel";
    }
    // Reached by an integer cast to GameEvent that matches no enumerator, such as 99.
    return "";
}

} // namespace Mahjong
