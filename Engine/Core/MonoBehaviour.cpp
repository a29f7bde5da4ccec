/*
 * Runs the behaviour callbacks from per-hook lists. The Handle methods react to activation,
 * enabling and destruction by linking a behaviour into the lists or unlinking it, and the Run
 * methods walk one list each. Each behaviour stores its slot in every list, so unlinking needs no
 * search. Flags and list membership are updated before game code is called, because a callback may
 * re-enter these methods or destroy the behaviour.
 */
#include "Engine/Core/MonoBehaviour.h"

#include "Engine/Core/Guard.h"

namespace Engine
{

// Per-hook lists of behaviours. Removal leaves a null slot; a list is compacted after each walk (never during
// one), so walks are plain index loops that tolerate additions and removals from callbacks.
struct BehaviourLists
{
    // Each value indexes both the list array and a behaviour's m_ListIndex; Count is the number of
    // lists.
    enum Id
    {
        Start,
        Update,
        LateUpdate,
        FixedUpdate,
        Pause,
        Focus,
        Quit,
        Count,
    };

    struct List
    {
        std::vector<MonoBehaviour*> items;
        size_t holes = 0;
        // Depth of nested walks, not a flag: a callback may start another walk of the same list,
        // and the inner one must not compact it under the outer one.
        int walking = 0;
    };

    // Never destroyed, so behaviours freed during static destruction can still unlink themselves.
    static List& Get(int id)
    {
        static List* lists = new List[Count];
        return lists[id];
    }

    static void Add(MonoBehaviour* mb, int id)
    {
        // A behaviour sits in a list at most once; adding it again keeps its place.
        if (mb->m_ListIndex[id] >= 0)
            return;
        List& list = Get(id);
        mb->m_ListIndex[id] = static_cast<int>(list.items.size());
        list.items.push_back(mb);
    }

    static void Remove(MonoBehaviour* mb, int id)
    {
        int index = mb->m_ListIndex[id];
        if (index < 0)
            return;
        List& list = Get(id);
        // Nulling the slot instead of erasing it keeps the stored indices of the others valid.
        list.items[index] = nullptr;
        ++list.holes;
        mb->m_ListIndex[id] = -1;
    }

    static void Compact(int id)
    {
        List& list = Get(id);
        if (list.walking || list.holes == 0)
            return;
        size_t out = 0;
        // Closes the gaps in order and rewrites the stored indices: [A, null, B] becomes [A, B],
        // and B's index goes from 2 to 1.
        for (size_t i = 0; i < list.items.size(); ++i)
            if (MonoBehaviour* mb = list.items[i])
            {
                mb->m_ListIndex[id] = static_cast<int>(out);
                list.items[out++] = mb;
            }
        list.items.resize(out);
        list.holes = 0;
    }

    // Behaviours added during the walk are visited only when `includeAdded`.
    template <class F>
    static void Walk(int id, bool includeAdded, F&& visit)
    {
        List& list = Get(id);
        // visit must not let exceptions out, since the count would stay raised and the list would
        // never be compacted again.
        ++list.walking;
        size_t end = list.items.size();
        // Indexes afresh each time because an addition may reallocate the vector. Without
        // includeAdded, the end is fixed at the size the list had when the walk began.
        for (size_t i = 0; i < (includeAdded ? list.items.size() : end); ++i)
            if (MonoBehaviour* mb = list.items[i])
                visit(mb);
        --list.walking;
        Compact(id);
    }

