#pragma once
// When a bundle finishes loading, queues every asset of it (by its last path component without extension) at the
// front of the loader's wait list. The game passes no strategy anywhere, so nothing uses it yet.
#include "LumoFramework/Scripts/Framework/ResModule/AbstractResLoaderStrategy.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

namespace Lumo
{

class UILoaderStrategy : public TSingleton<UILoaderStrategy>, public AbstractResLoaderStrategy
{
public:
    using AbstractResLoaderStrategy::OnAsyncLoadFinish;
    using AbstractResLoaderStrategy::OnSyncLoadFinish;

    void OnSyncLoadFinish(IResLoader* loader, AssetBundleRes* res) override { AddBundleAssets(loader, res); }
    void OnAsyncLoadFinish(IResLoader* loader, AssetBundleRes* res) override { AddBundleAssets(loader, res); }

private:
    static void AddBundleAssets(IResLoader* loader, AssetBundleRes* res);
};

} // namespace Lumo
