/*
 * Keeps one min-heap of items per clock, ordered by due time, and fires the due ones on each
 * Update. Post takes a pooled item, which gets its id and map entry on the way, scores it with
 * clock plus delay and inserts it. Process pops it when due, calls it, then inserts it again or
 * recycles it. Cancelling leaves the heaps alone and only clears a flag that Process tests. The
 * heaps have no lock, so posting belongs on the thread that runs Update.
 */
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"

#include <algorithm>

namespace Lumo
{

namespace
{
constexpr int kHeapSlots = 128;
constexpr float kDayCheckSeconds = 60.0f;
} // namespace

// ---- TimeItem ----

std::shared_ptr<Timer::TimeItem> Timer::TimeItem::Allocate(const Run<int>& callback, float delayTime, int repeatCount)
{
    std::shared_ptr<TimeItem> item = ObjectPool<TimeItem>::S()->Allocate();
    item->Set(callback, delayTime, repeatCount);
    return item;
}

std::shared_ptr<Timer::TimeItem> Timer::TimeItem::GetTimeItemByID(int id)
{
    std::lock_guard lock(s_MapLock);
    auto found = s_TimeItemMap.find(id);
    return found == s_TimeItemMap.end() ? nullptr : found->second;
}

void Timer::TimeItem::Set(const Run<int>& callback, float delayTime, int repeatCount)
{
    RegisterWorldReset();
    m_Callback = callback;
    m_CallbackTick = 0;
    m_RepeatCount = repeatCount;
    m_DelayTime = delayTime;
    m_ID = ++s_NextID;
    std::lock_guard lock(s_MapLock);
    s_TimeItemMap[m_ID] = shared_from_this();
}

void Timer::TimeItem::OnTimeTick()
{
    if (m_Callback)
    {
        ++m_CallbackTick;
        // A copy keeps the callable alive should the callback cancel or reschedule its own item.
        Run<int> callback = m_Callback;
        Engine::InvokeGuarded("", [&] { callback(m_CallbackTick); });
    }
    // A repeat of 3 fires three times, 0 and 1 both fire once, and a negative count is left as it
    // is, so -1 repeats until cancelled.
    if (m_RepeatCount > 0)
        --m_RepeatCount;
}

bool Timer::TimeItem::CancelByID(int id)
{
    std::lock_guard lock(s_MapLock);
    auto found = s_TimeItemMap.find(id);
    if (found == s_TimeItemMap.end())
        return false;
    found->second->Cancel();
    return true;
}

void Timer::TimeItem::Recycle2Cache()
{
    ObjectPool<TimeItem>::S()->Recycle(shared_from_this());
}

void Timer::TimeItem::OnCacheReset()
{
    {
        std::lock_guard lock(s_MapLock);
        auto found = s_TimeItemMap.find(m_ID);
        // Ids restart after a world reset, so an older item may carry the id of a newer one; the
        // pointer test keeps the newer entry.
        if (found != s_TimeItemMap.end() && found->second.get() == this)
            s_TimeItemMap.erase(found);
    }
    m_Callback = nullptr;
    m_CallbackTick = 0;
    m_HeapIndex = 0;
    // Must follow the erase: earlier, a cancel by the old id could still disable the item for its
    // next use.
    m_IsEnable.store(true, std::memory_order_release);
    m_ID = -1;
}

void Timer::TimeItem::RegisterWorldReset()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    Engine::World::RegisterReset("Lumo.Timer.TimeItem",
                                 []
                                 {
                                     // Declared outside the lock's scope so the items, and the
                                     // callbacks they hold, are destroyed after the non-recursive
                                     // lock is released.
                                     std::unordered_map<int, std::shared_ptr<TimeItem>> dropped;
                                     {
                                         std::lock_guard lock(s_MapLock);
                                         dropped.swap(s_TimeItemMap);
                                     }
                                     s_NextID = 0;
                                 });
}

// ---- Timer ----

