/*
 * Loads one named asset out of its bundle, at once or through a coroutine. Allocate takes an
 * object from the pool and resolves its bundle name; both kinds of load then find that bundle
 * through ResMgr, hold it while reading and keep the result in m_Asset. LoadAsync only posts the
 * object, and LoadRoutine, made by StartIEnumeratorTask, does the work. An empty bundle list marks
 * an asset the table couldn't resolve and must be ruled out before FindBundle reads its first
 * element.
 */
#include "LumoFramework/Scripts/Framework/ResModule/AssetRes.h"

#include "Engine/Core/Debug.h"
#include "Engine/Resources/AssetBundle.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"
#include "LumoFramework/Scripts/Framework/ResModule/IResLoaderStrategy.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

namespace Lumo
{

std::shared_ptr<AssetRes> AssetRes::Allocate(const std::string& name)
{
    ResFactory::EnsureInit();
    std::shared_ptr<AssetRes> res = ObjectPool<AssetRes>::S()->Allocate();
    res->m_Name = name;
    // Needs m_Name set first. A failed lookup still returns the object, with no bundle.
    res->InitAssetBundleName();
    return res;
}

void AssetRes::InitAssetBundleName()
{
    m_AssetBundleArray.clear();
    std::optional<AssetData> data = AssetDataTable::S()->GetAssetData(m_Name);
    if (!data)
    {
        Engine::Debug::LogError("Not Find AssetData For Asset:" + m_Name);
        return;
    }
    std::optional<std::string> bundle =
        AssetDataTable::S()->GetAssetBundleName(data->assetName(), data->assetBundleIndex());
    if (!bundle || bundle->empty())
    {
        Engine::Debug::LogError("Not Find AssetBundle In Config:" + std::to_string(data->assetBundleIndex()));
        return;
    }
    m_AssetBundleArray = {*bundle};
}

Engine::AssetBundle* AssetRes::FindBundle() const
{
    ResMgr* mgr = ResMgr::S();
    std::shared_ptr<IRes> bundleRes = mgr ? mgr->GetRes(m_AssetBundleArray[0], false) : nullptr;
    auto* bundle = bundleRes ? dynamic_cast<Engine::AssetBundle*>(bundleRes->asset()) : nullptr;
    if (!bundle)
        Engine::Debug::LogError("Failed to Load Asset, Not Find AssetBundleImage:" + m_AssetBundleArray[0]);
    return bundle;
}

bool AssetRes::LoadSync()
{
    if (!CheckLoadAble() || m_AssetBundleArray.empty())
        return false;
    // Returning here or above changes no state and doesn't call OnResLoadFailed, unlike a failed
    // read below.
    Engine::AssetBundle* bundle = FindBundle();
    if (!bundle)
        return false;
    m_ResState = eResState::kLoading;
    HoldDependRes();
    // A Ref: releasing the hold may unload the bundle (when nobody else holds it), and the asset with it.
    Engine::Ref<Engine::Object> loaded = bundle->LoadAsset(m_Name);
    // Released before the result is tested, so success and failure both give up the hold.
    UnHoldDependRes();
    if (!loaded)
    {
        Engine::Debug::LogError("Failed Load Asset:" + m_Name);
        OnResLoadFailed();
        return false;
    }
    m_Asset = AsResAsset(loaded.Get());
    SetResState(eResState::kReady);
    return true;
}

void AssetRes::LoadAsync()
{
    if (!CheckLoadAble())
        return;
    if (m_AssetBundleArray.empty())
    {
        OnResLoadFailed();
        return;
    }
    m_ResState = eResState::kLoading;
    if (ResMgr* mgr = ResMgr::S())
        mgr->PostIEnumeratorTask(std::static_pointer_cast<AssetRes>(shared_from_this()));
}

void AssetRes::AcceptLoaderStrategySync(IResLoader* loader, IResLoaderStrategy* strategy)
{
    strategy->OnSyncLoadFinish(loader, this);
}

void AssetRes::AcceptLoaderStrategyAsync(IResLoader* loader, IResLoaderStrategy* strategy)
{
    strategy->OnAsyncLoadFinish(loader, this);
}

Engine::Routine AssetRes::StartIEnumeratorTask(Run<> finishCallback)
{
    return LoadRoutine(std::static_pointer_cast<AssetRes>(shared_from_this()), std::move(finishCallback));
}

// Static, with self by value: the coroutine frame owns a reference, so the object outlives the
// wait. Both exits call finishCallback.
Engine::Routine AssetRes::LoadRoutine(std::shared_ptr<AssetRes> self, Run<> finishCallback)
{
    // The count is tested first, since an object reset for the pool has an empty bundle list.
    Engine::AssetBundle* bundle = self->refCount() > 0 ? self->FindBundle() : nullptr;
    if (!bundle)
    {
        self->OnResLoadFailed();
        finishCallback();
        co_return;
    }
    self->HoldDependRes();
    std::shared_ptr<Engine::AssetBundleRequest> request = bundle->LoadAssetAsync(self->m_Name);
    // Feeds CalculateProgress during the wait; once cleared, progress reads 0 again.
    self->m_AssetBundleRequest = request;
    // A named wait: g++ 12 copies a temporary yielded operand bitwise, so its predicate would be freed twice.
    Engine::WaitUntil done{[request] { return request->isDone(); }};
    co_yield std::move(done);
    self->m_AssetBundleRequest = nullptr;
    self->UnHoldDependRes();
    // Users may have left during the wait. With the count at 0 the result is dropped without an
    // error line, but OnResLoadFailed and the callback still run.
    const bool held = self->refCount() > 0;
    if (held && request->asset())
    {
        self->m_Asset = AsResAsset(request->asset());
        self->SetResState(eResState::kReady);
    }
    else
    {
        if (held)
            Engine::Debug::LogError("Failed Load Asset:" + self->m_Name);
        self->OnResLoadFailed();
    }
    finishCallback();
}

void AssetRes::Recycle2Cache()
{
    ObjectPool<AssetRes>::S()->Recycle(std::static_pointer_cast<AssetRes>(shared_from_this()));
}

// Clears the bundle list so that a pooled object reports no dependencies.
void AssetRes::OnCacheReset()
{
    BaseRes::OnCacheReset();
    m_AssetBundleArray.clear();
}

float AssetRes::CalculateProgress() const
{
    return m_AssetBundleRequest ? m_AssetBundleRequest->progress() : 0.0f;
}

} // namespace Lumo
