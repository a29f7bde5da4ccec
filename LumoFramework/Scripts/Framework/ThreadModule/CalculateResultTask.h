#pragma once
// A task computed on one thread whose result goes back to another: when its work is done it calls SendResult, which
// posts a ResultTask wrapping it to the source thread. The source handler must outlive the task's run; tasks are
// shared-owned, so a posted task keeps itself alive.
#include "LumoFramework/Scripts/Framework/ThreadModule/AbstractTask.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/IThreadHandler.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ResultTask.h"

#include <memory>

namespace Lumo
{

class CalculateResultTask : public AbstractTask, public std::enable_shared_from_this<CalculateResultTask>
{
public:
    explicit CalculateResultTask(IThreadHandler* sourceThread) : m_SourceThread(sourceThread) {}

protected:
    void SendResult()
    {
        if (m_SourceThread)
            m_SourceThread->PostTask(std::make_shared<ResultTask>(shared_from_this()));
    }

private:
    IThreadHandler* m_SourceThread;
};

} // namespace Lumo
