#pragma once
// The contract of every resource object: a name, a load state, the loaded engine object, one-shot completion
// listeners and a reference count. Resources are created by ResFactory, owned by ResMgr and held by ResLoaders.
//
// Decisions:
// - Resources are shared_ptr-owned (their class pools, the manager's map and the loaders all hold them); a listener
//   receives the resource as a plain pointer that is valid for the call.
// - A dependency list of "none" is an empty vector.
// - The asset is an engine object the resource does not own: it is held as a Ref, so an asset destroyed elsewhere
//   reads as none.
// - rawAsset is a std::any: empty for every kind whose result is an engine object, the text for a downloaded text.
#include "Engine/Core/Object.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ICacheAble.h"
#include "LumoFramework/Scripts/Framework/ResModule/IEnumeratorTask.h"
#include "LumoFramework/Scripts/Framework/ResModule/IRefCounter.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Run.h"

#include <any>
#include <string>
#include <vector>

namespace Lumo
{

class IRes;
class IResLoader;
class IResLoaderStrategy;

struct eResState
{
    static constexpr short kWaiting = 0;
    static constexpr short kLoading = 1;
    static constexpr short kReady = 2;
    static constexpr short kDisposing = 4;

    static bool isReady(short value) { return value == kReady; }
};

struct eResType
{
    static constexpr short kAssetBundle = 0;
    static constexpr short kABAsset = 1;
    static constexpr short kABScene = 2;
    static constexpr short kInternal = 3;
    static constexpr short kNetImageRes = 4;
    static constexpr short kHotUpdateRes = 5;
};

// (result, resource)
using ResListener = Run<bool, IRes*>;

class IRes : public virtual IRefCounter, public ICacheType, public IEnumeratorTask
{
public:
    virtual const std::string& name() const = 0;
    virtual short resState() const = 0;
    virtual void SetResState(short state) = 0;
    virtual Engine::Object* asset() const = 0;
    virtual void SetAsset(Engine::Object* asset) = 0;
    virtual const std::any& rawAsset() const = 0;
    virtual float progress() const = 0;
    virtual void RegisterResListener(const ResListener& listener) = 0;
    virtual void UnRegisterResListener(const ResListener& listener) = 0;
    virtual void LoaderRegisterListener(const ResListener& listener) = 0;
    virtual void LoaderUnRegisterListener(const ResListener& listener) = 0;
    virtual bool UnloadImage(bool flag) = 0;
    virtual bool LoadSync() = 0;
    virtual void LoadAsync() = 0;
    virtual std::vector<std::string> GetDependResList() const = 0;
    virtual bool IsDependResLoadFinish() const = 0;
    virtual bool ReleaseRes() = 0;
    virtual void AcceptLoaderStrategySync(IResLoader* loader, IResLoaderStrategy* strategy) = 0;
    virtual void AcceptLoaderStrategyAsync(IResLoader* loader, IResLoaderStrategy* strategy) = 0;
};

} // namespace Lumo
