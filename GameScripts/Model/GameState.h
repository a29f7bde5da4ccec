#pragma once
// The game screen's play state: the board takes input only while Gaming.
namespace GameScripts::Model
{

enum class GameState : int
{
    None = 0,
    Pause = 1,
    Gaming = 2,
    Finished = 3,
};

} // namespace GameScripts::Model
