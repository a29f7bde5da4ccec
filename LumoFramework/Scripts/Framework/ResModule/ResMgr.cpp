/*
 * Builds the asset table at start-up, hands out one shared resource object per name, runs loading
 * routines from a bounded queue and unloads what nobody references. ReloadABTable reads the
 * shipped tables first, lets ProcessNewInstall compare them with the previous install and delete
 * outdated downloads, and only then adds the downloaded tables. From then on GetRes fills the map
 * and the list together, and Update takes entries out of both once the dirty flag is set.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Routines/Coroutine.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/ABUnitHelper.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetBundleRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"
#include "LumoFramework/Scripts/Framework/ResModule/FileMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateInstaller.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <cstdint>

namespace Lumo
{

namespace
{

// Cuts a 64-bit build time to what a PlayerPrefs int can hold. The upper half is dropped, so
// 0x100000005 becomes 5, and 0xFFFFFFFF becomes -1.
int32_t Low32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu));
}

} // namespace

void ResMgr::Init()
{
    Log::Log_FrameWork("[ResMgr] init");
    ReloadABTable();
}

void ResMgr::ReloadABTable()
{
    ResUpdateInstaller::CompletePending(); // before any table is read, so a run sees one whole set of files
    AssetDataTable* table = AssetDataTable::S();
    table->Reset();
    std::vector<std::string> shipped;
    FileMgr::S()->GetFileInInner(AssetDataPackage::kFileName, shipped);
    for (const std::string& path : shipped)
        table->LoadPackageFromFile(path);
    // Has to stay between the two loops: the table holds just the shipped packages here, and those
    // are what the build time check and the late list are meant to compare with.
    ProcessNewInstall();
    std::vector<std::string> downloaded;
    PathHelper::GetFileInFolder(PathHelper::persistentDataPath4Res(), AssetDataPackage::kFileName, &downloaded);
    for (const std::string& path : downloaded)
        table->LoadPackageFromFile(path);
    table->SetI18NRes("EN");
}

bool ResMgr::CheckIsNewInstall() const
{
    const std::string key = Engine::PlayerPrefs::GetString(INNER_RES_PACKAGE, "");
    if (key.empty())
        return true;
    std::shared_ptr<AssetDataPackage> package = AssetDataTable::S()->GetAssetDataPackage(key);
    if (!package)
        return true;
    const uint32_t shipped = static_cast<uint32_t>(Low32(package->buildTime()));
    const uint32_t stored = static_cast<uint32_t>(Engine::PlayerPrefs::GetInt(INNER_RES_BUILDTIME, 0));
    // Subtracting as unsigned lets the truncated times wrap instead of overflowing. A distance of
    // one either way still counts as the same install: stored 1000 against shipped 1001 gives 1
    // and is not new, while 1002 gives 2 and is.
    const int32_t difference = static_cast<int32_t>(shipped - stored);
    return difference < -1 || difference > 1;
}

void ResMgr::ProcessNewInstall()
{
    const bool fresh = CheckIsNewInstall();
    Log::i(std::string("Check Is New Install:") + (fresh ? "True" : "False"));
    if (!fresh)
        return;
    AssetDataTable downloadedTable;
    std::vector<std::string> downloaded;
    PathHelper::GetFileInFolder(PathHelper::persistentDataPath4Res(), AssetDataPackage::kFileName, &downloaded);
    for (const std::string& path : downloaded)
        downloadedTable.LoadPackageFromFile(path);
    AssetDataTable* table = AssetDataTable::S();
    for (const ABUnit& unit : ABUnitHelper::CalculateLateList(&downloadedTable, table, false))
    {
        if (!AssetDataPackage::IsValidBundleName(unit.abName))
            continue;
        const std::string stale = PathHelper::AssetBundleName2PersistPath(unit.abName);
        if (IOHelper::IsFileExist(stale))
            IOHelper::DeleteFile(stale);
    }
    // With no shipped package nothing is stored, so the next start counts as a new install again.
    // Otherwise the first package stands for the whole install, and CheckIsNewInstall looks up
    // that same key.
    const auto& packages = table->allAssetDataPackages();
    if (packages.empty())
        return;
    Engine::PlayerPrefs::SetString(INNER_RES_PACKAGE, packages.front()->key());
    Engine::PlayerPrefs::SetInt(INNER_RES_BUILDTIME, Low32(packages.front()->buildTime()));
    Engine::PlayerPrefs::Save();
}

std::shared_ptr<IRes> ResMgr::GetRes(const std::string& name, bool createNew)
{
    auto found = m_ResDictionary.find(name);
    if (found != m_ResDictionary.end())
        return found->second;
    if (!createNew)
        return nullptr;
    std::shared_ptr<IRes> res = ResFactory::Create(name);
    if (!res)
        return nullptr;
    // Map and list must hold the same resources, since Update walks the list and erases from both.
    // A name the factory cannot create is not remembered, so a later request tries again.
    m_ResDictionary.emplace(name, res);
    m_ResList.push_back(res);
    return res;
}

void ResMgr::PostIEnumeratorTask(std::shared_ptr<IEnumeratorTask> task)
{
    if (!task)
        return;
    m_IEnumeratorTaskStack.push_back(std::move(task));
    TryStartNextIEnumeratorTask();
}

// Starts at once, outside the queue: it neither waits for a free slot nor counts towards the
// limit.
void ResMgr::PostEnumeratorTask(const EnumeratorTask& task)
{
    if (task)
        StartCoroutine(task());
}

void ResMgr::PostIEnumerator(Engine::Routine routine)
{
    StartCoroutine(std::move(routine));
}

void ResMgr::Dump() const
{
    std::string text =
        "## BEGIN DUMP ALL AssetBundle State# ActiveCount:" + std::to_string(AssetBundleRes::s_ActiveCount);
    for (const auto& res : m_ResList)
        if (dynamic_cast<const AssetBundleRes*>(res.get()))
            text += "\n    #ABName:" + res->name();
    text += "\n## END DUMP ALL AssetBundle State";
    Log::i(text);
}

void ResMgr::Update()
{
    if (!m_IsWorking || !m_IsResMapDirty)
        return;
    // Cleared before the pass, so a reference dropped while resources are being released can mark
    // the map dirty again for the next frame.
    m_IsResMapDirty = false;
    // Runs backwards so that erasing moves only entries already visited: removing index 3 of 5
    // shifts index 4 down, and the loop goes on with 2.
    for (std::size_t i = m_ResList.size(); i-- > 0;)
    {
        // This copy keeps the resource alive after both containers let go of it, for the name
        // lookup and Recycle2Cache below.
        std::shared_ptr<IRes> res = m_ResList[i];
        if (res->refCount() > 0 || res->resState() == eResState::kLoading || !res->ReleaseRes())
            continue;
        m_ResList.erase(m_ResList.begin() + static_cast<std::ptrdiff_t>(i));
        m_ResDictionary.erase(res->name());
        res->Recycle2Cache();
    }
}

void ResMgr::TryStartNextIEnumeratorTask()
{
    if (m_IEnumeratorTaskStack.empty() || m_CurrentCoroutineCount >= m_MaxCoroutineCount)
        return;
    std::shared_ptr<IEnumeratorTask> task = std::move(m_IEnumeratorTaskStack.front());
    m_IEnumeratorTaskStack.pop_front();
    // Counted before the start, so a task that finishes inside StartCoroutine does not take the
    // count below zero.
    ++m_CurrentCoroutineCount;
    StartCoroutine(task->StartIEnumeratorTask(Run<>::Bind(this, &ResMgr::OnIEnumeratorTaskFinish)));
}

// Each started task must call this exactly once. A missing call would keep its slot occupied for
// good, and a second one would let more routines run than the maximum.
void ResMgr::OnIEnumeratorTaskFinish()
{
    --m_CurrentCoroutineCount;
    TryStartNextIEnumeratorTask();
}

} // namespace Lumo
