#pragma once
// The frame and lifecycle hub: one component singleton on "[App]/Unity" that hands the engine's fixed-step,
// per-frame, late-frame, pause/resume and quit callbacks to lists of plain listeners.
//
// Decisions:
// - Each list is an Engine::Event: adding appends (twice means called twice), removing takes out the last equal
//   listener, and a call walks a snapshot, so changes made during a call take effect at the next call.
// - Each engine callback runs its whole list inside one guard: the first exception ends that callback (for pause,
//   a failing application-pause listener also skips every panel-pause listener) and is written straight to the
//   engine's error log as the callback's prefix followed by the message, past the log mask (the engine's guard,
//   Engine/Core/Guard.h).
// - Its quit callback replaces the component-singleton one, so it does not mark the application as quitting.
// - Main thread only; the lists take no lock.
#include "Engine/Events/Event.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

namespace Lumo
{

class UnityBehaviour : public TMonoSingleton<UnityBehaviour>
{
public:
    static constexpr TMonoSingletonName singletonName{"[App]/Unity"};

    void AddFixUpdateListener(const Engine::Action<>& listener) { m_FixUpdateAction += listener; }
    void RemoveFixUpdateListener(const Engine::Action<>& listener) { m_FixUpdateAction -= listener; }
    void AddUpdateListener(const Engine::Action<>& listener) { m_UpdateAction += listener; }
    void RemoveUpdateListener(const Engine::Action<>& listener) { m_UpdateAction -= listener; }
    void AddLateUpdateListener(const Engine::Action<>& listener) { m_LateUpdateAction += listener; }
    void RemoveLateUpdateListener(const Engine::Action<>& listener) { m_LateUpdateAction -= listener; }
    void AddAppPauseListener(const Engine::Action<bool>& listener) { m_AppPauseAction += listener; }
    void RemoveAppPauseListener(const Engine::Action<bool>& listener) { m_AppPauseAction -= listener; }
    void AddPanelPauseListener(const Engine::Action<bool>& listener) { m_PanelPauseAction += listener; }
    void RemoveAllPanelPauseListener() { m_PanelPauseAction.Clear(); }
    void AddAppQuitListener(const Engine::Action<>& listener) { m_AppQuitAction += listener; }
    void RemoveAppQuitListener(const Engine::Action<>& listener) { m_AppQuitAction -= listener; }

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Engine::Event<> m_FixUpdateAction;
    Engine::Event<> m_UpdateAction;
    Engine::Event<> m_LateUpdateAction;
    Engine::Event<bool> m_AppPauseAction;
    Engine::Event<bool> m_PanelPauseAction;
    Engine::Event<> m_AppQuitAction;
};

} // namespace Lumo
