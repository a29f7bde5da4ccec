/*
 * Gathers frame time, render counts and resident memory into a sample and turns samples into a
 * rich-text statistics block. RefreshUI is meant to be called once per frame, since it counts
 * calls as frames. The frame rate changes only when a window of frames is full, while the text is
 * rebuilt on every call from the last kept readings.
 */
#include "LumoFramework/Scripts/Framework/DebugModule/PerformanceTool.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Graphics.h"

#include <fmt/format.h>
#include <fstream>
#include <unistd.h>

namespace Lumo
{

namespace
{

constexpr std::int64_t kBytesPerMegabyte = 1048576;

std::int64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::int64_t totalPages = 0;
    std::int64_t residentPages = 0;
    // Where statm cannot be opened or parsed, memory reads as 0 instead of failing.
    if (!(statm >> totalPages >> residentPages))
        return 0;
    // statm counts in pages, so the page size converts the figure to bytes.
    return residentPages * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
}

void KeepNonZero(float& last, int reading)
{
    // A zero reading leaves the previous figure on display.
    if (reading != 0)
        last = static_cast<float>(reading);
}

} // namespace

PerformanceTool::Sample PerformanceTool::ReadEngineCounters()
{
    Sample sample;
    sample.frameSeconds = Engine::Time::unscaledDeltaTime();
    if (const Engine::Render::IRenderer* renderer = Engine::Render::Graphics::renderer())
    {
        const Engine::Render::RenderStats& stats = renderer->stats();
        sample.drawCalls = stats.drawCalls;
        // Derived from quads at four vertices and two triangles each: 100 quads give 400 and 200.
        sample.vertices = stats.quads * 4;
        sample.triangles = stats.quads * 2;
    }
    sample.systemMemoryBytes = ResidentBytes();
    return sample;
}

void PerformanceTool::RefreshUI()
{
    RefreshUI(ReadEngineCounters());
}

void PerformanceTool::RefreshUI(const Sample& sample)
{
    ++m_Count;
    m_DeltaTime += sample.frameSeconds;
    if (m_Count >= kFramesPerWindow)
    {
        // Average over the window, frames divided by summed seconds; a window of 30 frames in 0.5
        // s would give 60. Without elapsed time the result is 0, which the next test discards.
        float fps = m_DeltaTime > 0.0f ? static_cast<float>(kFramesPerWindow) / m_DeltaTime : 0.0f;
        if (fps != 0.0f)
            m_LastFps = fps;
        m_Count = 0;
        m_DeltaTime = 0.0f;
    }
    KeepNonZero(m_LastDc, sample.drawCalls);
    KeepNonZero(m_LastVc, sample.vertices);
    KeepNonZero(m_LastTc, sample.triangles);

    std::string text;
    text.reserve(500);
    text += m_LastFps < 20.0f ? fmt::format("FPS: <color=red>{:.1f}</color>\n", m_LastFps)
                              : fmt::format("FPS: {:.1f}\n", m_LastFps);
    text += m_LastDc > 100.0f ? fmt::format("Draw Calls: <color=red>{:.1f}</color>\n", m_LastDc)
                              : fmt::format("Draw Calls: {:.1f}\n", m_LastDc);
    text += fmt::format("Vertices: {}\n", m_LastVc);
    text += fmt::format("Triangles: {}\n", m_LastTc);
    // Integer division drops the fraction: 1572864 bytes shows as 1 MB.
    text += fmt::format("System Memory: {} MB\n", sample.systemMemoryBytes / kBytesPerMegabyte);
    m_StatsText = std::move(text);
}

} // namespace Lumo
