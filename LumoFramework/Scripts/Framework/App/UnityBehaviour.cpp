#include "LumoFramework/Scripts/Framework/App/UnityBehaviour.h"

#include "Engine/Core/Debug.h"

#include <exception>
#include <string>

namespace Lumo
{

template <typename F>
void UnityBehaviour::RunGuarded(std::string_view errorPrefix, F&& run)
{
    try
    {
        run();
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(std::string(errorPrefix) + e.what());
    }
    catch (...)
    {
        Engine::Debug::LogError(std::string(errorPrefix) + "unknown exception");
    }
}

void UnityBehaviour::FixedUpdate()
{
    if (!m_FixUpdateAction.empty())
        RunGuarded("mono fix update error:", [this] { m_FixUpdateAction.Invoke(); });
}

void UnityBehaviour::Update()
{
    if (!m_UpdateAction.empty())
        RunGuarded("mono update error:", [this] { m_UpdateAction.Invoke(); });
}

void UnityBehaviour::LateUpdate()
{
    if (!m_LateUpdateAction.empty())
        RunGuarded("mono late update error:", [this] { m_LateUpdateAction.Invoke(); });
}

void UnityBehaviour::OnApplicationPause(bool paused)
{
    if (m_AppPauseAction.empty() && m_PanelPauseAction.empty())
        return;
    RunGuarded("mono pause error:",
               [this, paused]
               {
                   m_AppPauseAction.Invoke(paused);
                   m_PanelPauseAction.Invoke(paused);
               });
}

void UnityBehaviour::OnApplicationQuit()
{
    if (!m_AppQuitAction.empty())
        RunGuarded("mono quit error:", [this] { m_AppQuitAction.Invoke(); });
}

} // namespace Lumo
