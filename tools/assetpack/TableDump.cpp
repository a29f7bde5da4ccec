/*
 * Reads a whole table file into memory, decodes it into a record graph and prints the package
 * found there as indented JSON. Failures go to stderr and return before anything is printed, so
 * stdout carries either one complete document or nothing.
 */
#include "TableDump.h"

#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphReader.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

namespace AssetPack
{

bool TableDump::Print(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "assetpack: cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Lumo::BinaryGraphRoot root;
    try
    {
        root = Lumo::BinaryGraphReader::Read(bytes);
    }
    catch (const Lumo::BinaryGraphError& e)
    {
        std::fprintf(stderr, "assetpack: %s is not a bundle table: %s\n", path.c_str(), e.what());
        return false;
    }
    // The file may decode well and still hold another kind of root; get_if then gives null instead
    // of throwing.
    const auto* record = std::get_if<Lumo::AssetPackageRecord>(&root);
    if (!record)
    {
        std::fprintf(stderr, "assetpack: %s holds no table package\n", path.c_str());
        return false;
    }
    // Starting from array() makes a package without units print [] instead of null. The ordered
    // type keeps the keys in the order written here.
    nlohmann::ordered_json units = nlohmann::ordered_json::array();
    for (const Lumo::ABUnitRecord& unit : record->m_ABUnitArray)
        units.push_back({{"abName", unit.abName},
                         {"abDepends", unit.abDepends},
                         {"md5", unit.md5},
                         {"buildTime", unit.buildTime},
                         {"fileSize", unit.fileSize}});
    nlohmann::ordered_json assets = nlohmann::ordered_json::array();
    for (const Lumo::AssetDataRecord& data : record->m_AssetDataArray)
    {
        // An asset points to its bundle by position in m_ABUnitArray. With two units, index 1
        // gives the second one's name, while 2 or -1 prints abName as null next to the raw index,
        // so a bad record can still be inspected.
        const bool known = data.m_AbIndex >= 0 && static_cast<size_t>(data.m_AbIndex) < record->m_ABUnitArray.size();
        assets.push_back({{"name", data.m_AssetName},
                          {"abIndex", data.m_AbIndex},
                          {"abName", known ? nlohmann::ordered_json(record->m_ABUnitArray[data.m_AbIndex].abName)
                                           : nlohmann::ordered_json(nullptr)},
                          {"type", data.m_AssetType}});
    }
    nlohmann::ordered_json package = {
        {"key", record->m_Key}, {"buildTime", record->m_BuildTime}, {"units", units}, {"assets", assets}};
    nlohmann::ordered_json out = {{"file", path}, {"packages", nlohmann::ordered_json::array({package})}};
    std::printf("%s\n", out.dump(2).c_str());
    return true;
}

} // namespace AssetPack
