#pragma once
// Game-service tests over a small package of their own: the settings file of the built package, plus text assets
// shipped in one bundle of a table, found by the resource manager like the real configuration assets.
#include "Engine/Reflection/EngineComponents.h"
#include "GameScripts/GameServicesFixture.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Tools/Serialization/AssetTableRecords.h"
#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphWriter.h"
#include "support/ZipFiles.h"

#include <fstream>

class PackageTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        const std::filesystem::path settings = "Resources/Config/BuildSettings.json";
        std::filesystem::create_directories((m_Package / settings).parent_path());
        std::filesystem::copy_file(std::filesystem::path(MAHJONG_PACKAGE_DIR) / settings, m_Package / settings);
        Engine::Application::SetPackagePath(m_Package.string());
    }

    // Ships the entries (file name inside the bundle -> bytes) as the bundle "config"; each asset is named by its
    // file name without the extension. Call before StartResources.
    void ShipConfig(const TestSupport::ZipEntries& entries)
    {
        TestSupport::WriteZip((m_Package / "export_bundles/config").string(), entries);
        Lumo::AssetPackageRecord record;
        record.m_Key = "config";
        record.m_BuildTime = 1;
        record.m_ABUnitArray.push_back({"config", {}, "0", 1, 1});
        record.m_AssetDataArray.push_back({"config", 0, 0});
        for (const auto& [file, bytes] : entries)
            record.m_AssetDataArray.push_back({file.substr(0, file.find('.')), 0, 1});
        const std::vector<uint8_t> table = Lumo::BinaryGraphWriter::Write(record);
        const std::filesystem::path path = m_Package / "export_tables/config/asset_bindle_config.bin";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
    }

    void StartResources()
    {
        Engine::RegisterEngineComponents();
        StartStore();
        Lumo::ResMgr::S()->Init();
    }

    TestSupport::TestDir m_Package{"game-package"};
};