    // Lists a behaviour is in only while it is running, from Enable to Disable.
    static constexpr struct
    {
        HookMask hook;
        Id list;
    } kFrameHooks[] = {{Hooks::Update, Update}, {Hooks::LateUpdate, LateUpdate}, {Hooks::FixedUpdate, FixedUpdate}};
    // Lists joined at first activation and left at destruction, so a disabled behaviour still gets
    // these callbacks.
    static constexpr struct
    {
        HookMask hook;
        Id list;
    } kAppHooks[] = {
        {Hooks::ApplicationPause, Pause}, {Hooks::ApplicationFocus, Focus}, {Hooks::ApplicationQuit, Quit}};
};

MonoBehaviour::~MonoBehaviour()
{
    for (int id = 0; id < BehaviourLists::Count; ++id)
        BehaviourLists::Remove(this, id);
}

void MonoBehaviour::Enable()
{
    // Set before OnEnable, so a nested call made from it sees the behaviour as running and does
    // not enable it twice.
    m_Running = true;
    for (const auto& entry : BehaviourLists::kFrameHooks)
        if (m_Hooks & entry.hook)
            BehaviourLists::Add(this, entry.list);
    // Disabling before Start has run removes the behaviour from this list, and the next Enable
    // puts it back.
    if (!m_Started)
        BehaviourLists::Add(this, BehaviourLists::Start);
    InvokeGuarded([this] { OnEnable(); });
}

void MonoBehaviour::Disable()
{
    m_Running = false;
    for (const auto& entry : BehaviourLists::kFrameHooks)
        BehaviourLists::Remove(this, entry.list);
    BehaviourLists::Remove(this, BehaviourLists::Start);
    // Comes last, since the callback may enable the behaviour again and that must not be undone by
    // the unlinking above.
    InvokeGuarded([this] { OnDisable(); });
}

void MonoBehaviour::HandleActivated()
{
    if (!m_Awoken)
    {
        // Set before Awake, so a nested activation cannot call it a second time.
        m_Awoken = true;
        for (const auto& entry : BehaviourLists::kAppHooks)
            if (m_Hooks & entry.hook)
                BehaviourLists::Add(this, entry.list);
        // Awake may destroy this behaviour; the token is held locally so that its flag can still
        // be read afterwards without touching a member.
        auto token = lifeToken();
        InvokeGuarded([this] { Awake(); });
        if (!token->alive)
            return;
    }
    // Tested after Awake, which may have disabled the behaviour, deactivated its object or already
    // caused it to be enabled.
    if (enabled() && !m_Running && gameObject()->activeInHierarchy() && !gameObject()->isDestroying())
        Enable();
}

void MonoBehaviour::HandleDeactivated()
{
    if (m_Running)
        Disable();
}

void MonoBehaviour::HandleEnabledChanged()
{
    // A change made before the first activation needs no work here, because HandleActivated reads
    // enabled() itself.
    if (!m_Awoken || !gameObject()->activeInHierarchy() || gameObject()->isDestroying())
        return;
    if (enabled() && !m_Running)
        Enable();
    else if (!enabled() && m_Running)
        Disable();
}

void MonoBehaviour::HandleDestroying()
{
    if (m_Running)
    {
        // OnDisable may free this behaviour, so the token is checked before any member is used
        // again.
        auto token = lifeToken();
        Disable();
        if (!token->alive)
            return;
    }
    for (const auto& entry : BehaviourLists::kAppHooks)
        BehaviourLists::Remove(this, entry.list);
    if (m_Awoken)
        InvokeGuarded([this] { OnDestroy(); });
}

void MonoBehaviour::RunStarts()
{
    // Includes additions, so a behaviour enabled by another's Start gets its own Start in the same
    // walk.
    BehaviourLists::Walk(BehaviourLists::Start, true,
                         [](MonoBehaviour* mb)
                         {
                             // Unlinked and marked as started before the call, so Start runs once
                             // even if it throws or turns the behaviour off and on.
                             BehaviourLists::Remove(mb, BehaviourLists::Start);
                             mb->m_Started = true;
                             InvokeGuarded([mb] { mb->Start(); });
                         });
}

void MonoBehaviour::RunUpdates()
{
    BehaviourLists::Walk(BehaviourLists::Update, false,
                         [](MonoBehaviour* mb)
                         {
                             // A behaviour enabled after RunStarts is already in this list, but is
                             // skipped until its Start has run.
                             if (mb->m_Started)
                                 InvokeGuarded([mb] { mb->Update(); });
                         });
}

void MonoBehaviour::RunLateUpdates()
{
    BehaviourLists::Walk(BehaviourLists::LateUpdate, false,
                         [](MonoBehaviour* mb)
                         {
                             if (mb->m_Started)
                                 InvokeGuarded([mb] { mb->LateUpdate(); });
                         });
}

void MonoBehaviour::RunFixedUpdates()
{
    BehaviourLists::Walk(BehaviourLists::FixedUpdate, false,
                         [](MonoBehaviour* mb)
                         {
                             if (mb->m_Started)
                                 InvokeGuarded([mb] { mb->FixedUpdate(); });
                         });
}

void MonoBehaviour::RunApplicationPause(bool paused)
{
    // No m_Started test here, so this callback can arrive before Start.
    BehaviourLists::Walk(BehaviourLists::Pause, false,
                         [paused](MonoBehaviour* mb)
                         { InvokeGuarded([mb, paused] { mb->OnApplicationPause(paused); }); });
}

void MonoBehaviour::RunApplicationFocus(bool focused)
{
    BehaviourLists::Walk(BehaviourLists::Focus, false,
                         [focused](MonoBehaviour* mb)
                         { InvokeGuarded([mb, focused] { mb->OnApplicationFocus(focused); }); });
}

void MonoBehaviour::RunApplicationQuit()
{
    BehaviourLists::Walk(BehaviourLists::Quit, false,
                         [](MonoBehaviour* mb) { InvokeGuarded([mb] { mb->OnApplicationQuit(); }); });
}

int MonoBehaviour::updateListCount()
{
    const auto& list = BehaviourLists::Get(BehaviourLists::Update);
    // Null slots are left out, so the count is right even during a walk: 5 slots with 2 holes give
    // 3.
    return static_cast<int>(list.items.size() - list.holes);
}

} // namespace Engine
