#pragma once
// The process-wide pools of template instances (the board's tiles come from "MahjongPool"): a component singleton
// on "[Tools]/PoolMgr" holding one default group whose containers sit under the manager's object.
//   GameObjectPoolMgr::S()->AddPool("MahjongPool", tileTemplate, 300, 10);
//   Engine::GameObject* tile = GameObjectPoolMgr::S()->Allocate("MahjongPool");
//   GameObjectPoolMgr::S()->Recycle(tile);
// Main thread only.
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolGroup.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"

#include <memory>
#include <string>

namespace Lumo
{

class GameObjectPoolMgr : public TMonoSingleton<GameObjectPoolMgr>
{
public:
    static constexpr TMonoSingletonName singletonName{"[Tools]/PoolMgr"};

    void OnSingletonInit() override;

    GameObjectPoolGroup* group() const { return m_Group.get(); }

    void AddPool(const std::string& poolName, Engine::GameObject* prefab, int maxCount, int initCount);
    Engine::GameObject* Allocate(const std::string& poolName);
    void Recycle(const std::string& poolName, Engine::GameObject* instance);
    void Recycle(Engine::GameObject* instance);
    bool HasPool(const std::string& poolName) const;
    void RemovePool(const std::string& poolName, bool deletePrefab);
    void RemoveAllPool(bool deletePrefab);

    // A new group under the manager's object, registered nowhere.
    std::shared_ptr<GameObjectPoolGroup> CreatePoolGroup(IGameObjectPoolStrategy* strategy);
    // A stand-alone pool under the manager's object, in no group.
    std::shared_ptr<GameObjectPool> CreatePool(const std::string& poolName, Engine::GameObject* prefab, int maxCount,
                                               int initCount, IGameObjectPoolStrategy* strategy);

private:
    std::unique_ptr<GameObjectPoolGroup> m_Group;
};

} // namespace Lumo
