// The desktop shared-preferences files: values kept per name across reads, and names that could leave the
// preferences folder refused.
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Sdk/Android/SharedPreferencesStore.h"
#include "support/TestDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

using Sdk::SharedPreferencesStore;

TEST(SharedPreferencesStoreTest, ValuesPersistPerNameAndUnsafeNamesAreRefused)
{
    TestSupport::TestDir dir("sdk-shared-prefs");
    // The data path is shared by the whole process, so it is put back at the end for the tests
    // that run after this one.
    const std::string old = Engine::Application::persistentDataPath();
    Engine::Application::SetPersistentDataPath((dir / "data").string());

    SharedPreferencesStore::PutString("com.kelvo.mahjong_preferences", "k", "v");
    EXPECT_EQ(SharedPreferencesStore::GetString("com.kelvo.mahjong_preferences", "k"), "v");
    // The same key under another name stays unset, so values are separated by name and not only by
    // key.
    EXPECT_EQ(SharedPreferencesStore::GetString("other", "k"), std::nullopt);
    SharedPreferencesStore::Remove("com.kelvo.mahjong_preferences", "k");
    EXPECT_EQ(SharedPreferencesStore::GetString("com.kelvo.mahjong_preferences", "k"), std::nullopt);

    Engine::Debug::Capture log;
    for (const char* name : {"../escaped", "a/b", "", ".hidden"})
    {
        SharedPreferencesStore::PutString(name, "k", "v");
        EXPECT_EQ(SharedPreferencesStore::GetString(name, "k"), std::nullopt) << name;
    }
    // Four names, each refused once by the put and once by the get, make eight errors.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 8);
    // This is where "../escaped" would land if it were followed one level up from a folder inside
    // data/sdk.
    EXPECT_FALSE(std::filesystem::exists(dir / "data/sdk/escaped.json"));
    Engine::Application::SetPersistentDataPath(old);
}

} // namespace
