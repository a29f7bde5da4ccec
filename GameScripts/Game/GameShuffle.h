#pragma once
// The shuffle search: on a worker of the engine's pool, candidate deals are built and played out by the
// solvability simulation until one is cleared or the time is up; back on the main thread the result is logged and,
// when no candidate passed, one more unchecked candidate is dealt. Every unmatched tile keeps its place; the result
// is one match id per unmatched tile in the board's order, plus the places to show face down.
//
// Decisions:
// - The search reads its own copy of the board (BoardSnapshot), so the board's tiles are never touched off the main
//   thread. The copy and the result live in state shared by the search and this object, so neither may outlive the
//   other's use of it (a board closed mid-search leaves the worker nothing freed to touch).
// - Time is measured on the steady clock, so a wall clock set back cannot stretch the search.
// - The search draws from the shared RandomHelper on the worker; it is atomic.
#include "Engine/Tasks/Task.h"
#include "GameScripts/Game/BoardSnapshot.h"

#include <chrono>
#include <memory>
#include <vector>

namespace MainGame::Core::Game
{

class GameShuffle
{
public:
    static constexpr int kPlayouts = 20;

    // What one search found, on the thread that ran it.
    struct Outcome
    {
        bool found = false;
        int attempts = 0;
        std::vector<int> ids;
        std::vector<TilePlace> back;
    };

    GameShuffle(BoardSnapshot layers, int seed);

    // Resumes its awaiter on the main thread with one match id per unmatched tile.
    Engine::Task<std::vector<int>> ShuffleAsync(float maxTime);
    // The places of the tiles to show face down; empty before the search has ended.
    std::vector<TilePlace> GetBackPosition() const;

    // The attempts on the calling thread: candidates until one passes the simulation, stopping after the first
    // failed attempt that ends past `limit`. No result when none passed.
    static Outcome Search(const BoardSnapshot& layers, int seed, std::chrono::steady_clock::duration limit);
    // One candidate without simulation.
    static Outcome Unchecked(const BoardSnapshot& layers, int seed);

private:
    struct State
    {
        BoardSnapshot layers;
        int seed = 0;
        std::vector<TilePlace> position;
    };

    static Engine::Task<std::vector<int>> Run(std::shared_ptr<State> state, float maxTime);

    std::shared_ptr<State> m_State;
};

} // namespace MainGame::Core::Game
