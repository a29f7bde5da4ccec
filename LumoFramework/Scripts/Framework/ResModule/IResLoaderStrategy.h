#pragma once
// Hooks a loader calls after each successful load (with the resource's own kind, by double dispatch through
// IRes::AcceptLoaderStrategySync/Async) and once everything it was asked for has finished.
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"

namespace Lumo
{

class IResLoader;
class AssetBundleRes;
class AssetRes;
class InternalRes;

class IResLoaderStrategy
{
public:
    virtual ~IResLoaderStrategy() = default;
    virtual void OnAllTaskFinish(IResLoader* loader) = 0;
    virtual void OnSyncLoadFinish(IResLoader* loader, IRes* res) = 0;
    virtual void OnSyncLoadFinish(IResLoader* loader, AssetBundleRes* res) = 0;
    virtual void OnSyncLoadFinish(IResLoader* loader, AssetRes* res) = 0;
    virtual void OnSyncLoadFinish(IResLoader* loader, InternalRes* res) = 0;
    virtual void OnAsyncLoadFinish(IResLoader* loader, IRes* res) = 0;
    virtual void OnAsyncLoadFinish(IResLoader* loader, AssetBundleRes* res) = 0;
    virtual void OnAsyncLoadFinish(IResLoader* loader, AssetRes* res) = 0;
    virtual void OnAsyncLoadFinish(IResLoader* loader, InternalRes* res) = 0;
};

} // namespace Lumo
