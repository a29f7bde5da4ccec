#include "LumoFramework/Scripts/Framework/App/AppLoopMgr.h"

#include "Engine/Core/Debug.h"

#include <exception>

namespace Lumo
{

void AppLoopMgr::Update()
{
    if (m_OnUpdate.empty())
        return;
    try
    {
        m_OnUpdate.Invoke();
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(e.what());
    }
    catch (...)
    {
        Engine::Debug::LogError("unknown exception");
    }
}

} // namespace Lumo
