/*
 * Takes bundle resources from an object pool, loads their files and unloads them on release.
 * LoadSync does the whole load in one call, while LoadAsync only queues the resource with the
 * manager, and the work happens in LoadRoutine once the task is started. Both paths end in
 * OnBundleLoaded or OnResLoadFailed, so state, listeners and the active count change in the same
 * places. A further load is accepted only from the waiting state.
 */
#include "LumoFramework/Scripts/Framework/ResModule/AssetBundleRes.h"

#include "Engine/Core/Debug.h"
#include "Engine/Resources/AssetBundle.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataPackage.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"
#include "LumoFramework/Scripts/Framework/ResModule/IResLoaderStrategy.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

namespace Lumo
{

std::shared_ptr<AssetBundleRes> AssetBundleRes::Allocate(const std::string& name)
{
    ResFactory::EnsureInit();
    std::shared_ptr<AssetBundleRes> res = ObjectPool<AssetBundleRes>::S()->Allocate();
    res->m_Name = name;
    // The resource keeps its own list of dependency names, taken at this moment; later changes to
    // the table do not alter it.
    res->m_DependResList = AssetDataTable::S()->GetAllDependenciesByUrl(name);
    return res;
}

bool AssetBundleRes::LoadSync()
{
    if (!CheckLoadAble())
        return false;
    m_ResState = eResState::kLoading;
    const std::string path = BundlePath();
    // An empty path means the name was rejected, and it joins the failure branch below without any
    // file access.
    Engine::AssetBundle* bundle = path.empty() ? nullptr : Engine::AssetBundle::LoadFromFile(path);
    // A choice made through UnloadImage for an earlier load does not carry over into this one.
    m_UnloadFlag = true;
    if (!bundle)
    {
        Engine::Debug::LogError("Failed Load AssetBundle:" + m_Name);
        OnResLoadFailed();
        return false;
    }
    OnBundleLoaded(bundle);
    return true;
}

void AssetBundleRes::LoadAsync()
{
    if (!CheckLoadAble())
        return;
    // Set before queueing, so a second LoadAsync or a LoadSync is turned away while the task waits
    // its turn.
    m_ResState = eResState::kLoading;
    if (ResMgr* mgr = ResMgr::S())
        mgr->PostIEnumeratorTask(std::static_pointer_cast<AssetBundleRes>(shared_from_this()));
}

bool AssetBundleRes::UnloadImage(bool flag)
{
    if (!m_Asset)
        return false;
    // Nothing is unloaded here; the flag is stored for OnReleaseRes to pass on when the resource
    // is released.
    m_UnloadFlag = flag;
    return true;
}

void AssetBundleRes::AcceptLoaderStrategySync(IResLoader* loader, IResLoaderStrategy* strategy)
{
    strategy->OnSyncLoadFinish(loader, this);
}

void AssetBundleRes::AcceptLoaderStrategyAsync(IResLoader* loader, IResLoaderStrategy* strategy)
{
    strategy->OnAsyncLoadFinish(loader, this);
}

Engine::Routine AssetBundleRes::StartIEnumeratorTask(Run<> finishCallback)
{
    return LoadRoutine(std::static_pointer_cast<AssetBundleRes>(shared_from_this()), std::move(finishCallback));
}

// Static with an owning parameter: the coroutine frame holds the shared pointer, so the resource
// survives while the routine is suspended even if its other owners let go.
Engine::Routine AssetBundleRes::LoadRoutine(std::shared_ptr<AssetBundleRes> self, Run<> finishCallback)
{
    // The last user may have left while the task was queued. The load then fails without opening
    // the file, which also returns the state to waiting.
    if (self->refCount() <= 0)
    {
        self->OnResLoadFailed();
        finishCallback();
        co_return;
    }
    const std::string path = self->BundlePath();
    std::shared_ptr<Engine::AssetBundleCreateRequest> request;
    if (!path.empty())
    {
        request = Engine::AssetBundle::LoadFromFileAsync(path);
        self->m_AssetBundleCreateRequest = request;
        // A named wait: g++ 12 copies a temporary yielded operand bitwise, so its predicate would be freed twice.
        Engine::WaitUntil done{[request] { return request->isDone(); }};
        co_yield std::move(done);
        // Progress reads this member, so it is set only during the wait; the local pointer still
        // keeps the request for the result below.
        self->m_AssetBundleCreateRequest = nullptr;
    }
    Engine::AssetBundle* bundle = request ? request->assetBundle() : nullptr;
    if (bundle)
        self->OnBundleLoaded(bundle);
    else
    {
        Engine::Debug::LogError("Failed Load AssetBundle:" + self->m_Name);
        self->OnResLoadFailed();
    }
    // Called on failure as well as success, as in the early exit above, because the one who
    // started the routine learns of its end only this way.
    finishCallback();
}

void AssetBundleRes::Recycle2Cache()
{
    ObjectPool<AssetBundleRes>::S()->Recycle(std::static_pointer_cast<AssetBundleRes>(shared_from_this()));
}

void AssetBundleRes::OnCacheReset()
{
    AbstractRes::OnCacheReset();
    m_DependResList.clear();
    // A reused object starts again with the default flag, whatever its previous user chose.
    m_UnloadFlag = true;
}

float AssetBundleRes::CalculateProgress() const
{
    return m_AssetBundleCreateRequest ? m_AssetBundleCreateRequest->progress() : 0.0f;
}

void AssetBundleRes::OnReleaseRes()
{
    // The cast gives null when no bundle is held, so the count drops only for a bundle actually
    // unloaded here.
    if (auto* bundle = dynamic_cast<Engine::AssetBundle*>(m_Asset.Get()))
    {
        bundle->Unload(m_UnloadFlag);
        m_Asset = nullptr;
        --s_ActiveCount;
    }
}

std::string AssetBundleRes::BundlePath() const
{
    if (!AssetDataPackage::IsValidBundleName(m_Name))
        return "";
    return PathHelper::AssetsBundleName2Path(m_Name);
}

void AssetBundleRes::OnBundleLoaded(Engine::Object* bundle)
{
    // Stored before the state changes, since SetResState runs the listeners and they may ask for
    // the asset.
    m_Asset = bundle;
    SetResState(eResState::kReady);
    // Counted after the listeners have run. If one of them releases the bundle, a count of 2 goes
    // to 1 and then back to 2, which is still correct.
    ++s_ActiveCount;
}

} // namespace Lumo
