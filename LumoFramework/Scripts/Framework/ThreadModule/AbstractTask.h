#pragma once
#include "LumoFramework/Scripts/Framework/ThreadModule/IThreadTask.h"

namespace Lumo
{

// A task that finishes at its first run and hands nothing back, unless a subclass says otherwise.
class AbstractTask : public IThreadTask
{
public:
    bool Execute() override { return true; }
    void ProcessResult() override {}
};

} // namespace Lumo
