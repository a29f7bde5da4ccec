/*
 * Drives one frame as a fixed sequence of engine calls and installed phase handlers, all working
 * on one shared State. Host events and handler removals can arrive at awkward moments, so both are
 * held back: events wait in a queue until the next Step, and a removed handler is only emptied
 * until no frame is running. The stepping flag marks that time and also turns away a nested Step.
 */
#include "Engine/Core/Player.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/Time.h"

#include <vector>

namespace Engine
{

namespace
{

enum class HostEventKind
{
    Pause,
    Focus,
    Quit,
};

struct HostEvent
{
    HostEventKind kind;
    bool value;
};

struct Handler
{
    int id;
    FramePhase phase;
    // Empty once the handler has been removed; the entry itself stays until CompactHandlers erases
    // it.
    std::function<void()> run;
};

struct State
{
    bool stepping = false;
    int nextHandlerId = 1;
    std::vector<Handler> handlers;
    bool handlersRemoved = false;
    std::vector<HostEvent> events;
};

State& S()
{
    static State state;
    return state;
}

void RunPhase(FramePhase phase)
{
    auto& handlers = S().handlers;
    // The count is fixed here, so a handler added while this phase runs waits for the phase's next
    // run. Indexes are used because such an addition may reallocate the vector.
    size_t end = handlers.size();
    for (size_t i = 0; i < end; ++i)
        if (handlers[i].phase == phase && handlers[i].run)
        {
            auto run = handlers[i].run; // the handler may remove itself
            InvokeGuarded(run);
        }
}

void DeliverHostEvents()
{
    std::vector<HostEvent> events;
    // Events posted by the callbacks below go into the emptied queue and wait for the next frame,
    // so this loop ends.
    events.swap(S().events);
    for (const HostEvent& e : events)
        switch (e.kind)
        {
        case HostEventKind::Pause:
            MonoBehaviour::RunApplicationPause(e.value);
            if (e.value && PlayerPrefs::isDirty())
                PlayerPrefs::Save();
            break;
        case HostEventKind::Focus:
            MonoBehaviour::RunApplicationFocus(e.value);
            break;
        case HostEventKind::Quit:
            if (Application::isQuitting())
                break;
            // Set before the callbacks, so a second quit in the same batch stops at the check
            // above. Saving comes last so that values set by the callbacks reach the file.
            Application::SetQuitting();
            MonoBehaviour::RunApplicationQuit();
            if (PlayerPrefs::isDirty())
                PlayerPrefs::Save();
            break;
        }
}

void CompactHandlers()
{
    State& s = S();
    // Erasing shifts the later entries, which would make a running RunPhase skip some, so inside a
    // frame this is left to the end of Step.
    if (!s.handlersRemoved || s.stepping)
        return;
    std::erase_if(s.handlers, [](const Handler& h) { return !h.run; });
    s.handlersRemoved = false;
}

} // namespace

void Player::Step(float dt)
{
    State& s = S();
    if (s.stepping)
    {
        Debug::LogError("Player::Step called from inside a frame; ignored.");
        return;
    }
    s.stepping = true;
    Time::BeginFrame(dt);
    DeliverHostEvents();
    Input::BeginFrame();
    Time::RunFixedSteps([] { MonoBehaviour::RunFixedUpdates(); });
    MonoBehaviour::RunStarts();
    RunPhase(FramePhase::EarlyUpdate);
    MonoBehaviour::RunUpdates();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tasks);
    RunPhase(FramePhase::Tweens);
    MonoBehaviour::RunLateUpdates();
    RunPhase(FramePhase::UI);
    RunPhase(FramePhase::EndOfFrame);
    Object::FlushDestroyQueue();
    SceneManager::ProcessPendingLoad();
    s.stepping = false;
    CompactHandlers();
}

bool Player::isStepping()
{
    return S().stepping;
}

int Player::AddPhaseHandler(FramePhase phase, std::function<void()> handler)
{
    State& s = S();
    s.handlers.push_back({s.nextHandlerId, phase, std::move(handler)});
    return s.nextHandlerId++;
}

void Player::RemovePhaseHandler(int id)
{
    State& s = S();
    for (Handler& h : s.handlers)
        if (h.id == id)
        {
            // Takes effect at once, even for a handler that is still to come in the current phase.
            // An unknown id changes nothing.
            h.run = nullptr;
            s.handlersRemoved = true;
        }
    CompactHandlers();
}

void Player::PostPause(bool paused)
{
    S().events.push_back({HostEventKind::Pause, paused});
}

void Player::PostFocus(bool focused)
{
    S().events.push_back({HostEventKind::Focus, focused});
}

void Player::PostQuit()
{
    S().events.push_back({HostEventKind::Quit, true});
}

void Player::ClearHostEvents()
{
    S().events.clear();
}

} // namespace Engine
