/*
 * Drives the packages' handlers strictly one at a time, first through a check pass and then
 * through an update pass. CheckFrom and UpdateFrom each start one handler and move to the next
 * index from its callback, so the position lives in the callbacks and not in a loop. An update
 * pass with a failure ends in ScheduleRetry, whose timer calls StartUpdate again. Handler and
 * timer callbacks hold a weak reference to m_Alive; Clear replaces that flag, which turns
 * callbacks from before it into no-ops.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateMgr.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataPackage.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateConfig.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"

#include <algorithm>

namespace Lumo
{

namespace
{

// The folder between "export_tables/" and the table file's name in a table's path; empty when there is none.
std::string PackageFolder(const std::string& tablePath)
{
    const std::string marker = ResPackage::kTableFolder;
    const size_t at = tablePath.rfind(marker);
    const size_t end = tablePath.rfind('/');
    // With the marker "export_tables/" (14 characters), "x/export_tables/ui/t.bin" has at 2 and
    // end 18, which gives "ui". In "export_tables/t.bin" the last slash belongs to the marker
    // itself (13 <= 14), so there is no folder.
    if (at == std::string::npos || end == std::string::npos || end <= at + marker.size())
        return "";
    std::string folder = tablePath.substr(at + marker.size(), end - at - marker.size());
    return AssetDataPackage::IsValidBundleName(folder) ? folder : "";
}

} // namespace

ResUpdateMgr::~ResUpdateMgr()
{
    Clear();
}

void ResUpdateMgr::AddPackage(std::shared_ptr<ResPackage> package, std::function<void(bool)> onResult)
{
    if (!package)
        return;
    const bool known =
        std::any_of(m_Packages.begin(), m_Packages.end(),
                    [&](const ResPackageWrap& wrap) { return wrap.package->packageName() == package->packageName(); });
    // The first package of a name stays with its own onResult; the later one and its callback are
    // dropped.
    if (known)
        return;
    // The handler takes its share of the package first, because the next line moves the pointer
    // away.
    auto handler = std::make_unique<ResPackageHandler>(package);
    m_Packages.push_back({std::move(package), std::move(handler), std::move(onResult)});
}

void ResUpdateMgr::CheckUpdate(std::function<void(bool)> callback)
{
    if (ResUpdateConfig::RES_WEB_URL().empty())
    {
        Log::i("[ResUpdate] no resource server, nothing to check");
        // This call comes before CheckUpdate returns, so a caller must be ready for its callback
        // at once.
        if (callback)
            callback(false);
        return;
    }
    // Starts from true, so a check with no packages reports success.
    CheckFrom(0, true, std::move(callback));
}

void ResUpdateMgr::CheckFrom(size_t index, bool allOk, std::function<void(bool)> callback)
{
    if (index >= m_Packages.size())
    {
        if (callback)
            callback(allOk);
        return;
    }
    std::weak_ptr<bool> alive = m_Alive;
    const std::string name = m_Packages[index].package->packageName();
    m_Packages[index].handler->CheckUpdateList(
        [this, alive, index, allOk, name, callback](bool result)
        {
            if (!alive.lock())
                return;
            onCheckResult(name, result);
            // A failed check does not stop the pass, but its false sticks: results true, false,
            // true end in callback(false).
            CheckFrom(index + 1, allOk && result, callback);
        });
}

void ResUpdateMgr::StartUpdate()
{
    if (m_IsUpdating)
        return;
    m_IsUpdating = true;
    m_AnyFailed = false;
    UpdateFrom(0);
}

void ResUpdateMgr::UpdateFrom(size_t index)
{
    // Set before the end test, so after the last package it equals the package count and
    // currentHandler has nothing to point at.
    m_Current = index;
    if (index >= m_Packages.size())
    {
        // Must be cleared before a retry can run, since StartUpdate returns at once while it is
        // set.
        m_IsUpdating = false;
        if (m_AnyFailed)
            ScheduleRetry();
        return;
    }
    ResPackageWrap& wrap = m_Packages[index];
    // A package with nothing to fetch is passed over without an event or an onResult call.
    if (!wrap.handler->needUpdate())
    {
        UpdateFrom(index + 1);
        return;
    }
    std::weak_ptr<bool> alive = m_Alive;
    wrap.handler->StartUpdate(
        [this, alive, index](bool result)
        {
            if (!alive.lock())
                return;
            // Looked up again by index: AddPackage may have grown the vector during the download,
            // which would leave the earlier reference dangling.
            ResPackageWrap& done = m_Packages[index];
            m_AnyFailed = m_AnyFailed || !result;
            onUpdateResult(done.package->packageName(), result);
            if (done.onResult)
                done.onResult(result);
            UpdateFrom(index + 1);
        });
}

void ResUpdateMgr::ScheduleRetry()
{
    // With a limit of 3, a failed first pass can be followed by three more. Clear sets the count
    // back to 0.
    if (m_Retries >= ResUpdateConfig::kMaxRetries)
        return;
    ++m_Retries;
    std::weak_ptr<bool> alive = m_Alive;
    m_RetryTimer = Timer::S()->Post2Really(Run<int>(
                                               [this, alive](int)
                                               {
                                                   if (!alive.lock())
                                                       return;
                                                   // Reset before StartUpdate, because that call may
                                                   // end in a new ScheduleRetry whose timer id must not
                                                   // be overwritten.
                                                   m_RetryTimer = 0;
                                                   StartUpdate();
                                               }),
                                           ResUpdateConfig::retrySeconds());
}

void ResUpdateMgr::Clear()
{
    // The old flag expires here, before the handlers are destroyed, so a callback arriving during
    // or after that finds it gone and leaves m_Packages alone.
    m_Alive = std::make_shared<bool>(true);
    if (m_RetryTimer != 0)
        if (Timer* timer = Timer::S())
            timer->Cancel(m_RetryTimer);
    m_RetryTimer = 0;
    m_Packages.clear();
    m_IsUpdating = false;
    m_Retries = 0;
}

void ResUpdateMgr::StartConfiguredUpdate()
{
    if (ResUpdateConfig::RES_WEB_URL().empty())
        return;
    for (const auto& package : AssetDataTable::S()->allAssetDataPackages())
        AddPackage(std::make_shared<ResPackage>(package->key(), PackageFolder(package->folderPath())));
    // The check's overall result is ignored, so one package's failed check does not hold back the
    // others.
    CheckUpdate([this](bool) { StartUpdate(); });
}

bool ResUpdateMgr::needUpdate() const
{
    return std::any_of(m_Packages.begin(), m_Packages.end(),
                       [](const ResPackageWrap& wrap) { return wrap.handler->needUpdate(); });
}

int ResUpdateMgr::needUpdateFileCount() const
{
    int count = 0;
    for (const ResPackageWrap& wrap : m_Packages)
        count += wrap.handler->needUpdateFileCount();
    return count;
}

int64_t ResUpdateMgr::needUpdateFileSize() const
{
    int64_t size = 0;
    for (const ResPackageWrap& wrap : m_Packages)
        size += wrap.handler->needUpdateFileSize();
    return size;
}

int ResUpdateMgr::alreadyUpdateFileCount() const
{
    int count = 0;
    for (const ResPackageWrap& wrap : m_Packages)
        count += wrap.handler->alreadyUpdateFileCount();
    return count;
}

int64_t ResUpdateMgr::alreadyUpdateFileSize() const
{
    int64_t size = 0;
    for (const ResPackageWrap& wrap : m_Packages)
        size += wrap.handler->alreadyUpdateFileSize();
    return size;
}

const ResPackageHandler* ResUpdateMgr::currentHandler() const
{
    return m_IsUpdating && m_Current < m_Packages.size() ? m_Packages[m_Current].handler.get() : nullptr;
}

} // namespace Lumo
