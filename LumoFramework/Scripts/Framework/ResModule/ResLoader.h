#pragma once
// A client's pooled handle on resources: add names, load them synchronously or asynchronously, read the assets,
// release them, and recycle the loader when the client goes away. The loader holds one reference on each resource
// it added, brings dependencies in before the resources that need them, and calls its single completion callback
// once nothing it started is still loading. Releasing only drops references and marks the resource manager's map
// dirty; the manager unloads in its next pass.
//   auto loader = ResLoader::Allocate("MahjongItem");
//   Engine::Object* prefab = loader->LoadSync("MahjongItem");
//   ...
//   loader->Recycle2Cache();
//
// Decisions:
// - Releasing a resource this loader has started loading asynchronously also takes it off the count of loads in
//   flight (as releasing one still waiting does), so the completion callback still comes when the others finish;
//   when that release leaves nothing in flight the callback is dropped without a call, as for a waiting one.
// - Completion runs once per load: a resource that finishes synchronously while a pass starts it completes the
//   load from its own notification, and the pass does not complete it again.
// - When a resource fails asynchronously, the waiting resources that need it (directly or through others) can
//   never start: they leave the wait list and count as finished without a load, so the completion callback still
//   comes; the client sees no asset for them. Their own listeners stay registered for a later load.
// - A dependency that (through other dependencies) needs the resource being added is skipped with an error line,
//   so a cyclic table from a downloaded file cannot recurse without end.
// - Loaders are shared_ptr-owned by their pool and their client. One dropped without Recycle2Cache keeps its
//   references (nothing releases them), as on the phone; it only leaves the active list.
// - Strategies are not owned; they are singletons or outlive the loaders that use them.
// Main thread only.
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ICacheAble.h"
#include "LumoFramework/Scripts/Framework/ResModule/DisposableObject.h"
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/IResLoader.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Run.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class IResLoaderStrategy;

class ResLoader : public DisposableObject,
                  public IResLoader,
                  public ICacheAble,
                  public ICacheType,
                  public std::enable_shared_from_this<ResLoader>
{
public:
    // A caller's listener for one resource, remembered so the loader can remove it again.
    struct CallBackWrap
    {
        ResListener m_Listener;
        std::shared_ptr<IRes> m_Res;

        bool IsRes(const IRes& res) const { return m_Res->name() == res.name(); }
        void Release() { m_Res->UnRegisterResListener(m_Listener); }
    };

    ResLoader() = default;
    ~ResLoader() override;

    static std::shared_ptr<ResLoader> Allocate(const std::string& name = "", IResLoaderStrategy* strategy = nullptr);
    static int activeResLoaderCount();
    static void DumpAllResLoaderState();

    const std::string& loaderName() const { return m_LoaderName; }
    float progress() const;

    bool Add2Load(const std::string& name, const ResListener& listener = {}, bool lastOrder = true) override;
    void Add2Load(const std::vector<std::string>& names);
    void LoadSync();
    Engine::Object* LoadSync(const std::string& name);
    void LoadAsync(Run<> listener = {});

    void ReleaseRes(const std::string& name);
    void ReleaseRes(const std::vector<std::string>& names);
    void ReleaseAllRes() override;
    void UnloadImage(bool flag) override;
    void Recycle2Cache() override;
    void Dispose() override;

    void Dump() const;
    bool IsAllResLoadSuccess() const;

    void OnCacheReset() override;
    bool cacheFlag() const override { return m_CacheFlag; }
    void SetCacheFlag(bool value) override { m_CacheFlag = value; }

private:
    bool Add2Load(const std::string& name, const ResListener& listener, bool lastOrder,
                  std::vector<std::string>& adding);
    void AddRes2Array(const std::shared_ptr<IRes>& res, bool lastOrder);
    std::shared_ptr<IRes> FindHeld(const std::string& name) const;
    void AddCallbackRecord(const ResListener& listener, const std::shared_ptr<IRes>& res);
    void UnregisterCallbacks(const IRes& res);
    void LoadAsyncPass();
    void OnResLoadFinish(bool result, IRes* res);
    void FinishAsync();
    // Takes the waiting resources that need `failed` (and those that need them) off the wait list and the count.
    void DropDependantsOf(const std::string& failed);
    bool RemoveFrom(std::list<std::shared_ptr<IRes>>& list, const IRes& res);
    void CountDownFromRelease();
    ResListener LoaderListener() { return ResListener::Bind(this, &ResLoader::OnResLoadFinish); }

    std::vector<std::shared_ptr<IRes>> m_ResArray;
    std::list<std::shared_ptr<IRes>> m_WaitLoadList;
    // Resources this loader started asynchronously that have not reported back yet.
    std::list<std::shared_ptr<IRes>> m_StartedList;
    Run<> m_Listener;
    IResLoaderStrategy* m_Strategy = nullptr;
    bool m_CacheFlag = false;
    int m_LoadingCount = 0;
    std::list<CallBackWrap> m_CallbackRecardList;
    std::string m_LoaderName;
};

} // namespace Lumo
