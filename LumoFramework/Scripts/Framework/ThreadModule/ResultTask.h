#pragma once
#include "LumoFramework/Scripts/Framework/ThreadModule/AbstractTask.h"

#include <memory>

namespace Lumo
{

// Carries a finished task to the thread that wants its result and runs its ProcessResult there.
class ResultTask : public AbstractTask
{
public:
    explicit ResultTask(std::shared_ptr<IThreadTask> task) : m_Task(std::move(task)) {}

    bool Execute() override
    {
        m_Task->ProcessResult();
        return true;
    }

private:
    std::shared_ptr<IThreadTask> m_Task;
};

} // namespace Lumo
