#pragma once
// Owns every resource of the process: one resource object per name (created on first request through
// ResFactory), a first-in-first-out queue of loading routines of which at most eight run at once, and an unload
// pass in the frame after some loader dropped a reference. At start-up it builds the asset-bundle table from the
// package's table files and the downloaded ones in the data folder's "Res/".
// A component singleton on "[Tools]/ResMgr": its routines run on that object and its Update is the unload pass.
//
// Decisions:
// - Resources are held as shared_ptr in the map and the creation-ordered list; the queue holds its tasks the same
//   way, so a waiting resource cannot disappear before its routine starts.
// - Waiting tasks start when they are posted or when a running one finishes, never in the frame step.
// - Bundle files named by a downloaded table are deleted only after the table passed the name checks of
//   AssetDataPackage, so a delete never leaves the data folder's "Res/export_bundles/".
// Main thread only.
#include "Engine/Routines/Routine.h"
#include "LumoFramework/Scripts/Framework/ResModule/IEnumeratorTask.h"
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Lumo
{

class ResMgr : public TMonoSingleton<ResMgr>
{
public:
    static constexpr TMonoSingletonName singletonName{"[Tools]/ResMgr"};
    static constexpr const char* INNER_RES_PACKAGE = "eirp_1988520905";
    static constexpr const char* INNER_RES_BUILDTIME = "eirv_1988520905";

    using EnumeratorTask = std::function<Engine::Routine()>;

    void Init();
    void ReloadABTable();

    std::shared_ptr<IRes> GetRes(const std::string& name, bool createNew = false);
    // Throws std::bad_cast when the resource is of another kind.
    template <class R>
    std::shared_ptr<R> GetRes(const std::string& name)
    {
        std::shared_ptr<IRes> res = GetRes(name, false);
        if (!res)
            return nullptr;
        std::shared_ptr<R> cast = std::dynamic_pointer_cast<R>(res);
        if (!cast)
            throw std::bad_cast();
        return cast;
    }
    template <class R>
    R* GetAsset(const std::string& name)
    {
        std::shared_ptr<IRes> res = GetRes(name, false);
        return res ? dynamic_cast<R*>(res->asset()) : nullptr;
    }

    int totalResCount() const { return static_cast<int>(m_ResList.size()); }
    void SetResMapDirty() { m_IsResMapDirty = true; }

    void PostIEnumeratorTask(std::shared_ptr<IEnumeratorTask> task);
    void PostEnumeratorTask(const EnumeratorTask& task);
    void PostIEnumerator(Engine::Routine routine);

    // Routines started from the queue and not finished, and tasks still waiting, for tests and the debug overlay.
    int currentCoroutineCount() const { return m_CurrentCoroutineCount; }
    int waitingTaskCount() const { return static_cast<int>(m_IEnumeratorTaskStack.size()); }

    void Dump() const;

protected:
    void Update() override;

private:
    void TryStartNextIEnumeratorTask();
    void OnIEnumeratorTaskFinish();
    void ProcessNewInstall();
    bool CheckIsNewInstall() const;

    std::unordered_map<std::string, std::shared_ptr<IRes>> m_ResDictionary;
    std::vector<std::shared_ptr<IRes>> m_ResList;
    int m_CurrentCoroutineCount = 0;
    int m_MaxCoroutineCount = 8;
    std::deque<std::shared_ptr<IEnumeratorTask>> m_IEnumeratorTaskStack;
    bool m_IsWorking = true;
    bool m_IsResMapDirty = false;
};

} // namespace Lumo
