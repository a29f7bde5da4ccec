/*
 * Checks how the application configuration is read from a JSON asset in the package and how its
 * log mask is put into force. The first call to AppConfig::S() loads the asset, applies the mask
 * and logs a summary; later calls return the same object without loading again. Each test
 * therefore writes its config text before that first call. Missing or bad content is logged as an
 * error and replaced by fallback values, so the caller still gets an object.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/App/ProjectPathConfig.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"
#include "support/TestDir.h"

#include <filesystem>
#include <fstream>
#include <string>

using Engine::LogType;
using Lumo::AppConfig;
using Lumo::Log;

namespace
{

class AppConfigTest : public FrameworkTest
{
protected:
    // The package path is switched before the base set-up so that whatever it starts already sees
    // the test folder. The old path is kept because it is global to the process.
    void SetUp() override
    {
        m_OldPackage = Engine::Application::packagePath();
        std::filesystem::create_directories(m_Package / "Resources/Config");
        Engine::Application::SetPackagePath(m_Package.string());
        FrameworkTest::SetUp();
    }

    void TearDown() override
    {
        FrameworkTest::TearDown();
        Engine::Application::SetPackagePath(m_OldPackage);
    }

    // The temporary stream is destroyed at the end of the statement, which closes the file, so its
    // text is complete before the configuration is read.
    void WriteConfig(const std::string& text) { std::ofstream(m_Package / "Resources/Config/AppConfig.json") << text; }

    std::string m_OldPackage;
    TestSupport::TestDir m_Package{"fwcore-appconfig"};
};

TEST_F(AppConfigTest, FirstAccessLoadsLogsAndAppliesTheMaskOnce)
{
    // 2147483647 has all 31 value bits of an int set, which the summary line prints as ALL instead
    // of a number.
    WriteConfig(R"({"appMode": 0, "loadInEditor": false, "logFlag": 2147483647, "debugToolMode": 1})");
    Engine::Debug::Capture capture;
    AppConfig* config = AppConfig::S();
    EXPECT_EQ(config->appMode, AppConfig::APP_MODE::DebugMode);
    EXPECT_FALSE(config->loadInEditor);
    EXPECT_EQ(config->debugToolMode, AppConfig::DebugTool_MODE::Open);
    EXPECT_EQ(Log::CurLogFlag(), 2147483647);

    std::vector<Engine::LogLine> lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, LogType::Log);
    EXPECT_EQ(lines[0].message, "appMode:DebugMode logFlag:ALL debugmode:Open");
    EXPECT_EQ(lines[1].message, "<color=#808080>[AppConfig] init</color>");

    EXPECT_EQ(AppConfig::S(), config);
    // Still two lines: the second access neither loaded nor logged again.
    EXPECT_EQ(capture.lines().size(), 2u);
    Log::Log_FrameWork("visible");
    EXPECT_TRUE(capture.Contains("visible"));
}

TEST_F(AppConfigTest, MaskNoneLeavesOnlyUnfilteredLines)
{
    WriteConfig(R"({"appMode": 1, "logFlag": 0})");
    // Loaded before the capture starts, so its own lines do not disturb the count below.
    AppConfig::S();
    Engine::Debug::Capture capture;
    Log::e("hidden error");
    Log::i("hidden info");
    Log::logShow("shown");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].message, "shown");
}

TEST_F(AppConfigTest, MissingAssetGivesAReleaseConfigurationThatKeepsTheMask)
{
    // Sets a mask that the fallback must leave alone. The two flags combine to 1 | 8192 = 8193,
    // the number printed in the summary.
    Log::SetCurLogFlag(static_cast<int>(Log::LogFlag::Normal | Log::LogFlag::Framework_ERROR));
    Engine::Debug::Capture capture;
    AppConfig* config = AppConfig::S();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->appMode, AppConfig::APP_MODE::ReleaseMode);
    EXPECT_EQ(config->debugToolMode, AppConfig::DebugTool_MODE::Off);
    EXPECT_EQ(Log::CurLogFlag(), 1 | 8192);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Not Find App Config:Config/AppConfig, Please Create First"));
    EXPECT_TRUE(capture.Contains(LogType::Log, "appMode:ReleaseMode logFlag:8193 debugmode:Off"));
}

TEST_F(AppConfigTest, BadContentIsReportedAndFallsBack)
{
    struct Case
    {
        const char* text;
        const char* reported;
        AppConfig::APP_MODE mode;
        int mask;
    };
    for (const Case& c :
         {Case{"not json", "is not a JSON object", AppConfig::APP_MODE::ReleaseMode, 7},
          Case{R"({"appMode": "debug", "logFlag": 16384})", "invalid appMode", AppConfig::APP_MODE::ReleaseMode, 16384},
          Case{R"({"appMode": 0, "logFlag": -5})", "invalid logFlag", AppConfig::APP_MODE::DebugMode, 0}})
    {
        // Without the reset, AppConfig::S() would return the object from the previous case and
        // never read the new text.
        Engine::World::Reset();
        WriteConfig(c.text);
        Engine::Debug::Capture capture;
        EXPECT_EQ(AppConfig::S()->appMode, c.mode) << c.text;
        EXPECT_EQ(Log::CurLogFlag(), c.mask) << c.text;
        EXPECT_TRUE(capture.Contains(LogType::Error, c.reported)) << c.text;
    }
}

TEST_F(AppConfigTest, BundleExportPathAppendsTheFolderToThePackageFolder)
{
    EXPECT_EQ(Lumo::ProjectPathConfig::assetsBundleExportPath(),
              Lumo::PathHelper::streamingAssetsPath() + "export_bundles/");
    // The first check ties the result to the path helper, the second to the real folder; together
    // they show that the helper's path already ends in a slash.
    EXPECT_EQ(Lumo::ProjectPathConfig::assetsBundleExportPath(), m_Package.string() + "/export_bundles/");
}

} // namespace
