#pragma once
// CancellationTokenSource: cancels the tokens it hands out. Copies share one state (a source is a reference, as in
// the managed runtimes the game was designed for), so a source kept in a list and cancelled there cancels every
// token taken from any copy. Cancel is idempotent and thread-safe.
#include "Engine/Tasks/CancellationToken.h"

#include <memory>

namespace Engine
{

class CancellationTokenSource
{
public:
    CancellationTokenSource() : m_State(std::make_shared<CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(m_State); }
    void Cancel() { m_State->canceled.store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return m_State->canceled.load(std::memory_order_acquire); }
    bool operator==(const CancellationTokenSource& other) const { return m_State == other.m_State; }

private:
    std::shared_ptr<CancellationState> m_State;
};

} // namespace Engine
