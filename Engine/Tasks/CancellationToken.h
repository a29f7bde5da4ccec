#pragma once
// CancellationToken: the read side of a CancellationTokenSource. A default token can never be cancelled.
// Cancellation is a flag (atomic, so Cancel may come from any thread); engine waits poll it once per Tasks phase,
// so a cancelled wait ends at the next Tasks phase with OperationCanceledException, and a wait started with an
// already cancelled token throws at once.
#include "Engine/Core/Exceptions.h"

#include <atomic>
#include <memory>

namespace Engine
{

struct CancellationState
{
    std::atomic<bool> canceled{false};
};

class CancellationToken
{
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return m_State && m_State->canceled.load(std::memory_order_acquire); }
    bool CanBeCanceled() const { return m_State != nullptr; }
    void ThrowIfCancellationRequested() const
    {
        if (IsCancellationRequested())
            throw OperationCanceledException();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const CancellationState> state) : m_State(std::move(state)) {}

    std::shared_ptr<const CancellationState> m_State;
};

} // namespace Engine
