#pragma once
// The resource update facility: the packages to update, a check of all of them against the server, and their
// update one after another. A package whose update failed is tried again after ResUpdateConfig::retrySeconds, at
// most ResUpdateConfig::kMaxRetries times in a run; the files in use stay the previous ones meanwhile.
//   ResUpdateMgr::S()->StartConfiguredUpdate();   // every package of the table, when a server is set
//
// Decisions:
// - With no server address (the shipped settings) nothing is checked or fetched.
// - Events carry the package name and the result, on the main thread.
// Main thread only.
#include "Engine/Events/Event.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResPackage.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResPackageHandler.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class ResUpdateMgr : public TSingleton<ResUpdateMgr>
{
public:
    struct ResPackageWrap
    {
        std::shared_ptr<ResPackage> package;
        std::unique_ptr<ResPackageHandler> handler;
        std::function<void(bool)> onResult;
    };

    void OnSingletonInit() override {}
    ~ResUpdateMgr() override;

    Engine::Event<const std::string&, bool> onCheckResult;
    Engine::Event<const std::string&, bool> onUpdateResult;

    void AddPackage(std::shared_ptr<ResPackage> package, std::function<void(bool)> onResult = {});
    // Checks every package; `callback` gets whether all checks succeeded.
    void CheckUpdate(std::function<void(bool)> callback);
    void StartUpdate();
    void Clear();
    // Adds every package of the loaded table, then checks and updates them; nothing without a server address.
    void StartConfiguredUpdate();

    bool isUpdateing() const { return m_IsUpdating; }
    bool needUpdate() const;
    int needUpdateFileCount() const;
    int64_t needUpdateFileSize() const;
    int alreadyUpdateFileCount() const;
    int64_t alreadyUpdateFileSize() const;
    const ResPackageHandler* currentHandler() const;

private:
    void CheckFrom(size_t index, bool allOk, std::function<void(bool)> callback);
    void UpdateFrom(size_t index);
    void ScheduleRetry();

    std::vector<ResPackageWrap> m_Packages;
    size_t m_Current = 0;
    bool m_IsUpdating = false;
    bool m_AnyFailed = false;
    int m_Retries = 0;
    int m_RetryTimer = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Lumo
