#pragma once
// Base of the kinds fetched through an engine web request (downloaded images and texts, local audio files). The
// load is asynchronous only: LoadAsync posts the resource to the manager's queue, whose routine sends the request,
// waits for it and hands the answer to the kind (TakeResult).
//
// Decisions:
// - A request that fails logs "Res:{0}, WWW Errors:{1}" (the address and the request's error, which for an HTTP
//   error status is the status line), so a 404 never becomes a ready resource.
// - An answer the kind cannot use (an image or sound that does not decode) fails the load after the engine's own
//   error line, instead of becoming ready with no asset.
// - The request is kept in m_WWW only while the routine waits for it, for progress; World::Reset drops the request
//   and stops the routine together with the manager.
// Main thread only.
#include "Engine/Net/WebRequest.h"
#include "LumoFramework/Scripts/Framework/ResModule/AbstractRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/IDownloadTask.h"

#include <memory>
#include <string>

namespace Lumo
{

class DownloadRes : public AbstractRes, public IDownloadTask
{
public:
    bool LoadSync() override { return false; }
    void LoadAsync() override;
    Engine::Routine StartIEnumeratorTask(Run<> finishCallback) override;

    const std::string& url() const override { return m_Url; }
    std::string localResPath() const override;
    bool needDownload() const override { return refCount() > 0; }
    bool logError() const override { return true; }
    int fileSize() const override { return 1; }
    bool OnValidCheck(const std::string&) override { return true; }
    void SetDownloadProgress(int, int) override {}
    void DeleteOldResFile() override {}
    void OnDownLoadResult(bool result) override;

protected:
    // An empty address is ignored; otherwise it is kept with its hash code ("Photo_" + 32-bit hash).
    void SetUrl(const std::string& url);
    // What the request fetches; the address itself unless the kind says otherwise.
    virtual std::string requestUrl() const { return m_Url; }
    // The line logged, followed by the address, when the request ended unfinished.
    virtual std::string notDoneText() const = 0;
    // Takes the successful answer; false when it cannot be used.
    virtual bool TakeResult(const Engine::WebRequest& request) = 0;
    float CalculateProgress() const override;

    std::string m_Url;
    std::string m_HashCode;
    std::shared_ptr<Engine::WebRequest> m_WWW;

private:
    static Engine::Routine LoadRoutine(std::shared_ptr<DownloadRes> self, Run<> finishCallback);
};

} // namespace Lumo
