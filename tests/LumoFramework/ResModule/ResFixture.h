/*
 * Gives each test its own package and data folders and a reset engine world, then puts the
 * previous paths back. Derived fixtures call SetUp first, write bundles, tables and loose files
 * with the helpers, and only then initialise the resource manager, so that it reads the temporary
 * folders. Tests then drive time themselves through Frame and StepUntil.
 */
#pragma once
// A fresh engine world whose package and data folders live in a temporary directory, with helpers that write
// bundles (zip files) and table files the way the build and a downloaded update lay them out.
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphWriter.h"
#include "support/TestDir.h"
#include "support/ZipFiles.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

class ResTest : public ::testing::Test
{
protected:
    // Tests fill this by position, as in {"ui", {"mahjongitem"}, {"atlas"}}, so the order of the
    // fields matters: reordering assets and depends would still compile and swap their meaning.
    struct BundleDesc
    {
        std::string name;
        std::vector<std::string> assets; // lower-case short names, type 1
        std::vector<std::string> depends = {};
        std::string md5 = "0";
        int64_t buildTime = 1;
        std::vector<std::string> scenes = {}; // type 2
    };

    void SetUp() override
    {
        // The paths are global to the process, so they are saved before being replaced; otherwise
        // the next test would inherit a folder of this one.
        m_OldData = Engine::Application::persistentDataPath();
        m_OldPackage = Engine::Application::packagePath();
        std::filesystem::create_directories(m_Root / "package");
        std::filesystem::create_directories(m_Root / "data");
        Engine::Application::SetPackagePath((m_Root / "package").string());
        Engine::Application::SetPersistentDataPath((m_Root / "data").string());
        Engine::World::Reset();
        Engine::RegisterEngineComponents();
    }

    void TearDown() override
    {
        // The world is reset while the temporary paths are still in force; m_Root itself lives on
        // until the fixture is destroyed.
        Engine::World::Reset();
        Engine::Application::SetPersistentDataPath(m_OldData);
        Engine::Application::SetPackagePath(m_OldPackage);
    }

    std::string PackagePath(const std::string& relative) const { return (m_Root / "package" / relative).string(); }
    std::string DataPath(const std::string& relative) const { return (m_Root / "data" / relative).string(); }

    // Both places share the tail "export_bundles/<name>"; a downloaded bundle just sits under
    // "Res" in the data folder instead of in the package.
    void WriteBundle(const std::string& name, const TestSupport::ZipEntries& entries, bool downloaded = false) const
    {
        TestSupport::WriteZip(
            downloaded ? DataPath("Res/export_bundles/" + name) : PackagePath("export_bundles/" + name), entries);
    }

    // One package file; each bundle is recorded as a unit and as an asset record of type 0, then its assets.
    static void WriteTable(const std::string& path, const std::string& key, int64_t buildTime,
                           const std::vector<BundleDesc>& bundles)
    {
        Lumo::AssetPackageRecord record;
        record.m_Key = key;
        record.m_BuildTime = buildTime;
        for (const BundleDesc& bundle : bundles)
        {
            // Taken before the push, so it equals the position the new unit is about to get.
            // {"ui", {"mahjongitem", "level_hint"}} as first bundle yields unit 0 and the records
            // (ui, 0, 0), (mahjongitem, 0, 1) and (level_hint, 0, 1).
            const auto index = static_cast<int32_t>(record.m_ABUnitArray.size());
            record.m_ABUnitArray.push_back({bundle.name, bundle.depends, bundle.md5, bundle.buildTime, 1});
            record.m_AssetDataArray.push_back({bundle.name, index, 0});
            for (const std::string& asset : bundle.assets)
                record.m_AssetDataArray.push_back({asset, index, 1});
            for (const std::string& scene : bundle.scenes)
                record.m_AssetDataArray.push_back({scene, index, 2});
        }
        WriteBytes(path, Lumo::BinaryGraphWriter::Write(record));
    }

    // Every key has a folder of its own, so several tables can lie side by side; writing the same
    // key again replaces its table.
    void WriteShippedTable(const std::string& key, int64_t buildTime, const std::vector<BundleDesc>& bundles) const
    {
        WriteTable(PackagePath("export_tables/" + key + "/asset_bindle_config.bin"), key, buildTime, bundles);
    }

    void WriteDownloadedTable(const std::string& key, int64_t buildTime, const std::vector<BundleDesc>& bundles) const
    {
        WriteTable(DataPath("Res/export_tables/" + key + "/asset_bindle_config.bin"), key, buildTime, bundles);
    }

    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        // An ofstream does not create folders, and a failed open would pass unnoticed here, so the
        // parents are made first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static void WriteText(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Binary mode keeps line ends as given, so tests can compare the loaded text exactly.
        std::ofstream(path, std::ios::binary) << text;
    }

    // A fixed step of a sixtieth of a second keeps engine time independent of how fast the test
    // runs.
    static void Frame() { Engine::Player::Step(1.0f / 60.0f); }

    // Steps frames until `done` holds, bounded in wall time since worker threads read files meanwhile.
    static bool StepUntil(const std::function<bool()>& done,
                          std::chrono::steady_clock::duration limit = std::chrono::seconds(10))
    {
        auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is checked before the first frame, so one that already holds costs no
        // frame, and before the deadline, so one that came true late still counts. On a timeout
        // the result is false, which callers should assert on.
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Frame();
            // Gives the reading threads time to work instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    TestSupport::TestDir m_Root{"lumo-res"};
    std::string m_OldData;
    std::string m_OldPackage;
};
