// A bundle table file ("asset_bindle_config.bin"): loaded or refused, then every lookup over what it holds.
#include "FuzzSupport.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    Lumo::AssetDataPackage package;
    if (!package.LoadFromFile(Fuzz::WriteScratch("asset_bindle_config.bin", data, size)))
        return 0;
    for (const Lumo::AssetData& asset : package.assetDataArray())
    {
        package.GetAssetData(asset.assetName());
        package.GetAssetBundleName(asset.assetName(), asset.assetBundleIndex());
    }
    for (const Lumo::ABUnit& unit : package.abUnitArray())
        package.GetABUnit(unit.abName);
    return 0;
}
