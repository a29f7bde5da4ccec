/*
 * Loads an asset through the engine's Resources, either at once or as a routine on the manager's
 * queue. Both ways strip the key prefix from the name with path() and end in Finish, which logs a
 * failure or stores the asset and reports it ready. The two Accept methods pass the resource to a
 * loader strategy under its concrete type.
 */
#include "LumoFramework/Scripts/Framework/ResModule/InternalRes.h"

#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/IResLoaderStrategy.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

#include <cstring>

namespace Lumo
{

std::shared_ptr<InternalRes> InternalRes::Allocate(const std::string& name)
{
    ResFactory::EnsureInit();
    std::shared_ptr<InternalRes> res = ObjectPool<InternalRes>::S()->Allocate();
    res->m_Name = name;
    return res;
}

bool InternalRes::LoadSync()
{
    // A refused call returns false without changing the state or reporting a failure; only an
    // attempted load goes through Finish.
    if (!CheckLoadAble() || m_Name.empty())
        return false;
    m_ResState = eResState::kLoading;
    return Finish(Engine::Resources::Load(path()));
}

void InternalRes::LoadAsync()
{
    if (!CheckLoadAble() || m_Name.empty())
        return;
    m_ResState = eResState::kLoading;
    // Without a manager nothing is posted, and the state stays at loading.
    if (ResMgr* mgr = ResMgr::S())
        mgr->PostIEnumeratorTask(std::static_pointer_cast<InternalRes>(shared_from_this()));
}

void InternalRes::AcceptLoaderStrategySync(IResLoader* loader, IResLoaderStrategy* strategy)
{
    // `this` is an InternalRes pointer here, so overload resolution picks the InternalRes hook and
    // not the general IRes one.
    strategy->OnSyncLoadFinish(loader, this);
}

void InternalRes::AcceptLoaderStrategyAsync(IResLoader* loader, IResLoaderStrategy* strategy)
{
    strategy->OnAsyncLoadFinish(loader, this);
}

Engine::Routine InternalRes::StartIEnumeratorTask(Run<> finishCallback)
{
    return LoadRoutine(std::static_pointer_cast<InternalRes>(shared_from_this()), std::move(finishCallback));
}

// The coroutine frame owns `self`, so the resource outlives the wait even if its other owners drop
// it. Both exits call finishCallback once, which the queue's contract requires.
Engine::Routine InternalRes::LoadRoutine(std::shared_ptr<InternalRes> self, Run<> finishCallback)
{
    // Holders may have gone while the task was queued; the load then fails before any engine
    // request is made.
    if (self->refCount() <= 0)
    {
        self->OnResLoadFailed();
        finishCallback();
        co_return;
    }
    std::shared_ptr<Engine::ResourceRequest> request = Engine::Resources::LoadAsync(self->path());
    self->m_ResourceRequest = request;
    // A named wait: g++ 12 copies a temporary yielded operand bitwise, so its predicate would be freed twice.
    Engine::WaitUntil done{[request] { return request->isDone(); }};
    co_yield std::move(done);
    // Dropped before Finish, so the resource does not keep a completed request; the local copy
    // still supplies the asset.
    self->m_ResourceRequest = nullptr;
    self->Finish(request->asset());
    finishCallback();
}

void InternalRes::Recycle2Cache()
{
    ObjectPool<InternalRes>::S()->Recycle(std::static_pointer_cast<InternalRes>(shared_from_this()));
}

float InternalRes::CalculateProgress() const
{
    // Only an asynchronous load in its wait has a request to ask; otherwise this is 0.
    return m_ResourceRequest ? m_ResourceRequest->progress() : 0.0f;
}

std::string InternalRes::path() const
{
    // Cuts by length without comparing the text, so the name must really begin with the prefix. A
    // name no longer than the prefix gives an empty path.
    const std::size_t prefix = std::strlen(PREFIX_KEY);
    return m_Name.size() > prefix ? m_Name.substr(prefix) : std::string();
}

bool InternalRes::Finish(Engine::Object* loaded)
{
    if (!loaded)
    {
        Engine::Debug::LogError("Failed to Load Asset From Resources:" + path());
        OnResLoadFailed();
        return false;
    }
    // The asset is stored before the state changes, so whoever reacts to the ready state already
    // finds it.
    m_Asset = AsResAsset(loaded);
    SetResState(eResState::kReady);
    return true;
}

} // namespace Lumo
