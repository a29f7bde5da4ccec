#pragma once
// A built-in resource: "Resources/" + its path inside the package's Resources/ folder, without extension.
//
// Decisions:
// - An asynchronous load that finishes without an asset fails (listeners told false, "Failed to Load Asset From
//   Resources:"), as the synchronous path does, instead of becoming ready with no asset.
// Main thread only.
#include "Engine/Resources/ResourceRequest.h"
#include "LumoFramework/Scripts/Framework/ResModule/BaseRes.h"

#include <memory>
#include <string>

namespace Lumo
{

class InternalRes : public BaseRes
{
public:
    static constexpr const char* PREFIX_KEY = "Resources/";

    static std::shared_ptr<InternalRes> Allocate(const std::string& name);

    bool LoadSync() override;
    void LoadAsync() override;
    void AcceptLoaderStrategySync(IResLoader* loader, IResLoaderStrategy* strategy) override;
    void AcceptLoaderStrategyAsync(IResLoader* loader, IResLoaderStrategy* strategy) override;
    Engine::Routine StartIEnumeratorTask(Run<> finishCallback) override;
    void Recycle2Cache() override;

protected:
    float CalculateProgress() const override;

private:
    static Engine::Routine LoadRoutine(std::shared_ptr<InternalRes> self, Run<> finishCallback);
    std::string path() const;
    // Stores the asset and becomes ready, or fails with the error line when there is none.
    bool Finish(Engine::Object* loaded);

    std::shared_ptr<Engine::ResourceRequest> m_ResourceRequest;
};

} // namespace Lumo