Timer::Timer()
    : m_UnScaleTimeHeap(kHeapSlots, eBinaryHeapSortMode::kMin), m_ScaleTimeHeap(kHeapSlots, eBinaryHeapSortMode::kMin)
{
}

void Timer::OnSingletonInit()
{
    ResetMgr();
    // Must precede the first post: with the clock still at -1, the 60 second check would be due at
    // 59 instead of a minute from now.
    StartMgr();
    m_LastDay4Year = DateTime::Now().dayOfYear();
    StartDateChecker();
}

int Timer::Post2Scale(const Run<int>& callback, float delay, int repeat)
{
    return Post(m_ScaleTimeHeap, m_CurrentScaleTime, callback, delay, repeat);
}

int Timer::Post2Really(const Run<int>& callback, float delay, int repeat)
{
    return Post(m_UnScaleTimeHeap, m_CurrentUnScaleTime, callback, delay, repeat);
}

int Timer::Post2Really(const Run<int>& callback, const DateTime& toTime)
{
    // Division drops the fraction: 1.9 seconds ahead becomes 1, and half a second past becomes 0
    // without the warning.
    long long seconds = (toTime.ticks() - DateTime::Now().ticks()) / DateTime::TicksPerSecond;
    if (seconds < 0)
    {
        Log::w("Timer Set Pass Time...");
        seconds = 0;
    }
    return Post2Really(callback, static_cast<float>(seconds));
}

bool Timer::Cancel(int id)
{
    return TimeItem::CancelByID(id);
}

void Timer::StartDateChecker()
{
    Post2Really(Run<int>::Bind(this, &Timer::OnPassDayEvent), kDayCheckSeconds, -1);
}

void Timer::ResetMgr()
{
    m_UnScaleTimeHeap.Clear();
    m_ScaleTimeHeap.Clear();
}

void Timer::StartMgr()
{
    m_CurrentUnScaleTime = Engine::Time::unscaledTime();
    m_CurrentScaleTime = Engine::Time::time();
}

void Timer::Update()
{
    StartMgr();
    Process(m_UnScaleTimeHeap, m_CurrentUnScaleTime);
    Process(m_ScaleTimeHeap, m_CurrentScaleTime);
}

int Timer::Post(Heap& heap, float now, const Run<int>& callback, float delay, int repeat)
{
    delay = std::max(delay, 0.0f);
    std::shared_ptr<TimeItem> item = TimeItem::Allocate(callback, delay, repeat);
    item->SetSortScore(now + delay);
    heap.Insert(item);
    return item->id();
}

void Timer::Process(Heap& heap, float now)
{
    while (std::shared_ptr<TimeItem> item = heap.Top())
    {
        // Tested before the due time, so a cancelled item goes as soon as it reaches the top;
        // deeper ones stay registered until then.
        if (!item->isEnable())
        {
            heap.Pop();
            item->Recycle2Cache();
            continue;
        }
        // The top has the earliest due time, so nothing behind it is due either. At now 10 an item
        // posted with delay 0 scores 10 and waits, which ends the loop.
        if (!(now > item->sortScore()))
            return;
        // Removed before the call, since the callback may post to this heap and change its top.
        heap.Pop();
        item->OnTimeTick();
        // Enabled is read again because the callback may have cancelled its own item.
        if (item->isEnable() && item->NeedRepeat())
        {
            // With delay 1, an item due at 5.0 but fired at 5.3 is next due at 6.3; lateness is
            // not caught up.
            item->SetSortScore(now + item->DelayTime());
            heap.Insert(item);
        }
        else
            item->Recycle2Cache();
    }
}

void Timer::OnPassDayEvent(int)
{
    int today = DateTime::Now().dayOfYear();
    if (today == m_LastDay4Year)
        return;
    // Stored before sending, so a handler that throws does not cause the same day to be announced
    // again a minute later.
    m_LastDay4Year = today;
    EnumEventSystem::S()->Send(EngineEventID::OnDateUpdate);
}

} // namespace Lumo
