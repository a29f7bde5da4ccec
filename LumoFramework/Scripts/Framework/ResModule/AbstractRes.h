#pragma once
// What every resource kind inherits: the load state with its notification, the two one-shot listener lists
// (callers' listeners, then the loader's), progress, dependency holding and the release rules.
//
// Decisions:
// - Each listener runs in its own guard (the exception is logged), so a throwing listener can neither skip the
//   others nor stop a loading routine before it reports its end to the manager's queue.
// - A list is taken out of the resource before its listeners run, so a listener may register new listeners (they
//   wait for the next load) or release the resource.
// - The routines of the kinds keep their resource alive (shared_from_this) while they run.
// Main thread only.
#include "Engine/Core/Ref.h"
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/RefCounter.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class AbstractRes : public RefCounter, public IRes, public ICacheAble, public std::enable_shared_from_this<AbstractRes>
{
public:
    AbstractRes() = default;
    explicit AbstractRes(std::string name) : m_Name(std::move(name)) {}

    const std::string& name() const override { return m_Name; }
    short resState() const override { return m_ResState; }
    void SetResState(short state) override;
    Engine::Object* asset() const override { return m_Asset.Get(); }
    void SetAsset(Engine::Object* asset) override { m_Asset = asset; }
    const std::any& rawAsset() const override;
    float progress() const override;

    void RegisterResListener(const ResListener& listener) override;
    void UnRegisterResListener(const ResListener& listener) override;
    void LoaderRegisterListener(const ResListener& listener) override;
    void LoaderUnRegisterListener(const ResListener& listener) override;

    bool UnloadImage(bool) override { return false; }
    bool LoadSync() override { return false; }
    void LoadAsync() override {}
    std::vector<std::string> GetDependResList() const override { return {}; }
    bool IsDependResLoadFinish() const override;
    bool ReleaseRes() override;
    void AcceptLoaderStrategySync(IResLoader* loader, IResLoaderStrategy* strategy) override;
    void AcceptLoaderStrategyAsync(IResLoader* loader, IResLoaderStrategy* strategy) override;
    Engine::Routine StartIEnumeratorTask(Run<> finishCallback) override;

    void Recycle2Cache() override {}
    void OnCacheReset() override;
    bool cacheFlag() const override { return m_CacheFlag; }
    void SetCacheFlag(bool value) override { m_CacheFlag = value; }

protected:
    virtual float CalculateProgress() const { return 0.0f; }
    virtual void OnReleaseRes() {}
    void OnZeroRef() override;

    void NotifyResEvent(bool result);
    void OnResLoadFailed();
    bool CheckLoadAble() const { return m_ResState == eResState::kWaiting; }
    void HoldDependRes();
    void UnHoldDependRes();

    std::string m_Name;
    short m_ResState = eResState::kWaiting;
    bool m_CacheFlag = false;
    Engine::Ref<Engine::Object> m_Asset;
    std::vector<ResListener> m_ResListener;
    std::vector<ResListener> m_LoaderListener;
};

} // namespace Lumo
