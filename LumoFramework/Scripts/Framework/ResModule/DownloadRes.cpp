/*
 * Carries the steps that web-request loads share. LoadAsync marks the resource as loading and goes
 * through OnDownLoadResult to the manager's queue, which gets its routine from
 * StartIEnumeratorTask. That routine sends the request, waits for it and ends the load as ready or
 * failed. SetUrl has to come before the load, because requestUrl reads the stored address by
 * default.
 */
#include "LumoFramework/Scripts/Framework/ResModule/DownloadRes.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <cstdint>
#include <fmt/format.h>

namespace Lumo
{

namespace
{

// FNV-1a over the address's bytes: stable across runs and platforms.
std::int32_t UrlHash(const std::string& url)
{
    // Unsigned arithmetic wraps modulo 2^32, which the hash relies on. The signed result can be
    // negative: "a" hashes to 0xE40C292C, which SetUrl turns into "Photo_-468965076".
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : url)
        hash = (hash ^ c) * 16777619u;
    return static_cast<std::int32_t>(hash);
}

} // namespace

void DownloadRes::LoadAsync()
{
    if (!CheckLoadAble() || m_Name.empty())
        return;
    m_ResState = eResState::kLoading;
    OnDownLoadResult(true);
}

void DownloadRes::OnDownLoadResult(bool result)
{
    if (!result)
    {
        OnResLoadFailed();
        return;
    }
    // With no holder left nothing is queued, and the state goes back to waiting instead of staying
    // at loading.
    if (refCount() <= 0)
    {
        m_ResState = eResState::kWaiting;
        return;
    }
    if (ResMgr* mgr = ResMgr::S())
        mgr->PostIEnumeratorTask(std::static_pointer_cast<DownloadRes>(shared_from_this()));
}

Engine::Routine DownloadRes::StartIEnumeratorTask(Run<> finishCallback)
{
    return LoadRoutine(std::static_pointer_cast<DownloadRes>(shared_from_this()), std::move(finishCallback));
}

// Static, with the resource passed as a shared_ptr: the coroutine frame then keeps it alive across
// the wait, which a bare `this` would not do.
Engine::Routine DownloadRes::LoadRoutine(std::shared_ptr<DownloadRes> self, Run<> finishCallback)
{
    // The references are counted again here because holders may have let go between the posting
    // and the start of the routine.
    if (self->refCount() <= 0)
    {
        self->OnResLoadFailed();
        finishCallback();
        co_return;
    }
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(self->requestUrl());
    self->m_WWW = request;
    request->SendWebRequest();
    // A named wait: g++ 12 copies a temporary yielded operand bitwise, so its predicate would be freed twice.
    Engine::WaitUntil done{[request] { return request->isDone(); }};
    co_yield std::move(done);
    // Progress reads 0 from here on; the local `request` still keeps the answer alive for
    // TakeResult.
    self->m_WWW = nullptr;
    if (!request->error().empty())
    {
        Engine::Debug::LogError(fmt::format("Res:{0}, WWW Errors:{1}", self->m_Url, request->error()));
        self->OnResLoadFailed();
    }
    else if (!request->isDone())
    {
        Engine::Debug::LogError(self->notDoneText() + self->m_Url);
        self->OnResLoadFailed();
    }
    else if (self->refCount() <= 0 || !self->TakeResult(*request))
        self->OnResLoadFailed();
    else
        self->SetResState(eResState::kReady);
    finishCallback();
}

std::string DownloadRes::localResPath() const
{
    return PathHelper::persistentDataPath4Photo() + m_HashCode;
}

void DownloadRes::SetUrl(const std::string& url)
{
    if (url.empty())
        return;
    m_Url = url;
    m_HashCode = "Photo_" + std::to_string(UrlHash(url));
}

float DownloadRes::CalculateProgress() const
{
    return m_WWW ? m_WWW->downloadProgress() : 0.0f;
}

} // namespace Lumo
