/*
 * Collects resources, loads them together and gives their references back. Add2Load puts a
 * resource and its dependencies into m_ResArray, with one reference each, and those not yet ready
 * also into m_WaitLoadList. LoadSync empties that list in order; LoadAsync moves resources whose
 * dependencies are finished to m_StartedList and hears of their end in OnResLoadFinish, which
 * starts the next pass. m_LoadingCount covers waiting and started resources, and its step to zero
 * triggers FinishAsync. Releasing takes a resource out of these lists before its reference is
 * dropped.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/AbstractResLoaderStrategy.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/MonoSingleton.h"

#include <algorithm>

namespace Lumo
{

namespace
{

// The pointers do not own their loaders, so a loader must leave through Forget when it is recycled
// or destroyed. A second Forget finds nothing and is harmless.
std::vector<ResLoader*>& ActiveLoaders()
{
    static std::vector<ResLoader*> loaders;
    static bool registered =
        (Engine::World::RegisterReset("Lumo.ResLoader.active", [] { ActiveLoaders().clear(); }), true);
    (void)registered;
    return loaders;
}

void Forget(ResLoader* loader)
{
    std::vector<ResLoader*>& loaders = ActiveLoaders();
    loaders.erase(std::remove(loaders.begin(), loaders.end(), loader), loaders.end());
}

IResLoaderStrategy* DefaultStrategy()
{
    static DefaultLoaderStrategy strategy;
    return &strategy;
}

// The resource manager, but never one created while the world is being torn down.
ResMgr* Mgr()
{
    return Engine::World::isResetting() ? nullptr : ResMgr::S();
}

} // namespace

ResLoader::~ResLoader()
{
    Forget(this);
}

std::shared_ptr<ResLoader> ResLoader::Allocate(const std::string& name, IResLoaderStrategy* strategy)
{
    std::shared_ptr<ResLoader> loader = ObjectPool<ResLoader>::S()->Allocate();
    loader->m_LoaderName = name;
    ActiveLoaders().push_back(loader.get());
    // The strategy is kept as a plain pointer, so one passed in must outlive its use by this
    // loader. The default one is a shared static.
    loader->m_Strategy = strategy ? strategy : DefaultStrategy();
    return loader;
}

int ResLoader::activeResLoaderCount()
{
    return static_cast<int>(ActiveLoaders().size());
}

void ResLoader::DumpAllResLoaderState()
{
    std::string text = "## BEGIN DUMP ALL ResLoader State# ActiveCount:" + std::to_string(activeResLoaderCount());
    for (const ResLoader* loader : ActiveLoaders())
        text += "\n    #LoaderName:" + loader->m_LoaderName;
    text += "\n## END DUMP ALL ResLoader State";
    Log::i(text);
}

float ResLoader::progress() const
{
    if (m_WaitLoadList.empty())
        return 1.0f;
    const float held = static_cast<float>(m_ResArray.size());
    // Finished resources count fully and waiting ones by their own progress: with 4 held and 2
    // waiting at 0.5, this is 2/4 + 0.5/4 + 0.5/4 = 0.75. The divisor is not zero here, since a
    // waiting resource is also in m_ResArray.
    float result = (held - static_cast<float>(m_LoadingCount)) / held;
    for (const auto& res : m_WaitLoadList)
        result += res->progress() / held;
    return result;
}

bool ResLoader::Add2Load(const std::string& name, const ResListener& listener, bool lastOrder)
{
    std::vector<std::string> adding;
    return Add2Load(name, listener, lastOrder, adding);
}

void ResLoader::Add2Load(const std::vector<std::string>& names)
{
    // Walking backwards keeps the caller's order when adds go to the front of the wait list: for
    // a, b the adds are b, then a, which leaves a first.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        Add2Load(*it);
}

// Adds the resource after its dependencies, depth first. The adding list is the path from the
// first name down to the current one, and the listener goes to the named resource, not to its
// dependencies.
bool ResLoader::Add2Load(const std::string& name, const ResListener& listener, bool lastOrder,
                         std::vector<std::string>& adding)
{
    if (name.empty())
    {
        Engine::Debug::LogError("Res Name Is Null.");
        return false;
    }
    if (std::shared_ptr<IRes> held = FindHeld(name))
    {
        if (listener)
        {
            AddCallbackRecord(listener, held);
            held->RegisterResListener(listener);
        }
        return true;
    }
    ResMgr* mgr = Mgr();
    std::shared_ptr<IRes> res = mgr ? mgr->GetRes(name, true) : nullptr;
    if (!res)
        return false;
    if (listener)
    {
        AddCallbackRecord(listener, res);
        res->RegisterResListener(listener);
    }
    adding.push_back(name);
    for (const std::string& depend : res->GetDependResList())
    {
        // A dependency already on the path closes a circle: with a needing b and b needing a, the
        // path is [a, b] when a comes up again. FindHeld cannot catch this, because a is not
        // stored until its dependencies are done.
        if (std::find(adding.begin(), adding.end(), depend) != adding.end())
        {
            Engine::Debug::LogError("circle depend : " + name + " depend " + depend);
            continue;
        }
        Add2Load(depend, {}, true, adding);
    }
    // Leaving the path lets two branches share a dependency without being reported as a circle.
    adding.pop_back();
    AddRes2Array(res, lastOrder);
    return true;
}

void ResLoader::AddRes2Array(const std::shared_ptr<IRes>& res, bool lastOrder)
{
    // One entry and one AddRef per loader, however often a name is added; releasing makes the one
    // matching SubRef.
    if (FindHeld(res->name()))
        return;
    res->AddRef();
    m_ResArray.push_back(res);
    // A ready resource is held but neither counted nor queued, so a loader with nothing but ready
    // resources finishes at once.
    if (res->resState() == eResState::kReady)
        return;
    ++m_LoadingCount;
    if (lastOrder)
        m_WaitLoadList.push_back(res);
    else
        m_WaitLoadList.push_front(res);
}

void ResLoader::LoadSync()
{
    while (!m_WaitLoadList.empty())
    {
        // Taken off the list and the count before loading, so the loop moves on whether or not the
        // load succeeds. A failed one skips the strategy, but OnAllTaskFinish still runs at the
        // end.
        std::shared_ptr<IRes> res = m_WaitLoadList.front();
        --m_LoadingCount;
        m_WaitLoadList.pop_front();
        if (!res)
            return;
        if (res->LoadSync())
            res->AcceptLoaderStrategySync(this, m_Strategy);
    }
    m_Strategy->OnAllTaskFinish(this);
}

Engine::Object* ResLoader::LoadSync(const std::string& name)
{
    Add2Load(name);
    // Loads everything still waiting in this loader, not just the named resource.
    LoadSync();
    ResMgr* mgr = Mgr();
    std::shared_ptr<IRes> res = mgr ? mgr->GetRes(name, false) : nullptr;
    if (!res)
    {
        Log::e("Failed to Load Res:" + name, Log::LogFlag::Error);
        return nullptr;
    }
    return res->asset();
}

void ResLoader::LoadAsync(Run<> listener)
{
    m_Listener = std::move(listener);
    if (m_LoadingCount == 0)
    {
        // Moved out and cleared before the call, so a listener that calls LoadAsync again can set
        // a new one without it being wiped afterwards.
        Run<> done = std::move(m_Listener);
        m_Listener = {};
        if (done)
            done();
        return;
    }
    LoadAsyncPass();
}

// Starts each waiting resource whose dependencies are finished; the others stay for the pass that
// follows a later finish.
void ResLoader::LoadAsyncPass()
{
    bool reachedZero = false;
    // One node at a time, searching again from the front: starting a resource may finish it (and run another pass
    // from its notification) before LoadAsync returns, so no iterator is kept across a start.
    for (;;)
    {
        auto next = std::find_if(m_WaitLoadList.begin(), m_WaitLoadList.end(),
                                 [](const std::shared_ptr<IRes>& res) { return res->IsDependResLoadFinish(); });
        if (next == m_WaitLoadList.end())
            break;
        std::shared_ptr<IRes> res = *next;
        m_WaitLoadList.erase(next);
        if (res->resState() == eResState::kReady)
        {
            // Became ready while waiting, for example through another loader. No notification will
            // come for it, so it is counted down here, and if it was the last one this pass must
            // call FinishAsync itself.
            reachedZero = --m_LoadingCount == 0;
            continue;
        }
        // Both the started entry and the listener must be in place before LoadAsync, which may
        // finish at once and call OnResLoadFinish, where the entry is removed.
        m_StartedList.push_back(res);
        res->LoaderRegisterListener(LoaderListener());
        res->LoadAsync();
    }
    // The count is read again because starting a resource can run nested passes that change it.
    if (reachedZero && m_LoadingCount == 0)
        FinishAsync();
}

void ResLoader::OnResLoadFinish(bool result, IRes* res)
{
    RemoveFrom(m_StartedList, *res);
    --m_LoadingCount;
    // Dependants of a failed resource are taken off the wait list, so the remaining loads can
    // still bring the count to zero.
    if (!result)
        DropDependantsOf(res->name());
    res->AcceptLoaderStrategyAsync(this, m_Strategy);
    // Checked after the strategy has run, as its work may change the count.
    if (m_LoadingCount > 0)
        LoadAsyncPass();
    else if (m_LoadingCount == 0)
        FinishAsync();
}

// Removes direct and indirect dependants from the wait list and the count; they stay in m_ResArray
// with their reference. If b needs a and c needs b, a failed a drops b, and b then drops c.
void ResLoader::DropDependantsOf(const std::string& failed)
{
    for (auto it = m_WaitLoadList.begin(); it != m_WaitLoadList.end(); ++it)
    {
        const std::vector<std::string> depends = (*it)->GetDependResList();
        if (std::find(depends.begin(), depends.end(), failed) == depends.end())
            continue;
        const std::string dependant = (*it)->name();
        m_WaitLoadList.erase(it);
        --m_LoadingCount;
        // The erase and the recursion make the iterator unusable, so the search for the failed
        // name starts over in a fresh call and this one returns.
        DropDependantsOf(dependant);
        DropDependantsOf(failed);
        return;
    }
}

void ResLoader::FinishAsync()
{
    // The records are dropped without Release, so a later ReleaseAllRes has no callbacks of this
    // finished batch to withdraw.
    m_CallbackRecardList.clear();
    m_Strategy->OnAllTaskFinish(this);
    Run<> done = std::move(m_Listener);
    m_Listener = {};
    // Called last, with no member touched afterwards, because the listener may start another load
    // or release this loader.
    if (done)
        done();
}

void ResLoader::ReleaseRes(const std::string& name)
{
    if (name.empty())
        return;
    ResMgr* mgr = Mgr();
    std::shared_ptr<IRes> res = mgr ? mgr->GetRes(name, false) : nullptr;
    if (!res)
        return;
    if (RemoveFrom(m_WaitLoadList, *res))
        CountDownFromRelease();
    auto held = std::find(m_ResArray.begin(), m_ResArray.end(), res);
    // Not held by this loader, so there is no reference of its own to give back.
    if (held == m_ResArray.end())
        return;
    m_ResArray.erase(held);
    // Unregistered before SubRef, so the resource no longer reports to a loader that has let it
    // go.
    res->LoaderUnRegisterListener(LoaderListener());
    if (RemoveFrom(m_StartedList, *res))
        CountDownFromRelease();
    res->SubRef();
    mgr->SetResMapDirty();
}

void ResLoader::ReleaseRes(const std::vector<std::string>& names)
{
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        ReleaseRes(*it);
}

void ResLoader::ReleaseAllRes()
{
    // During application quit nothing is released and the lists stay as they are.
    if (MonoSingleton::isApplicationQuit())
        return;
    m_Listener = {};
    m_LoadingCount = 0;
    m_WaitLoadList.clear();
    m_StartedList.clear();
    if (!m_ResArray.empty())
    {
        // The array is emptied before the references are dropped, so code run by SubRef that comes
        // back to this loader finds nothing held.
        std::vector<std::shared_ptr<IRes>> held = std::move(m_ResArray);
        m_ResArray.clear();
        for (const auto& res : held)
        {
            res->LoaderUnRegisterListener(LoaderListener());
            res->SubRef();
        }
        if (ResMgr* mgr = Mgr())
            mgr->SetResMapDirty();
    }
    for (auto it = m_CallbackRecardList.rbegin(); it != m_CallbackRecardList.rend(); ++it)
        it->Release();
    m_CallbackRecardList.clear();
}

void ResLoader::UnloadImage(bool flag)
{
    const bool anyHeld = !m_ResArray.empty();
    // Counting down keeps the erase below from skipping entries: removing index 1 of 3 shifts the
    // old index 2, which was already visited. Resources that answer false to UnloadImage stay
    // held.
    for (std::size_t i = m_ResArray.size(); i-- > 0;)
    {
        std::shared_ptr<IRes> res = m_ResArray[i];
        if (!res->UnloadImage(flag))
            continue;
        if (RemoveFrom(m_WaitLoadList, *res))
            --m_LoadingCount;
        UnregisterCallbacks(*res);
        res->LoaderUnRegisterListener(LoaderListener());
        res->SubRef();
        m_ResArray.erase(m_ResArray.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (anyHeld)
        if (ResMgr* mgr = Mgr())
            mgr->SetResMapDirty();
}

void ResLoader::Recycle2Cache()
{
    ObjectPool<ResLoader>::S()->Recycle(shared_from_this());
}

void ResLoader::Dispose()
{
    ReleaseAllRes();
    DisposableObject::Dispose();
}

void ResLoader::Dump() const
{
    for (const auto& res : m_ResArray)
        Log::i(res->name());
}

bool ResLoader::IsAllResLoadSuccess() const
{
    // An empty loader also answers true.
    return std::all_of(m_ResArray.begin(), m_ResArray.end(),
                       [](const std::shared_ptr<IRes>& res) { return res->resState() == eResState::kReady; });
}

// Clears what the next Allocate must not inherit. m_Strategy may stay, since Allocate sets it each
// time.
void ResLoader::OnCacheReset()
{
    Forget(this);
    ReleaseAllRes();
    m_LoaderName.clear();
}

std::shared_ptr<IRes> ResLoader::FindHeld(const std::string& name) const
{
    for (auto it = m_ResArray.rbegin(); it != m_ResArray.rend(); ++it)
        if ((*it)->name() == name)
            return *it;
    return nullptr;
}

void ResLoader::AddCallbackRecord(const ResListener& listener, const std::shared_ptr<IRes>& res)
{
    m_CallbackRecardList.push_back({listener, res});
}

void ResLoader::UnregisterCallbacks(const IRes& res)
{
    for (auto it = m_CallbackRecardList.begin(); it != m_CallbackRecardList.end();)
    {
        if (it->IsRes(res))
        {
            it->Release();
            it = m_CallbackRecardList.erase(it);
        }
        else
            ++it;
    }
}

// Matches by object, not by name, and tells whether an entry was removed, so callers lower
// m_LoadingCount just for resources that were in the list.
bool ResLoader::RemoveFrom(std::list<std::shared_ptr<IRes>>& list, const IRes& res)
{
    auto found = std::find_if(list.begin(), list.end(),
                              [&res](const std::shared_ptr<IRes>& entry) { return entry.get() == &res; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// When a release takes away the last pending resource, the listener is dropped without being
// called: a load ended by release does not count as finished.
void ResLoader::CountDownFromRelease()
{
    if (--m_LoadingCount == 0)
        m_Listener = {};
}

} // namespace Lumo
