/*
 * Turns one serialized package record into lookup structures and back. Loading checks the names,
 * copies the bundle units, then feeds the assets through AddAssetData, which fills an
 * insertion-ordered list and a map from lower-case name to list position. Lookups go from name to
 * asset record to the unit index it carries, and UnitAt resolves that index or gives null. A
 * bundle added by AddAssetBundleName also gets an asset record under its own name, so the same
 * route finds bundles.
 */
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataPackage.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/FileMgr.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/SerializeHelper.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace Lumo
{

namespace
{

// Changes only A to Z, so bytes of multi-byte characters pass through and the keys don't depend on
// the locale.
std::string LowerInvariant(const std::string& text)
{
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

bool NamesAreSafe(const AssetPackageRecord& record)
{
    for (const ABUnitRecord& unit : record.m_ABUnitArray)
    {
        if (!AssetDataPackage::IsValidBundleName(unit.abName))
            return false;
        for (const std::string& depend : unit.abDepends)
            if (!AssetDataPackage::IsValidBundleName(depend))
                return false;
    }
    return true;
}

} // namespace

AssetDataPackage::AssetDataPackage(std::string key, std::string exportPath, int64_t buildTime)
    : m_Key(std::move(key)), m_BuildTime(buildTime), m_ExportPath(std::move(exportPath))
{
}

// The map holds positions in m_AssetDataList, so both must be emptied together. Key, build time
// and paths stay as they were.
void AssetDataPackage::Reset()
{
    m_ABUnitArray.clear();
    m_AssetDataList.clear();
    m_AssetDataMap.clear();
}

bool AssetDataPackage::LoadFromFile(const std::string& path)
{
    // Runs before the read, so a failed load leaves no units or assets from earlier content.
    Reset();
    std::optional<BinaryGraphRoot> graph = SerializeHelper::DeserializeBinary(FileMgr::S()->OpenReadStream(path));
    if (!graph)
    {
        Engine::Debug::LogError("Failed Deserialize AssetDataTable:" + path);
        return false;
    }
    const auto* record = std::get_if<AssetPackageRecord>(&*graph);
    if (!record || !NamesAreSafe(*record))
    {
        Engine::Debug::LogError("Failed Load AssetDataTable:" + path);
        return false;
    }
    m_FolderPath = path;
    m_Key = record->m_Key;
    m_BuildTime = record->m_BuildTime;
    // Units go in before assets because AddAssetData looks bundle names up by index when it
    // reports a duplicate.
    for (const ABUnitRecord& unit : record->m_ABUnitArray)
        m_ABUnitArray.push_back({unit.abName, unit.abDepends, unit.md5, unit.buildTime, unit.fileSize});
    // The result is ignored: a record repeating an earlier name is logged and dropped, and the
    // load still succeeds.
    for (const AssetDataRecord& data : record->m_AssetDataArray)
        AddAssetData(AssetData(data.m_AssetName, data.m_AbIndex, data.m_AssetType));
    return true;
}

bool AssetDataPackage::Save(const std::string& outFolder) const
{
    // No separator is put between the two, so outFolder has to bring its own: "out/" with "ui"
    // gives "out/ui".
    const std::string folder = fmt::format("{0}{1}", outFolder, m_ExportPath);
    const std::string path = fmt::format("{0}/{1}", folder, kFileName);
    AssetPackageRecord record;
    record.m_Key = m_Key;
    record.m_BuildTime = m_BuildTime;
    for (const ABUnit& unit : m_ABUnitArray)
        record.m_ABUnitArray.push_back({unit.abName, unit.abDepends, unit.md5, unit.buildTime, unit.fileSize});
    for (const AssetData& data : m_AssetDataList)
        record.m_AssetDataArray.push_back({data.assetName(), data.assetBundleIndex(), data.assetType()});
    try
    {
        IOHelper::CheckDir(folder, true);
        if (SerializeHelper::SerializeBinary(path, record))
        {
            Log::i("Success Save AssetDataTable:" + path);
            return true;
        }
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogException(e);
    }
    Engine::Debug::LogError("Failed Save AssetDataTable:" + path);
    return false;
}

void AssetDataPackage::Dump() const
{
    Log::i("#DUMP AssetDataGroup :" + m_Key);
    Log::i(" #DUMP AssetBundleNameArray BEGIN");
    for (const ABUnit& unit : m_ABUnitArray)
        Log::i(unit.ToString());
    Log::i(" #DUMP AssetBundleNameArray END");
    Log::i("#DUMP AssetDataGroup END");
}

// The first record for a name wins; a later one, even if it differs in ASCII case, is a duplicate
// and returns false.
bool AssetDataPackage::AddAssetData(const AssetData& data)
{
    const std::string key = LowerInvariant(data.assetName());
    if (!key.empty() && key.back() == ' ')
        Engine::Debug::LogError("Asset Name Is InValid:" + key);
    if (const AssetData* old = FindExact(key))
    {
        const ABUnit* oldUnit = UnitAt(old->assetBundleIndex());
        const ABUnit* newUnit = UnitAt(data.assetBundleIndex());
        const std::string oldName = oldUnit ? oldUnit->abName : "";
        const std::string text = fmt::format("Already Add AssetData :{0} \n OldAB:{1}      NewAB:{2}", data.assetName(),
                                             oldName, newUnit ? newUnit->abName : "");
        // Duplicates of these two kinds are only warnings; the choice looks at the new key and at
        // the old bundle's name.
        if (key.ends_with("spritesdata") || oldName.find("anim") != std::string::npos)
            Log::w(text);
        else
            Engine::Debug::LogError(text);
        return false;
    }
    // The size is read before the push, so it is the slot the record is about to take; the first
    // record maps to 0.
    m_AssetDataMap.emplace(key, m_AssetDataList.size());
    m_AssetDataList.push_back(data);
    return true;
}

int AssetDataPackage::AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends,
                                         const std::string& md5, int32_t fileSize, int64_t buildTime)
{
    if (name.empty())
        return -1;
    // A name already recorded, in any ASCII case, returns its stored index; the depends, md5, size
    // and time passed now are ignored.
    if (std::optional<AssetData> existing = GetAssetData(name))
        return existing->assetBundleIndex();
    const int index = static_cast<int>(m_ABUnitArray.size());
    m_ABUnitArray.push_back({name, depends, md5, buildTime, fileSize});
    AddAssetData(AssetData(name, index, 0));
    return index;
}

int AssetDataPackage::GetAssetBundleIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < m_ABUnitArray.size(); ++i)
        if (m_ABUnitArray[i].abName == name)
            return static_cast<int>(i);
    Log::w("Failed Find AssetBundleIndex By Name:" + name);
    return -1;
}

