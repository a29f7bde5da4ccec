#pragma once
#include "Engine/Events/Delegate.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/IThreadTask.h"

#include <memory>

namespace Lumo
{

// A thread that runs posted tasks and actions.
class IThreadHandler
{
public:
    virtual ~IThreadHandler() = default;
    virtual void PostTask(const std::shared_ptr<IThreadTask>& task) = 0;
    virtual void PostAction(const Engine::Action<>& action) = 0;
    virtual void Stop() = 0;
};

} // namespace Lumo
