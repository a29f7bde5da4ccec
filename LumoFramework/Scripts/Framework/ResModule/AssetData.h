#pragma once
// One asset record of the asset-bundle table: the asset's name, the index of its bundle in its package's unit list
// and its kind (eResType: 0 bundle, 1 asset, 2 scene).
#include <cstdint>
#include <string>
#include <utility>

namespace Lumo
{

class AssetData
{
public:
    AssetData() = default;
    AssetData(std::string assetName, int32_t abIndex, int16_t assetType)
        : m_AssetName(std::move(assetName)), m_AbIndex(abIndex), m_AssetType(assetType)
    {
    }

    const std::string& assetName() const { return m_AssetName; }
    int32_t assetBundleIndex() const { return m_AbIndex; }
    int16_t assetType() const { return m_AssetType; }

private:
    std::string m_AssetName;
    int32_t m_AbIndex = 0;
    int16_t m_AssetType = 0;
};

} // namespace Lumo
