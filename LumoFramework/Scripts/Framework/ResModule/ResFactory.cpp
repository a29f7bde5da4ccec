/*
 * Chooses and runs the creator for a resource name. Create(name) asks the table creator first and
 * then walks the registered creators from newest to oldest, while Create(name, assetType) skips
 * the lookup and goes straight to CreateOfType. All of this shares one FactoryState, filled by
 * EnsureInit, which the public entry points call before using the creators. The Allocate methods
 * of the pooled resources call it too, so the pool limits also hold for a resource allocated
 * directly.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetBundleRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/HotUpdateRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/InternalRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/LocalAudioRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/NetImageRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/NetTextRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/SceneRes.h"

#include <vector>

namespace Lumo
{

namespace
{

struct FactoryState
{
    bool initialised = false;
    std::vector<std::shared_ptr<ResFactory::IResCreatorWrap>> creators;
    std::shared_ptr<ResFactory::IResCreatorWrap> tableCreator;
};

FactoryState& State()
{
    // Built on the first call, so it does not depend on the order in which other files' statics
    // are initialised.
    static FactoryState state;
    return state;
}

std::shared_ptr<IRes> CreateOfType(const std::string& name, short type)
{
    switch (type)
    {
    case eResType::kAssetBundle:
        return AssetBundleRes::Allocate(name);
    case eResType::kABAsset:
        return AssetRes::Allocate(name);
    case eResType::kABScene:
        return SceneRes::Allocate(name);
    case eResType::kInternal:
        return InternalRes::Allocate(name);
    case eResType::kNetImageRes:
        return NetImageRes::Allocate(name);
    case eResType::kHotUpdateRes:
        return HotUpdateRes::Allocate(name);
    // Net texts and local audio have no case here; they are reached through their name prefixes.
    default:
        return nullptr;
    }
}

} // namespace

bool ResFactory::AssetResCreatorWrap::CheckResType(const std::string& name) const
{
    return AssetDataTable::S()->GetAssetData(name).has_value();
}

std::shared_ptr<IRes> ResFactory::AssetResCreatorWrap::CreateRes(const std::string& name) const
{
    std::optional<AssetData> data = AssetDataTable::S()->GetAssetData(name);
    // Checked again because CreateRes can be called without CheckResType. Table entries are
    // limited to types up to kABScene; a higher type gives null.
    if (!data || data->assetType() > eResType::kABScene)
        return nullptr;
    return CreateOfType(name, data->assetType());
}

void ResFactory::EnsureInit()
{
    FactoryState& state = State();
    if (state.initialised)
        return;
    // Set before the registrations below: they pass through RegisterResCreateWarp, which calls
    // EnsureInit again and would recurse without end if the flag were still false.
    state.initialised = true;
    Engine::World::RegisterReset("Lumo.ResFactory",
                                 []
                                 {
                                     FactoryState& s = State();
                                     // Clearing the flag makes the next EnsureInit rebuild the
                                     // creators, so custom ones must be registered again after a
                                     // reset.
                                     s.initialised = false;
                                     s.creators.clear();
                                     s.tableCreator.reset();
                                     AssetBundleRes::s_ActiveCount = 0;
                                 });
    // Kinds not listed here, such as NetTextRes, keep whatever limit their pool has.
    ObjectPool<AssetBundleRes>::S()->SetMaxCacheCount(20);
    ObjectPool<AssetRes>::S()->SetMaxCacheCount(40);
    ObjectPool<InternalRes>::S()->SetMaxCacheCount(40);
    ObjectPool<NetImageRes>::S()->SetMaxCacheCount(20);
    ObjectPool<LocalAudioRes>::S()->SetMaxCacheCount(5);
    state.creators.clear();
    state.tableCreator = std::make_shared<AssetResCreatorWrap>();
    RegisterResCreate(InternalRes::PREFIX_KEY, [](const std::string& name) { return InternalRes::Allocate(name); });
    RegisterResCreate(NetImageRes::PREFIX_KEY, [](const std::string& name) { return NetImageRes::Allocate(name); });
    RegisterResCreate(NetTextRes::PREFIX_KEY, [](const std::string& name) { return NetTextRes::Allocate(name); });
    RegisterResCreate(HotUpdateRes::PREFIX_KEY, [](const std::string& name) { return HotUpdateRes::Allocate(name); });
    RegisterResCreate(LocalAudioRes::PREFIX_KEY, [](const std::string& name) { return LocalAudioRes::Allocate(name); });
}

std::shared_ptr<IRes> ResFactory::Create(const std::string& name)
{
    EnsureInit();
    FactoryState& state = State();
    // Once the table knows the name, its answer is final: a null from CreateRes is returned
    // without trying the prefixes.
    if (state.tableCreator->CheckResType(name))
        return state.tableCreator->CreateRes(name);
    // Newest first lets a later registration override a default: a second creator for "NetImage:"
    // is found before the built-in one.
    for (auto it = state.creators.rbegin(); it != state.creators.rend(); ++it)
        if ((*it)->CheckResType(name))
            return (*it)->CreateRes(name);
    Engine::Debug::LogError("Not Find ResCreate For Res:" + name);
    return nullptr;
}

std::shared_ptr<IRes> ResFactory::Create(const std::string& name, short assetType)
{
    EnsureInit();
    std::shared_ptr<IRes> res = CreateOfType(name, assetType);
    if (!res)
        Engine::Debug::LogError("Invalid assetType :" + std::to_string(assetType));
    return res;
}

void ResFactory::RegisterResCreate(const std::string& key, ResCreator creator)
{
    // An empty key is refused because every name starts with it, so such a creator would hide all
    // those registered earlier.
    if (!creator || key.empty())
    {
        Engine::Debug::LogError("Register InValid Creator.");
        return;
    }
    RegisterResCreateWarp(std::make_shared<ResCreatorWrap>(key, std::move(creator)));
}

void ResFactory::RegisterResCreateWarp(std::shared_ptr<IResCreatorWrap> wrap)
{
    if (!wrap)
    {
        Engine::Debug::LogError("Register InValid Wrap.");
        return;
    }
    // Runs before the push, since a first setup clears the list and would drop the new creator.
    EnsureInit();
    State().creators.push_back(std::move(wrap));
}

} // namespace Lumo
