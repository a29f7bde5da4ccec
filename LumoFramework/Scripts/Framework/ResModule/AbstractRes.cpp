/*
 * Implements the load state shared by the resource kinds and the way its changes reach listeners.
 * A load ends either in SetResState with kReady or in OnResLoadFailed, and both go through
 * NotifyResEvent, which empties the callers' list before the loader's. Dependencies are kept as
 * names and looked up in the manager whenever they are checked, held or let go.
 */
#include "LumoFramework/Scripts/Framework/ResModule/AbstractRes.h"

#include "Engine/Core/Guard.h"
#include "LumoFramework/Scripts/Framework/ResModule/IResLoaderStrategy.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

#include <algorithm>

namespace Lumo
{

namespace
{

void Register(std::vector<ResListener>& list, const ResListener& listener, bool ready, IRes* res)
{
    if (!listener)
        return;
    // A ready resource will not notify again for this load, so the listener is called at once
    // instead of being stored.
    if (ready)
        Engine::InvokeGuarded([&] { listener(true, res); });
    else
        list.push_back(listener);
}

void Unregister(std::vector<ResListener>& list, const ResListener& listener)
{
    auto found = std::find(list.rbegin(), list.rend(), listener);
    // A reverse iterator's base() lies one element further on, hence the step first. In [A, B, A],
    // removing A finds index 2, and the stepped base() is index 2 as well, so the latest
    // registration goes.
    if (found != list.rend())
        list.erase(std::next(found).base());
}

void Notify(std::vector<ResListener>& list, bool result, IRes* res)
{
    // Listeners run from a local list, so registering or clearing during a callback cannot
    // invalidate this loop.
    std::vector<ResListener> listeners = std::move(list);
    list.clear();
    for (const ResListener& listener : listeners)
        Engine::InvokeGuarded([&] { listener(result, res); });
}

template <class Each>
void ForEachLoadedDepend(const AbstractRes& res, Each each)
{
    ResMgr* mgr = ResMgr::S();
    if (!mgr)
        return;
    std::vector<std::string> depends = res.GetDependResList();
    for (auto it = depends.rbegin(); it != depends.rend(); ++it)
        if (std::shared_ptr<IRes> depend = mgr->GetRes(*it, false))
            each(*depend);
}

} // namespace

void AbstractRes::SetResState(short state)
{
    // Stored before the notification, so a listener that registers another one during it finds
    // kReady and has that one called immediately.
    m_ResState = state;
    if (state == eResState::kReady)
        NotifyResEvent(true);
}

const std::any& AbstractRes::rawAsset() const
{
    // Static, because the caller receives a reference that must outlive this call.
    static const std::any none;
    return none;
}

float AbstractRes::progress() const
{
    if (m_ResState == eResState::kLoading)
        return CalculateProgress();
    return m_ResState == eResState::kReady ? 1.0f : 0.0f;
}

void AbstractRes::RegisterResListener(const ResListener& listener)
{
    Register(m_ResListener, listener, m_ResState == eResState::kReady, this);
}

void AbstractRes::UnRegisterResListener(const ResListener& listener)
{
    Unregister(m_ResListener, listener);
}

void AbstractRes::LoaderRegisterListener(const ResListener& listener)
{
    Register(m_LoaderListener, listener, m_ResState == eResState::kReady, this);
}

void AbstractRes::LoaderUnRegisterListener(const ResListener& listener)
{
    Unregister(m_LoaderListener, listener);
}

bool AbstractRes::IsDependResLoadFinish() const
{
    std::vector<std::string> depends = GetDependResList();
    // Without dependencies the answer is true even when there is no manager; with them, a missing
    // manager or an unknown dependency counts as unfinished.
    if (depends.empty())
        return true;
    ResMgr* mgr = ResMgr::S();
    for (auto it = depends.rbegin(); it != depends.rend(); ++it)
    {
        std::shared_ptr<IRes> depend = mgr ? mgr->GetRes(*it, false) : nullptr;
        if (!depend || depend->resState() != eResState::kReady)
            return false;
    }
    return true;
}

bool AbstractRes::ReleaseRes()
{
    // Both lists are dropped even if a running load then refuses the release, so listeners
    // registered so far will not hear how that load ends.
    m_ResListener.clear();
    m_LoaderListener.clear();
    if (m_ResState == eResState::kLoading)
        return false;
    if (m_ResState == eResState::kReady)
    {
        OnReleaseRes();
        m_ResState = eResState::kWaiting;
    }
    return true;
}

void AbstractRes::AcceptLoaderStrategySync(IResLoader* loader, IResLoaderStrategy* strategy)
{
    // The IRes overload serves kinds that do not override this method with a call for their own
    // type.
    strategy->OnSyncLoadFinish(loader, static_cast<IRes*>(this));
}

void AbstractRes::AcceptLoaderStrategyAsync(IResLoader* loader, IResLoaderStrategy* strategy)
{
    strategy->OnAsyncLoadFinish(loader, static_cast<IRes*>(this));
}

Engine::Routine AbstractRes::StartIEnumeratorTask(Run<> finishCallback)
{
    finishCallback();
    co_return;
}

void AbstractRes::OnCacheReset()
{
    m_Name.clear();
    m_ResListener.clear();
}

void AbstractRes::OnZeroRef()
{
    // ReleaseRes would discard the listeners of a running load, so it is not called while one is
    // in progress.
    if (m_ResState != eResState::kLoading)
        ReleaseRes();
}

void AbstractRes::NotifyResEvent(bool result)
{
    Notify(m_ResListener, result, this);
    Notify(m_LoaderListener, result, this);
}

void AbstractRes::OnResLoadFailed()
{
    // Back to kWaiting before notifying, so a listener can start another load and CheckLoadAble
    // will accept it.
    m_ResState = eResState::kWaiting;
    NotifyResEvent(false);
}

void AbstractRes::HoldDependRes()
{
    // Nothing records which dependencies were held. UnHoldDependRes looks them up again, so the
    // counts balance when both calls find the same resources.
    ForEachLoadedDepend(*this, [](IRes& depend) { depend.AddRef(); });
}

void AbstractRes::UnHoldDependRes()
{
    ForEachLoadedDepend(*this, [](IRes& depend) { depend.SubRef(); });
}

} // namespace Lumo
