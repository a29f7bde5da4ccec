#pragma once
// Developer overlay text: frame rate, draw calls, vertices, triangles and the process's resident memory, sampled
// from the engine's own counters. Nothing in the game adds it; a developer places it and calls RefreshUI once per
// frame, then shows statsText().
//
// Decisions:
// - Draw calls come from the installed renderer's last frame; vertices and triangles are its quads times 4 and 2
//   (every quad is two triangles). Without a renderer all three read 0, which keeps the previous values.
// - The memory line reads the resident set of /proc/self/statm (Linux and Android); a garbage-collector reserve
//   has no counterpart here, so that line is left out.
// - The engine has no immediate-mode GUI, so the text is not drawn by the component itself.
#include "Engine/Core/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Lumo
{

class PerformanceTool : public Engine::MonoBehaviour
{
public:
    struct Sample
    {
        float frameSeconds = 0.0f;
        int drawCalls = 0;
        int vertices = 0;
        int triangles = 0;
        std::int64_t systemMemoryBytes = 0;
    };

    static constexpr int kFramesPerWindow = 30;

    void RefreshUI();
    // One frame with the given readings (RefreshUI passes the engine's).
    void RefreshUI(const Sample& sample);
    const std::string& statsText() const { return m_StatsText; }

    static Sample ReadEngineCounters();

private:
    std::string m_StatsText;
    int m_Count = 0;
    float m_DeltaTime = 0.0f;
    float m_LastFps = 0.0f;
    float m_LastDc = 0.0f;
    float m_LastVc = 0.0f;
    float m_LastTc = 0.0f;
};

} // namespace Lumo
