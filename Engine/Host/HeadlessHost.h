#pragma once
// Runs the frame loop without a window: Player::Step at a fixed frame time, for a number of frames or until the
// application quits (Application::Quit is delivered in the next frame, which is the last one run).
namespace Engine
{

class HeadlessHost
{
public:
    struct Options
    {
        // < 0: until the application quits.
        int frames = -1;
        // Seconds per frame; <= 0: 1 / targetFrameRate, or 1/60 when no rate is set.
        float frameTime = 0.0f;
    };

    explicit HeadlessHost(Options options) : m_Options(options) {}

    // Returns the number of frames run.
    int Run();

private:
    Options m_Options;
};

} // namespace Engine
