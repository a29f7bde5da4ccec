#pragma once
#include "Engine/Routines/Routine.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Run.h"

namespace Lumo
{

// Work run as a routine by the resource manager's queue; the routine calls `finishCallback` exactly once, when it
// ends.
class IEnumeratorTask
{
public:
    virtual ~IEnumeratorTask() = default;
    virtual Engine::Routine StartIEnumeratorTask(Run<> finishCallback) = 0;
};

} // namespace Lumo
