#pragma once
// A debugging component that shows the idle counts of the pools added to it (parallel lists of names, counts and
// pools). The pools are not owned and must outlive the observer. The game adds no pool to it.
#include "Engine/Core/MonoBehaviour.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"

#include <string>
#include <vector>

namespace Lumo
{

class ObjectPoolObserver : public Engine::MonoBehaviour
{
public:
    void AddObserverObject(const std::string& name, const CountObserverAble* pool)
    {
        m_PoolTypeArray.push_back(name);
        m_PoolCount.push_back(pool->currentCount());
        m_ObserverObjectList.push_back(pool);
    }

    void UpdateState()
    {
        for (size_t i = 0; i < m_ObserverObjectList.size(); ++i)
            m_PoolCount[i] = m_ObserverObjectList[i]->currentCount();
    }

    const std::vector<std::string>& poolTypes() const { return m_PoolTypeArray; }
    const std::vector<int>& poolCounts() const { return m_PoolCount; }

private:
    std::vector<std::string> m_PoolTypeArray;
    std::vector<int> m_PoolCount;
    std::vector<const CountObserverAble*> m_ObserverObjectList;
};

} // namespace Lumo
