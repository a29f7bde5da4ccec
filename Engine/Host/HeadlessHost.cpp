/*
 * Steps the player with one frame time chosen before the loop and never sleeps; a targetFrameRate
 * of 50 gives 0.02 s, and later rate changes have no effect.
 */
#include "Engine/Host/HeadlessHost.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Player.h"

namespace Engine
{

int HeadlessHost::Run()
{
    float frameTime = m_Options.frameTime;
    if (frameTime <= 0.0f)
        frameTime = 1.0f / static_cast<float>(Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60);
    int frames = 0;
    while ((m_Options.frames < 0 || frames < m_Options.frames) && !Application::isQuitting())
    {
        Player::Step(frameTime);
        ++frames;
    }
    return frames;
}

} // namespace Engine
