#pragma once
// Maps a resource name to the kind of resource that serves it: a name the asset-bundle table knows is a bundle,
// a bundle asset or a scene entry; any other name is matched against the registered prefixes, the latest
// registration first. The table wins over every prefix.
//
// Decisions:
// - Set up on first use (pool limits: bundles 20, bundle assets 40, built-in resources 40, downloaded images 20,
//   local audio files 5; the "Resources/", "NetImage:", "NetText:" and "LocalMusic:" creators, in that order) and
//   again after World::Reset, which also restores the default creators.
// - Hot-update resources ("HotUpdateRes:") belong with the update downloader, which is not built: such names get
//   "Not Find ResCreate For Res:", and Create(name, type) answers type 5 like an unknown type.
// Main thread only.
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"

#include <functional>
#include <memory>
#include <string>

namespace Lumo
{

class ResFactory
{
public:
    using ResCreator = std::function<std::shared_ptr<IRes>(const std::string& name)>;

    class IResCreatorWrap
    {
    public:
        virtual ~IResCreatorWrap() = default;
        virtual bool CheckResType(const std::string& name) const = 0;
        virtual std::shared_ptr<IRes> CreateRes(const std::string& name) const = 0;
    };

    // A creator for the names that begin with a prefix.
    class ResCreatorWrap final : public IResCreatorWrap
    {
    public:
        ResCreatorWrap(std::string key, ResCreator creator) : m_Key(std::move(key)), m_Creator(std::move(creator)) {}
        bool CheckResType(const std::string& name) const override { return name.starts_with(m_Key); }
        std::shared_ptr<IRes> CreateRes(const std::string& name) const override { return m_Creator(name); }

    private:
        std::string m_Key;
        ResCreator m_Creator;
    };

    // The creator for the names of the asset-bundle table.
    class AssetResCreatorWrap final : public IResCreatorWrap
    {
    public:
        bool CheckResType(const std::string& name) const override;
        std::shared_ptr<IRes> CreateRes(const std::string& name) const override;
    };

    static std::shared_ptr<IRes> Create(const std::string& name);
    static std::shared_ptr<IRes> Create(const std::string& name, short assetType);
    static void RegisterResCreate(const std::string& key, ResCreator creator);
    static void RegisterResCreateWarp(std::shared_ptr<IResCreatorWrap> wrap);

    static void EnsureInit();
};

} // namespace Lumo
