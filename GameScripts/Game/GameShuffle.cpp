/*
 * Deals candidates on a worker thread until a simulated playout clears one, then publishes the
 * result on the main thread. The coroutine works on the shared state and not on the object that
 * started it. The face-down places are written to that state just before the ids are returned, so
 * they are to be read after the task has completed.
 */
#include "GameScripts/Game/GameShuffle.h"

#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Game/GameShuffleRandom.h"
#include "GameScripts/Game/GameShuffleSimulate.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <string>

namespace MainGame::Core::Game
{

GameShuffle::GameShuffle(BoardSnapshot layers, int seed)
    : m_State(std::make_shared<State>(State{std::move(layers), seed, {}}))
{
}

Engine::Task<std::vector<int>> GameShuffle::ShuffleAsync(float maxTime)
{
    return Run(m_State, maxTime);
}

std::vector<TilePlace> GameShuffle::GetBackPosition() const
{
    return m_State->position;
}

// The state is taken by value so that the coroutine frame holds its own reference across both
// thread switches.
Engine::Task<std::vector<int>> GameShuffle::Run(std::shared_ptr<State> state, float maxTime)
{
    co_await Engine::Tasks::SwitchToThreadPool();
    const auto start = std::chrono::steady_clock::now();
    // A negative or NaN time fails the comparison and becomes zero, which still allows one
    // attempt.
    const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(maxTime > 0.0f ? maxTime : 0.0f));
    Outcome outcome = Search(state->layers, state->seed, limit);
    co_await Engine::Tasks::SwitchToMainThread();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    Lumo::Log::i("尝试次数: " + std::to_string(outcome.attempts) + ", 总耗时: " + std::to_string(elapsed) +
                 ", 结果:" + (outcome.found ? "true" : "false"));
    // This fallback deal is built on the main thread, after the failed search has been logged.
    if (!outcome.found)
        outcome = Unchecked(state->layers, state->seed);
    state->position = std::move(outcome.back);
    co_return std::move(outcome.ids);
}

GameShuffle::Outcome GameShuffle::Search(const BoardSnapshot& layers, int seed,
                                         std::chrono::steady_clock::duration limit)
{
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    GameShuffleRandom candidate(layers, seed);
    // The simulation keeps a reference to the candidate's positions, so the candidate is declared
    // first and destroyed last. Each Random call changes the faces in place, and the next Simulate
    // reads them again.
    GameShuffleSimulate simulation(candidate.GetMap());
    while (true)
    {
        ++outcome.attempts;
        candidate.Random();
        if (simulation.Simulate(kPlayouts))
        {
            outcome.found = true;
            outcome.ids = candidate.GetIds();
            outcome.back = candidate.GetBackPosition();
            return outcome;
        }
        // The clock is read only between attempts: with a limit of 2 s and attempts of 0.3 s, the
        // seventh ends at 2.1 s and is the last.
        if (std::chrono::steady_clock::now() - start > limit)
            return outcome;
    }
}

GameShuffle::Outcome GameShuffle::Unchecked(const BoardSnapshot& layers, int seed)
{
    Outcome outcome;
    GameShuffleRandom candidate(layers, seed);
    candidate.Random();
    outcome.ids = candidate.GetIds();
    outcome.back = candidate.GetBackPosition();
    return outcome;
}

} // namespace MainGame::Core::Game
