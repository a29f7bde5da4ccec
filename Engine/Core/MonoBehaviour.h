#pragma once
// The scripting base.
// Lifecycle: Awake once, at the first activation of the object in hierarchy (never under an inactive parent, even
// for a disabled behaviour); OnEnable / OnDisable on every change of "enabled and active in hierarchy"; Start once,
// in phase 4 of the first frame in which the behaviour is enabled; OnDestroy when destroyed, only if it was awoken.
// Per-frame lists: only behaviours that override Update / LateUpdate / FixedUpdate (or the application hooks) are
// put on that hook's list. The override is detected at compile time in GameObject::AddComponent<T> (HooksOf<T>):
// `&T::Update` naming MonoBehaviour's own member means "not overridden"; an inaccessible `&T::Update` means a
// derived class re-declared it, so it counts as overridden. Lists are vectors of pointers; removal leaves a hole
// that is compacted after the list has been walked. Update runs only for started behaviours.
// Routines, tasks and tweens bound to a behaviour hold a Ref to it and check, before every resume, that it is alive
// and that its object is still in the same activation (GameObject::activationId(), bumped on every deactivation),
// which stops them on deactivation even when the object is reactivated in the same frame.
#include "Engine/Core/Behaviour.h"

#include <cstdint>
#include <type_traits>

namespace Engine
{

using HookMask = uint32_t;

class Routine;
class Coroutine;

struct Hooks
{
    static constexpr HookMask Update = 1u << 0;
    static constexpr HookMask LateUpdate = 1u << 1;
    static constexpr HookMask FixedUpdate = 1u << 2;
    static constexpr HookMask ApplicationPause = 1u << 3;
    static constexpr HookMask ApplicationFocus = 1u << 4;
    static constexpr HookMask ApplicationQuit = 1u << 5;
    static constexpr HookMask All = (1u << 6) - 1;
};

class MonoBehaviour : public Behaviour
{
public:
    ~MonoBehaviour() override;

    // Lifecycle hooks; override them (any access) in game code.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    bool awoken() const { return m_Awoken; }
    bool started() const { return m_Started; }
    HookMask hooks() const { return m_Hooks; }

    // Routines (Engine/Routines/Routine.h); defined in Engine/Routines/RoutineScheduler.cpp.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    // Frame-loop drivers, called by Player.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunFixedUpdates();
    static void RunApplicationPause(bool paused);
    static void RunApplicationFocus(bool focused);
    static void RunApplicationQuit();
    // Behaviours on the Update list (enabled, active, overriding Update), for tests and benchmarks.
    static int updateListCount();

protected:
    MonoBehaviour() = default;

private:
    friend class GameObject;
    void HandleActivated() override;
    void HandleDeactivated() override;
    void HandleDestroying() override;
    void HandleEnabledChanged() override;
    void Enable();
    void Disable();

    HookMask m_Hooks = 0;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Running = false; // between OnEnable and OnDisable
    // Slot in each list of BehaviourLists (pending Start, the three frame hooks, the three application hooks).
    int m_ListIndex[7] = {-1, -1, -1, -1, -1, -1, -1};

    friend struct BehaviourLists;
};

// Which hooks T overrides; 0 for components that are not behaviours.
template <class T>
constexpr HookMask HooksOf()
{
    if constexpr (!std::is_base_of_v<MonoBehaviour, T>)
        return 0;
    else
    {
        HookMask mask = 0;
#define ENGINE_HOOK_OVERRIDDEN(hook)                                                                                   \
    []                                                                                                                 \
    {                                                                                                                  \
        if constexpr (requires { &T::hook; })                                                                          \
            return !std::is_same_v<decltype(&T::hook), decltype(&MonoBehaviour::hook)>;                                \
        else                                                                                                           \
            return true;                                                                                               \
    }()
        if constexpr (ENGINE_HOOK_OVERRIDDEN(Update))
            mask |= Hooks::Update;
        if constexpr (ENGINE_HOOK_OVERRIDDEN(LateUpdate))
            mask |= Hooks::LateUpdate;
        if constexpr (ENGINE_HOOK_OVERRIDDEN(FixedUpdate))
            mask |= Hooks::FixedUpdate;
        if constexpr (ENGINE_HOOK_OVERRIDDEN(OnApplicationPause))
            mask |= Hooks::ApplicationPause;
        if constexpr (ENGINE_HOOK_OVERRIDDEN(OnApplicationFocus))
            mask |= Hooks::ApplicationFocus;
        if constexpr (ENGINE_HOOK_OVERRIDDEN(OnApplicationQuit))
            mask |= Hooks::ApplicationQuit;
#undef ENGINE_HOOK_OVERRIDDEN
        return mask;
    }
}

} // namespace Engine

#include "Engine/Core/GameObject.h"
