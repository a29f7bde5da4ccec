#pragma once
// The three classes of the asset-bundle table file, as plain records: what the binary object-graph reader creates
// and the writer stores. The table itself copies its packages, units and asset records from them.
//
// Decisions:
// - A string the stream stores as null reads as "" (C++ strings have no null).
// - `abDepends` is empty for "none": an empty dependency list is written as null, and null reads as empty.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Lumo
{

struct ABUnitRecord
{
    static constexpr const char* kClassName = "LumoFramework.ABUnit";

    std::string abName;
    std::vector<std::string> abDepends;
    std::string md5;
    int64_t buildTime = 0;
    int32_t fileSize = 0;

    friend bool operator==(const ABUnitRecord&, const ABUnitRecord&) = default;
};

struct AssetDataRecord
{
    static constexpr const char* kClassName = "LumoFramework.AssetData";

    std::string m_AssetName;
    int32_t m_AbIndex = 0;
    int16_t m_AssetType = 0;

    friend bool operator==(const AssetDataRecord&, const AssetDataRecord&) = default;
};

// AssetDataPackage.SerializeData: one package of the table, the root of each table file.
struct AssetPackageRecord
{
    static constexpr const char* kClassName = "LumoFramework.AssetDataPackage+SerializeData";

    std::string m_Key;
    std::vector<ABUnitRecord> m_ABUnitArray;
    std::vector<AssetDataRecord> m_AssetDataArray;
    int64_t m_BuildTime = 0;

    friend bool operator==(const AssetPackageRecord&, const AssetPackageRecord&) = default;
};

// The root object of a binary graph: one of the three table classes.
using BinaryGraphRoot = std::variant<AssetPackageRecord, ABUnitRecord, AssetDataRecord>;

} // namespace Lumo
