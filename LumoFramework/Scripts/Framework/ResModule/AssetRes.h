#pragma once
// An asset inside a bundle, named in the asset-bundle table; it depends on exactly its bundle, so a loader always
// brings the bundle in first, and it holds the bundle while it loads from it.
//
// Decisions:
// - An asynchronous load of an asset whose bundle the table does not name fails at once (listeners told false),
//   so the loader waiting for it still finishes.
// Main thread only.
#include "Engine/Resources/AssetBundleRequest.h"
#include "LumoFramework/Scripts/Framework/ResModule/BaseRes.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class AssetBundle;
}

namespace Lumo
{

class AssetRes : public BaseRes
{
public:
    static std::shared_ptr<AssetRes> Allocate(const std::string& name);

    bool LoadSync() override;
    void LoadAsync() override;
    std::vector<std::string> GetDependResList() const override { return m_AssetBundleArray; }
    void AcceptLoaderStrategySync(IResLoader* loader, IResLoaderStrategy* strategy) override;
    void AcceptLoaderStrategyAsync(IResLoader* loader, IResLoaderStrategy* strategy) override;
    Engine::Routine StartIEnumeratorTask(Run<> finishCallback) override;
    void Recycle2Cache() override;
    void OnCacheReset() override;

protected:
    void InitAssetBundleName();
    // The loaded bundle this asset comes from; nullptr, after the error line, when it is not loaded.
    Engine::AssetBundle* FindBundle() const;
    float CalculateProgress() const override;

    std::vector<std::string> m_AssetBundleArray;

private:
    static Engine::Routine LoadRoutine(std::shared_ptr<AssetRes> self, Run<> finishCallback);

    std::shared_ptr<Engine::AssetBundleRequest> m_AssetBundleRequest;
};

} // namespace Lumo
