#pragma once
// One pool of idle objects per pooled class, a plain singleton (ObjectPool<T>::S()).
//
// Decisions:
// - Pooled objects are shared_ptr-owned: a pool, a heap and a lookup map may all hold the same object, as the
//   framework's users expect of a recycled object, and no object is ever freed under one of its holders. A pooled
//   class that recycles itself (ICacheType) derives from std::enable_shared_from_this.
// - A return of an object that is already idle (its flag set) is refused, so a double return is harmless; a pool at
//   its limit resets the object and refuses it, and the caller's handle is then the last one.
// - The creation count only observes; it never refuses a creation. Not thread-safe: main thread only.
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ICacheAble.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Lumo
{

class CountObserverAble
{
public:
    virtual ~CountObserverAble() = default;
    virtual int currentCount() const = 0;
};

template <typename T>
class ObjectPool : public TSingleton<ObjectPool<T>>, public CountObserverAble
{
    static_assert(std::is_base_of_v<ICacheAble, T>, "pooled classes implement ICacheAble");

public:
    // Sets the limit and fills the pool in advance (never beyond a positive limit).
    void Init(int maxCount, int initCount)
    {
        m_MaxCount = maxCount;
        int target = (maxCount > 0 && maxCount < initCount) ? maxCount : initCount;
        while (currentCount() < target)
            Recycle(std::make_shared<T>());
    }

    int currentCount() const override { return static_cast<int>(m_CacheStack.size()); }

    int maxCacheCount() const { return m_MaxCount; }
    // A smaller positive limit drops the most recently returned idle objects.
    void SetMaxCacheCount(int value)
    {
        m_MaxCount = value;
        if (value > 0 && value < currentCount())
            m_CacheStack.resize(static_cast<size_t>(value));
    }

    int maxCreateCount() const { return m_MaxCreateCount; }
    void SetMaxCreateCount(int value) { m_MaxCreateCount = value; }

    std::shared_ptr<T> Allocate()
    {
        std::shared_ptr<T> result;
        if (!m_CacheStack.empty())
        {
            result = std::move(m_CacheStack.back());
            m_CacheStack.pop_back();
        }
        else
        {
            result = std::make_shared<T>();
            if (m_MaxCreateCount == 0 || (m_MaxCreateCount > 0 && m_CreateCount < m_MaxCreateCount))
                ++m_CreateCount;
        }
        result->SetCacheFlag(false);
        return result;
    }

    // True when the object was taken into the pool.
    bool Recycle(const std::shared_ptr<T>& t)
    {
        if (!t || t->cacheFlag())
            return false;
        if (m_MaxCount > 0 && currentCount() >= m_MaxCount)
        {
            t->OnCacheReset();
            return false;
        }
        t->SetCacheFlag(true);
        t->OnCacheReset();
        m_CacheStack.push_back(t);
        return true;
    }

private:
    int m_MaxCount = 0;
    std::vector<std::shared_ptr<T>> m_CacheStack;
    int m_CreateCount = 0;
    int m_MaxCreateCount = 0;
};

} // namespace Lumo
