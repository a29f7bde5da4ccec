/*
 * Checks what the app reads about its device and files: version, system version, font scale and
 * memory through the registered Android classes, and MD5 digests of files. A test changes a copy
 * of the fixture's device and registers it before asking. When the classes cannot answer, the
 * queries must give fixed fallback values instead of failing.
 */
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Utilities/AppUtilities.h"
#include "GameScripts/Utilities/DeviceUtilities.h"
#include "GameScripts/Utilities/FileUtility.h"

#include <fstream>

class DeviceQueries : public GameServicesTest
{
};

TEST_F(DeviceQueries, TheDesktopDeviceAnswersFromItsPackageAndSystem)
{
    Sdk::AndroidDeviceConfig device = Device();
    device.versionCode = 57;
    device.versionName = "1.5.7";
    device.sdkInt = 33;
    device.fontScale = 1.3f;
    // Registered after the fields are set, so the queries answer from the changed device.
    Sdk::RegisterAndroidClasses(device);
    EXPECT_EQ(AppUtilities::GetAppVersionCode(), 57);
    EXPECT_EQ(AppUtilities::GetAppVersionName(), "1.5.7");
    EXPECT_EQ(DeviceUtilities::GetAndroidVersion(), 33);
    EXPECT_EQ(DeviceUtilities::GetSystemFontScale(), 1.3f);
    std::int64_t total = 0;
    std::int64_t available = 0;
    DeviceUtilities::GetMemoryInfo(total, available);
    EXPECT_GT(total, 0);
    EXPECT_GT(available, 0);
    EXPECT_LE(available, total);
}

TEST_F(DeviceQueries, WithoutAnActivityOrClassesEveryQueryGivesItsNeutralValue)
{
    Sdk::AndroidDeviceConfig device = Device();
    device.hasActivity = false;
    Sdk::RegisterAndroidClasses(device);
    EXPECT_EQ(AppUtilities::GetAppVersionCode(), 1);
    EXPECT_EQ(AppUtilities::GetAppVersionName(), "1.0.1");
    EXPECT_EQ(DeviceUtilities::GetSystemFontScale(), -1.0f);
    // Both start at 5, so the zeros below prove that the call wrote them.
    std::int64_t total = 5;
    std::int64_t available = 5;
    DeviceUtilities::GetMemoryInfo(total, available);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(available, 0);

    // Goes further than a missing activity: with the classes gone, the system version falls to 0
    // and the version code stays at its fallback of 1.
    Engine::World::Reset(); // no Android classes at all
    EXPECT_EQ(DeviceUtilities::GetAndroidVersion(), 0);
    EXPECT_EQ(AppUtilities::GetAppVersionCode(), 1);
}

TEST_F(DeviceQueries, FileDigestsAreLowerCaseMd5)
{
    // Opening the stream without writing leaves an empty file, which has a digest of its own; only
    // an unreadable path gives nullopt.
    std::ofstream(m_DataDir / "empty.bin", std::ios::binary);
    std::ofstream(m_DataDir / "abc.txt", std::ios::binary) << "abc";
    EXPECT_EQ(FileUtility::GetFileMD5((m_DataDir / "empty.bin").string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FileUtility::GetFileMD5((m_DataDir / "abc.txt").string()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FileUtility::GetFileMD5((m_DataDir / "missing").string()), std::nullopt);
    // A folder exists but has no bytes to digest, so it is treated like a missing file.
    EXPECT_EQ(FileUtility::GetFileMD5(m_DataDir.string()), std::nullopt);
}
