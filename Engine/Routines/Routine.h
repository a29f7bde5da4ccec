#pragma once
// Routine: the engine's frame-stepped coroutine, started with MonoBehaviour::StartCoroutine.
//   co_yield nullptr;                       resume in the next frame's Routines phase
//   co_yield WaitForSeconds{t};             game time (Time::time), so it never ends while timeScale is 0
//   co_yield WaitForSecondsRealtime{t};     Time::realtimeSinceStartup, independent of timeScale
//   co_yield WaitUntil{pred} / WaitWhile{pred};   tested at once, then once per Routines phase
//   co_yield WaitForEndOfFrame{};           resume in this frame's EndOfFrame phase, before deferred destruction
//   co_yield Child();                       run the nested routine now; the parent resumes in the frame it ends
// A Routine object owns its frame until StartCoroutine takes it; a Routine never started is simply destroyed.
// Routines have no co_await (a routine waits by yielding); await tasks from a Task coroutine instead.
// The frame is created suspended, and the scheduler (RoutineScheduler) runs it synchronously until its first yield.
// g++ 12 destroys non-trivial temporaries of a co_yield operand twice. A predicate whose captures own something
// (a shared_ptr, a string) must therefore be yielded as a named wait:
//   WaitUntil until{[op] { return op->isDone(); }};
//   co_yield std::move(until);
// Captures of plain references and pointers are trivially destructible and may stay inline.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine
{

struct WaitForSeconds
{
    float seconds = 0.0f;
};

struct WaitForSecondsRealtime
{
    float seconds = 0.0f;
};

struct WaitUntil
{
    std::function<bool()> predicate;
};

struct WaitWhile
{
    std::function<bool()> predicate;
};

struct WaitForEndOfFrame
{
};

class Routine;

// What a suspended routine waits for; read by the scheduler right after the routine yields.
struct RoutineYield
{
    enum class Kind
    {
        NextFrame,
        Seconds,
        Realtime,
        Until,
        While,
        EndOfFrame,
        Nested,
    };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> predicate;
};

class Routine
{
public:
    struct promise_type
    {
        RoutineYield yielded;
        // The child of a Nested yield, owned here until the scheduler takes it.
        std::coroutine_handle<promise_type> nested;
        std::exception_ptr error;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type()
        {
            if (nested)
                nested.destroy();
        }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) { return Yield(RoutineYield::Kind::NextFrame); }
        std::suspend_always yield_value(WaitForSeconds wait)
        {
            return Yield(RoutineYield::Kind::Seconds, wait.seconds);
        }
        std::suspend_always yield_value(WaitForSecondsRealtime wait)
        {
            return Yield(RoutineYield::Kind::Realtime, wait.seconds);
        }
        std::suspend_always yield_value(WaitUntil wait)
        {
            return Yield(RoutineYield::Kind::Until, 0.0f, std::move(wait.predicate));
        }
        std::suspend_always yield_value(WaitWhile wait)
        {
            return Yield(RoutineYield::Kind::While, 0.0f, std::move(wait.predicate));
        }
        std::suspend_always yield_value(WaitForEndOfFrame) { return Yield(RoutineYield::Kind::EndOfFrame); }
        std::suspend_always yield_value(Routine&& child)
        {
            nested = std::exchange(child.m_Handle, nullptr);
            return Yield(RoutineYield::Kind::Nested);
        }

        template <class U>
        void await_transform(U&&) = delete;

    private:
        std::suspend_always Yield(RoutineYield::Kind kind, float seconds = 0.0f,
                                  std::function<bool()> predicate = nullptr)
        {
            yielded.kind = kind;
            yielded.seconds = seconds;
            yielded.predicate = std::move(predicate);
            return {};
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_Handle = std::exchange(other.m_Handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(m_Handle); }
    // Hands the frame over (to the scheduler).
    Handle Release() { return std::exchange(m_Handle, nullptr); }

private:
    explicit Routine(Handle handle) : m_Handle(handle) {}
    void Reset()
    {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = nullptr;
    }

    Handle m_Handle;
};

} // namespace Engine
