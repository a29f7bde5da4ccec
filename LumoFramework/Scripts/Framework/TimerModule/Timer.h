#pragma once
// Delayed and repeated callbacks on two clocks, checked once per frame by one component singleton on
// "[Tools]/Timer": game time (Time::time, which follows the time scale) and real time (Time::unscaledTime).
// Every scheduled item gets an id (1 upward, never reused in a run) by which it can be cancelled. Once a minute of
// real time the timer compares the local day of the year and sends EngineEventID::OnDateUpdate when it changed.
//
// Decisions:
// - An item is due when its clock is strictly past its due time; a repeat is due at the firing frame's clock plus
//   its delay, so an item fires at most once per frame. A negative delay counts as 0 (a repeating item would
//   otherwise be due again within the same frame for ever).
// - Cancel may come from any thread: the id map is locked and cancelling only clears the item's (atomic) enabled
//   flag while the map still holds it, so an item recycled and reused meanwhile is never hit. The callback itself
//   is released when the main thread recycles the item, never while it may be running.
// - A callback's exception is caught per item and written to the engine's error log (its message), past the log
//   mask; the other due items and the item's own repeats go on.
// - Items are pooled (ObjectPool<Timer::TimeItem>) and shared between the heaps, the id map and the pool.
// - World::Reset forgets every registered item and restarts the ids at 1.
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ICacheAble.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Run.h"
#include "LumoFramework/Scripts/Tools/BinaryHeap.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Lumo
{

class Timer : public TMonoSingleton<Timer>
{
public:
    static constexpr TMonoSingletonName singletonName{"[Tools]/Timer"};

    class TimeItem : public IBinaryHeapElement,
                     public ICacheAble,
                     public ICacheType,
                     public std::enable_shared_from_this<TimeItem>
    {
    public:
        // Takes an item from its pool, sets it and registers it under a new id.
        static std::shared_ptr<TimeItem> Allocate(const Run<int>& callback, float delayTime, int repeatCount);
        static std::shared_ptr<TimeItem> GetTimeItemByID(int id);

        void Set(const Run<int>& callback, float delayTime, int repeatCount);
        // Calls the callback with the new firing count, guarded; then counts a positive repeat count down.
        void OnTimeTick();
        void Cancel() { m_IsEnable.store(false, std::memory_order_release); }
        bool NeedRepeat() const { return m_RepeatCount != 0; }
        float DelayTime() const { return m_DelayTime; }

        int id() const { return m_ID; }
        const Run<int>& callback() const { return m_Callback; }
        bool isEnable() const { return m_IsEnable.load(std::memory_order_acquire); }

        float sortScore() const override { return m_SortScore; }
        void SetSortScore(float score) override { m_SortScore = score; }
        int heapIndex() const override { return m_HeapIndex; }
        void SetHeapIndex(int index) override { m_HeapIndex = index; }

        void Recycle2Cache() override;
        void OnCacheReset() override;
        bool cacheFlag() const override { return m_IsCache; }
        void SetCacheFlag(bool value) override { m_IsCache = value; }

        // Cancels the registered item with this id; false when no such item is registered.
        static bool CancelByID(int id);

    private:
        static void RegisterWorldReset();

        float m_DelayTime = 0.0f;
        std::atomic<bool> m_IsEnable{true};
        int m_RepeatCount = 0;
        float m_SortScore = 0.0f;
        Run<int> m_Callback;
        int m_CallbackTick = 0;
        int m_HeapIndex = 0;
        bool m_IsCache = false;
        int m_ID = -1;

        static inline int s_NextID = 0;
        static inline std::mutex s_MapLock;
        static inline std::unordered_map<int, std::shared_ptr<TimeItem>> s_TimeItemMap;
    };

    Timer();

    int Post2Scale(const Run<int>& callback, float delay, int repeat = 1);
    int Post2Really(const Run<int>& callback, float delay, int repeat = 1);
    // Fires once on real time at a wall-clock moment (whole seconds from now; a past moment fires next frame).
    int Post2Really(const Run<int>& callback, const DateTime& toTime);
    // True when the id belongs to an item not yet recycled (also when it was already cancelled).
    bool Cancel(int id);

    float currentScaleTime() const { return m_CurrentScaleTime; }
    float currentUnScaleTime() const { return m_CurrentUnScaleTime; }

    void StartDateChecker();
    void ResetMgr();
    void StartMgr();

    void OnSingletonInit() override;
    void Update() override;

private:
    using Heap = BinaryHeap<TimeItem>;

    int Post(Heap& heap, float now, const Run<int>& callback, float delay, int repeat);
    static void Process(Heap& heap, float now);
    void OnPassDayEvent(int tick);

    Heap m_UnScaleTimeHeap;
    Heap m_ScaleTimeHeap;
    float m_CurrentUnScaleTime = -1.0f;
    float m_CurrentScaleTime = -1.0f;
    int m_LastDay4Year = 0;
};

} // namespace Lumo
