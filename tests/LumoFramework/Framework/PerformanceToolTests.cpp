/*
 * Feeds hand-made samples to a PerformanceTool component and compares the text it builds, line by
 * line. The fixture puts the tool on a new object, Window fills a whole averaging window with
 * equal samples, and Line cuts one row out of the stats text. Rows 0 to 4 hold frame rate, draw
 * calls, vertices, triangles and memory. The last test leaves the text aside and checks the
 * counters read back from a renderer.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/NullRenderer.h"
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/DebugModule/PerformanceTool.h"

#include <string>

using Lumo::PerformanceTool;

namespace
{

class PerformanceToolTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        m_Tool = Engine::GameObject::Create("probe")->AddComponent<PerformanceTool>();
    }

    PerformanceTool& tool() { return *m_Tool; }

    void Window(float fps, int drawCalls = 0, std::int64_t memory = 0)
    {
        PerformanceTool::Sample sample;
        sample.frameSeconds = 1.0f / fps;
        sample.drawCalls = drawCalls;
        sample.systemMemoryBytes = memory;
        for (int i = 0; i < PerformanceTool::kFramesPerWindow; ++i)
            tool().RefreshUI(sample);
    }

    // Skips index line breaks, then cuts up to the next one; on a last row without a break, substr
    // takes the rest. The row must exist, because a failed find plus one wraps to 0 and the search
    // starts again at the top.
    std::string Line(int index) const
    {
        const std::string& text = m_Tool->statsText();
        size_t begin = 0;
        for (int i = 0; i < index; ++i)
            begin = text.find('\n', begin) + 1;
        return text.substr(begin, text.find('\n', begin) - begin);
    }

private:
    PerformanceTool* m_Tool = nullptr;
};

TEST_F(PerformanceToolTest, LowFrameRateAndHighDrawCountsAreRed)
{
    struct Case
    {
        float fps;
        int drawCalls;
        const char* fpsLine;
        const char* drawLine;
    };
    // The limits themselves stay plain: 30 fps and 100 draw calls are not red, 15 fps and 101
    // calls are.
    for (const Case& c : {Case{15, 100, "FPS: <color=red>15.0</color>", "Draw Calls: 100.0"},
                          Case{60, 101, "FPS: 60.0", "Draw Calls: <color=red>101.0</color>"},
                          Case{30, 1, "FPS: 30.0", "Draw Calls: 1.0"}})
    {
        Window(c.fps, c.drawCalls);
        EXPECT_EQ(Line(0), c.fpsLine);
        EXPECT_EQ(Line(1), c.drawLine);
    }
}

TEST_F(PerformanceToolTest, FrameRateChangesOnlyAtTheEndOfEachThirtyFrameWindow)
{
    Window(60);
    PerformanceTool::Sample slow;
    slow.frameSeconds = 0.1f;
    // 29 slow frames leave the window one short, so 60.0 stays; the 30th completes it with 30
    // frames in 3 seconds, which is 10.0.
    for (int i = 0; i < PerformanceTool::kFramesPerWindow - 1; ++i)
        tool().RefreshUI(slow);
    EXPECT_EQ(Line(0), "FPS: 60.0");
    tool().RefreshUI(slow);
    EXPECT_EQ(Line(0), "FPS: <color=red>10.0</color>");
}

TEST_F(PerformanceToolTest, ZeroReadingsKeepThePreviousCountsAndMemoryIsWholeMegabytes)
{
    // 1572864 bytes are 1.5 times 1048576, and the fraction is dropped, so the row shows 1 MB.
    PerformanceTool::Sample sample{0.016f, 12, 400, 200, 1572864};
    tool().RefreshUI(sample);
    tool().RefreshUI(PerformanceTool::Sample{0.016f, 0, 0, 0, 1572864});
    EXPECT_EQ(Line(1), "Draw Calls: 12.0");
    EXPECT_EQ(Line(2), "Vertices: 400");
    EXPECT_EQ(Line(3), "Triangles: 200");
    EXPECT_EQ(Line(4), "System Memory: 1 MB");
}

TEST_F(PerformanceToolTest, ReadsTheRenderersLastFrame)
{
    Engine::Render::NullRenderer renderer(64, 64);
    Engine::Render::Graphics::SetRenderer(&renderer);
    renderer.BeginFrame();
    renderer.DrawQuad(Engine::Render::Quad::FromRect({0, 0, 8, 8}));
    renderer.DrawQuad(Engine::Render::Quad::FromRect({8, 8, 8, 8}));
    renderer.EndFrame();
    // The two quads share one draw call and add up to 2 x 4 vertices and 2 x 2 triangles. The
    // renderer is a local, so it is unset before it goes out of scope.
    PerformanceTool::Sample sample = PerformanceTool::ReadEngineCounters();
    Engine::Render::Graphics::SetRenderer(nullptr);
    EXPECT_EQ(sample.drawCalls, 1);
    EXPECT_EQ(sample.vertices, 8);
    EXPECT_EQ(sample.triangles, 4);
    EXPECT_GT(sample.systemMemoryBytes, 0);
}

} // namespace
