/*
 * Collects posted work in pending lists and runs it in passes under one lock. A pass first moves
 * the pending entries behind those left from earlier passes, then works through the result in
 * posting order. Actions run once and are dropped, while tasks stay until Execute returns true.
 */
#include "LumoFramework/Scripts/Framework/ThreadModule/TaskLoop.h"

#include <algorithm>

namespace Lumo
{

namespace
{

template <typename T>
void MoveAppend(std::vector<T>& from, std::vector<T>& to)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

} // namespace

void TaskLoop::PostTask(const std::shared_ptr<IThreadTask>& task)
{
    std::lock_guard lock(m_Lock);
    // Is not cleared again, so it only spares loops that never had a task; later the empty test
    // decides.
    m_HasTasks = true;
    m_AddTaskList.push_back(task);
}

void TaskLoop::PostAction(const Engine::Action<>& action)
{
    std::lock_guard lock(m_Lock);
    m_HasActions = true;
    m_AddActionList.push_back(action);
}

bool TaskLoop::OnceActionLoop()
{
    std::lock_guard lock(m_Lock);
    if (!m_HasActions)
        return false;
    MoveAppend(m_AddActionList, m_ActionList);
    if (m_ActionList.empty())
        return false;
    // Actions that ran leave the list even when one of them throws.
    struct RanScope
    {
        std::vector<Engine::Action<>>& list;
        size_t ran = 0;
        ~RanScope() { list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(ran)); }
    } scope{m_ActionList};
    while (scope.ran < m_ActionList.size())
    {
        // Counted before the call: if the second of three actions throws, ran is 2 and only the
        // third stays.
        Engine::Action<> action = m_ActionList[scope.ran++];
        action();
    }
    return true;
}

bool TaskLoop::OnceTaskLoop()
{
    std::lock_guard lock(m_Lock);
    if (!m_HasTasks)
        return false;
    MoveAppend(m_AddTaskList, m_TaskList);
    if (m_TaskList.empty())
        return false;
    m_RemoveTaskList.clear();
    // Finished tasks leave the loop even when a later one throws.
    struct RemoveScope
    {
        TaskLoop& loop;
        ~RemoveScope()
        {
            std::erase_if(loop.m_TaskList,
                          [this](const std::shared_ptr<IThreadTask>& task) {
                              // Compares pointers, so a task posted twice leaves entirely once
                              // either of its runs returns true.
                              return std::find(loop.m_RemoveTaskList.begin(), loop.m_RemoveTaskList.end(), task) !=
                                     loop.m_RemoveTaskList.end();
                          });
            loop.m_RemoveTaskList.clear();
        }
    } scope{*this};
    // The list may grow only through the pending list, so a copy of the pointers keeps the walk stable.
    std::vector<std::shared_ptr<IThreadTask>> tasks = m_TaskList;
    for (const std::shared_ptr<IThreadTask>& task : tasks)
        if (task->Execute())
            m_RemoveTaskList.push_back(task);
    // True even if every task is unfinished, which keeps a worker looping instead of sleeping.
    return true;
}

bool TaskLoop::OnceLoop()
{
    // Both calls are made before the test, because a short-circuiting || would skip the tasks
    // whenever an action ran.
    bool actions = OnceActionLoop();
    bool tasks = OnceTaskLoop();
    return actions || tasks;
}

} // namespace Lumo
