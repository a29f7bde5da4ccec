/*
 * Runs the per-frame listeners inside one guard, which is skipped while there are none.
 */
#include "LumoFramework/Scripts/Framework/App/AppLoopMgr.h"

#include "Engine/Core/Guard.h"

namespace Lumo
{

void AppLoopMgr::Update()
{
    if (!m_OnUpdate.empty())
        Engine::InvokeGuarded("", [this] { m_OnUpdate.Invoke(); });
}

} // namespace Lumo