std::optional<AssetData> AssetDataPackage::GetAssetData(const std::string& assetName) const
{
    if (const AssetData* data = FindExact(LowerInvariant(assetName)))
        return *data;
    return std::nullopt;
}

std::optional<std::string> AssetDataPackage::GetAssetBundleName(const std::string& assetName, int index) const
{
    const ABUnit* unit = UnitAt(index);
    // The name only has to exist in this package; index isn't compared with the one in its record.
    if (!unit || !FindExact(assetName))
        return std::nullopt;
    return unit->abName;
}

const ABUnit* AssetDataPackage::GetABUnit(const std::string& name) const
{
    const AssetData* data = FindExact(name);
    return data ? UnitAt(data->assetBundleIndex()) : nullptr;
}

// The pointer leads into m_ABUnitArray, so adding a unit or resetting the package can invalidate
// it.
const ABUnit* AssetDataPackage::UnitAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_ABUnitArray.size())
        return nullptr;
    return &m_ABUnitArray[static_cast<std::size_t>(index)];
}

bool AssetDataPackage::IsValidBundleName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxBundleNameLength || name.front() == '/')
        return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // Allowing start to equal the size exposes a trailing slash: "a/" reaches start 2, an empty
    // segment, and is refused. For "a/b" start ends at 4, past the size of 3.
    while (start <= name.size())
    {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view segment = std::string_view(name).substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

const AssetData* AssetDataPackage::FindExact(const std::string& key) const
{
    auto found = m_AssetDataMap.find(key);
    return found == m_AssetDataMap.end() ? nullptr : &m_AssetDataList[found->second];
}

} // namespace Lumo
