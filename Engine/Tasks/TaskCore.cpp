/*
 * Publishes a task's outcome and hands its awaiters back to the scheduler. One atomic pointer
 * holds either the list of waiting nodes or the core's own address as the done mark, so
 * registering and completing cannot miss each other.
 */
#include "Engine/Tasks/TaskCore.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Guard.h"
#include "Engine/Tasks/TaskScheduler.h"

namespace Engine::detail
{

TaskCoreBase::~TaskCoreBase()
{
    // Rethrowing inside the guard gives it a live exception to report; canceled tasks have another
    // status and skip this.
    if (m_Status == TaskStatus::Faulted && !m_Observed.load(std::memory_order_relaxed))
        InvokeGuarded([this] { std::rethrow_exception(m_Error); });
}

bool TaskCoreBase::AddContinuation(TaskContinuation* node)
{
    void* head = m_Head.load(std::memory_order_acquire);
    do
    {
        // Tested again on every retry, because a failed exchange reloads head and the task may
        // have completed in between.
        if (head == Done())
            return false;
        node->next = static_cast<TaskContinuation*>(head);
    } while (!m_Head.compare_exchange_weak(head, node, std::memory_order_acq_rel, std::memory_order_acquire));
    return true;
}

void TaskCoreBase::Complete(TaskStatus status, std::exception_ptr error)
{
    m_Status = status;
    m_Error = std::move(error);
    auto* node = static_cast<TaskContinuation*>(m_Head.exchange(Done(), std::memory_order_acq_rel));
    // Awaiters were pushed in front; resume them in the order they started waiting.
    TaskContinuation* ordered = nullptr;
    // Reverses the list in place: nodes found as C, B, A leave as A, B, C.
    while (node)
    {
        TaskContinuation* next = node->next;
        node->next = ordered;
        ordered = node;
        node = next;
    }
    while (ordered)
    {
        TaskContinuation* next = ordered->next; // the node dies with its frame once resumed
        TaskScheduler::Resume(ordered->handle, ordered->promise);
        ordered = next;
    }
}

TaskStatus ClassifyError(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const OperationCanceledException&)
    {
        return TaskStatus::Canceled;
    }
    catch (...)
    {
        return TaskStatus::Faulted;
    }
}

std::exception_ptr OwnerDestroyedError()
{
    return std::make_exception_ptr(OperationCanceledException("The task's owner was destroyed."));
}

} // namespace Engine::detail
