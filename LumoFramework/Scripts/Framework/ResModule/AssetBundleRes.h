#pragma once
// A bundle named in the asset-bundle table, loaded from "export_bundles/<name>" (the downloaded copy in the data
// folder's "Res/" when it exists, else the package's); its dependencies are the bundles the table says it needs.
//
// Decisions:
// - A bundle name that is not a safe relative path is never turned into a file path; it fails like a missing file.
// - An asynchronous load whose request ends without a bundle fails (listeners told false, "Failed Load
//   AssetBundle:"), as the synchronous path does, instead of becoming ready with no bundle.
// Main thread only.
#include "Engine/Resources/AssetBundleCreateRequest.h"
#include "LumoFramework/Scripts/Framework/ResModule/AbstractRes.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class AssetBundleRes : public AbstractRes
{
public:
    // Bundles currently loaded through bundle resources.
    static inline int s_ActiveCount = 0;

    static std::shared_ptr<AssetBundleRes> Allocate(const std::string& name);

    bool LoadSync() override;
    void LoadAsync() override;
    std::vector<std::string> GetDependResList() const override { return m_DependResList; }
    bool UnloadImage(bool flag) override;
    void AcceptLoaderStrategySync(IResLoader* loader, IResLoaderStrategy* strategy) override;
    void AcceptLoaderStrategyAsync(IResLoader* loader, IResLoaderStrategy* strategy) override;
    Engine::Routine StartIEnumeratorTask(Run<> finishCallback) override;
    void Recycle2Cache() override;
    void OnCacheReset() override;

protected:
    float CalculateProgress() const override;
    void OnReleaseRes() override;

private:
    static Engine::Routine LoadRoutine(std::shared_ptr<AssetBundleRes> self, Run<> finishCallback);
    // The bundle's file, or "" for a name that must not become a path.
    std::string BundlePath() const;
    void OnBundleLoaded(Engine::Object* bundle);

    bool m_UnloadFlag = true;
    std::vector<std::string> m_DependResList;
    std::shared_ptr<Engine::AssetBundleCreateRequest> m_AssetBundleCreateRequest;
};

} // namespace Lumo
