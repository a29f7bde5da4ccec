#pragma once
// A strategy whose hooks all do nothing, the base of custom strategies (override the hooks you need; bring the
// others into scope with a using-declaration).
#include "LumoFramework/Scripts/Framework/ResModule/IResLoaderStrategy.h"

namespace Lumo
{

class AbstractResLoaderStrategy : public IResLoaderStrategy
{
public:
    void OnAllTaskFinish(IResLoader*) override {}
    void OnSyncLoadFinish(IResLoader*, IRes*) override {}
    void OnSyncLoadFinish(IResLoader*, AssetBundleRes*) override {}
    void OnSyncLoadFinish(IResLoader*, AssetRes*) override {}
    void OnSyncLoadFinish(IResLoader*, InternalRes*) override {}
    void OnAsyncLoadFinish(IResLoader*, IRes*) override {}
    void OnAsyncLoadFinish(IResLoader*, AssetBundleRes*) override {}
    void OnAsyncLoadFinish(IResLoader*, AssetRes*) override {}
    void OnAsyncLoadFinish(IResLoader*, InternalRes*) override {}
};

// The strategy of every loader given none.
class DefaultLoaderStrategy final : public AbstractResLoaderStrategy
{
};

} // namespace Lumo
