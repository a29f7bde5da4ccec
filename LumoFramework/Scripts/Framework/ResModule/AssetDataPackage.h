#pragma once
// One package of the asset-bundle table: the bundles of one export folder and the assets they hold, read from (or
// written to) one "asset_bindle_config.bin" file.
//
// Decisions:
// - The asset map keeps insertion order (the file writes its values in map order); keys are the lower-case
//   (ASCII, culture-invariant) asset names.
// - Bundle names become file paths below "export_bundles/" and may come from a downloaded file, so a file naming
//   a bundle (or a dependency) that is empty, absolute, longer than kMaxBundleNameLength, or has a "..", "." or
//   empty component, a backslash or a NUL, is refused as a whole ("Failed Load AssetDataTable:").
// - Unit indices in asset records are checked on every lookup (negative ones included), never trusted.
// Main thread only.
#include "LumoFramework/Scripts/Framework/ResModule/ABUnit.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetData.h"
#include "LumoFramework/Scripts/Tools/Serialization/AssetTableRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Lumo
{

class AssetDataPackage
{
public:
    using SerializeData = AssetPackageRecord;

    static constexpr const char* kFileName = "asset_bindle_config.bin";
    static constexpr std::size_t kMaxBundleNameLength = 1024;

    AssetDataPackage() = default;
    AssetDataPackage(std::string key, std::string exportPath, int64_t buildTime);

    const std::string& key() const { return m_Key; }
    int64_t buildTime() const { return m_BuildTime; }
    const std::string& exportPath() const { return m_ExportPath; }
    const std::string& folderPath() const { return m_FolderPath; }
    const std::vector<ABUnit>& abUnitArray() const { return m_ABUnitArray; }
    // Asset records in map order.
    const std::vector<AssetData>& assetDataArray() const { return m_AssetDataList; }

    void Reset();
    // Reads one table file into this package (after Reset); false, with the table's error line, when the file
    // cannot be read, is not a package, or names an unsafe bundle.
    bool LoadFromFile(const std::string& path);
    // Writes "{outFolder}{exportPath}/asset_bindle_config.bin".
    bool Save(const std::string& outFolder) const;
    void Dump() const;

    bool AddAssetData(const AssetData& data);
    int AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends, const std::string& md5,
                           int32_t fileSize, int64_t buildTime);
    int GetAssetBundleIndex(const std::string& name) const;

    std::optional<AssetData> GetAssetData(const std::string& assetName) const;
    // The name of unit `index` when the map holds `assetName` exactly as given.
    std::optional<std::string> GetAssetBundleName(const std::string& assetName, int index) const;
    // The unit of the asset record `name` (exact key) when that unit exists.
    const ABUnit* GetABUnit(const std::string& name) const;
    const ABUnit* UnitAt(int index) const;

    static bool IsValidBundleName(const std::string& name);

private:
    const AssetData* FindExact(const std::string& key) const;

    std::string m_Key;
    int64_t m_BuildTime = 0;
    std::string m_ExportPath;
    std::string m_FolderPath;
    std::vector<ABUnit> m_ABUnitArray;
    std::vector<AssetData> m_AssetDataList;
    std::unordered_map<std::string, std::size_t> m_AssetDataMap; // lower-case name -> index in m_AssetDataList
};

} // namespace Lumo
