#pragma once
// Coroutine: the handle StartCoroutine returns, for StopCoroutine. It names a started routine by id, so it stays
// valid (and harmless) after the routine ended; an empty handle names nothing.
#include <cstdint>

namespace Engine
{

class Coroutine
{
public:
    Coroutine() = default;

    explicit operator bool() const { return m_Id != 0; }
    bool operator==(const Coroutine&) const = default;
    std::uint64_t id() const { return m_Id; }

private:
    friend class RoutineScheduler;
    explicit Coroutine(std::uint64_t id) : m_Id(id) {}

    std::uint64_t m_Id = 0;
};

} // namespace Engine
