#pragma once
// How a level ended, as the board reports it to its screen.
namespace GameScripts::Model
{

enum class GameResult : int
{
    None = 0,
    PassedLevel = 1,
    Revive = 2,
};

} // namespace GameScripts::Model
