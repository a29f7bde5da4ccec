#pragma once
// Pending actions and tasks, run one pass at a time by whichever thread owns the loop.
//
// Decisions:
// - One re-entrant lock per loop. A pass runs its work while holding it, so posts from other threads wait until the
//   pass ends, while posts from inside an action or task (same thread) go to the pending lists for the next pass.
// - A pass never repeats finished work when something throws: the actions that ran (the failing one included) and
//   the tasks that reported themselves finished leave the loop before the exception passes on; the actions not
//   reached yet stay for the next pass.
#include "Engine/Events/Delegate.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/IThreadTask.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Lumo
{

class TaskLoop
{
public:
    void PostTask(const std::shared_ptr<IThreadTask>& task);
    void PostAction(const Engine::Action<>& action);

    // Each returns true when it ran something.
    bool OnceActionLoop();
    bool OnceTaskLoop();
    bool OnceLoop();

private:
    std::recursive_mutex m_Lock;
    bool m_HasTasks = false;
    std::vector<std::shared_ptr<IThreadTask>> m_AddTaskList;
    std::vector<std::shared_ptr<IThreadTask>> m_TaskList;
    std::vector<std::shared_ptr<IThreadTask>> m_RemoveTaskList;
    bool m_HasActions = false;
    std::vector<Engine::Action<>> m_AddActionList;
    std::vector<Engine::Action<>> m_ActionList;
};

} // namespace Lumo
