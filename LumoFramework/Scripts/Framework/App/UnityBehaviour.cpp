/*
 * Forwards each engine callback to its listener list through a guarded call, and skips the guard
 * when there is nobody to call. The lists are independent, and only the pause callback serves two
 * of them, in a fixed order.
 */
#include "LumoFramework/Scripts/Framework/App/UnityBehaviour.h"

#include "Engine/Core/Guard.h"

namespace Lumo
{

void UnityBehaviour::FixedUpdate()
{
    if (!m_FixUpdateAction.empty())
        Engine::InvokeGuarded("mono fix update error:", [this] { m_FixUpdateAction.Invoke(); });
}

void UnityBehaviour::Update()
{
    if (!m_UpdateAction.empty())
        Engine::InvokeGuarded("mono update error:", [this] { m_UpdateAction.Invoke(); });
}

void UnityBehaviour::LateUpdate()
{
    if (!m_LateUpdateAction.empty())
        Engine::InvokeGuarded("mono late update error:", [this] { m_LateUpdateAction.Invoke(); });
}

void UnityBehaviour::OnApplicationPause(bool paused)
{
    // Returns only when both lists are empty; with listeners in just one, both are still invoked,
    // application listeners before panel listeners, with the same paused value.
    if (m_AppPauseAction.empty() && m_PanelPauseAction.empty())
        return;
    Engine::InvokeGuarded("mono pause error:",
                          [this, paused]
                          {
                              m_AppPauseAction.Invoke(paused);
                              m_PanelPauseAction.Invoke(paused);
                          });
}

void UnityBehaviour::OnApplicationQuit()
{
    if (!m_AppQuitAction.empty())
        Engine::InvokeGuarded("mono quit error:", [this] { m_AppQuitAction.Invoke(); });
}

} // namespace Lumo
