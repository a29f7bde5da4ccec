/*
 * Follows the key-value store from the uninitialised state, through its start one frame after
 * Init, to saved values that survive a new run. The tests drive the static MMKV facade, and
 * CPlayerPrefs on top of the same store, against Java classes registered in JavaRuntime. Failing
 * starts are produced by a device without an activity or by a recording library without a default
 * instance, and both must leave the state that ExpectUninitialisedStore describes. Classes have to
 * be registered before Init and the following Frame, because the start looks them up then. The
 * last test uses the editor store directly, which keeps its values in PlayerPrefs.
 */
#include "Engine/Android/JavaObject.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/SceneManager.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "NativeBridges/MMKV/EditorMMKV.h"

using namespace Engine;
using Kelvo::MMKV::LogLevel;
using Kelvo::MMKV::MMKV;

namespace
{

// A key-value library that records what reaches it; `hasDefault` false makes defaultMMKV answer null.
struct RecordingLibrary
{
    // Names in order of arrival. The registered lambdas write here through the captured this, so
    // the object must outlive the last call into the library.
    std::vector<std::string> calls;

    void Register(bool hasDefault)
    {
        JavaClass levels("com.tencent.mmkv.MMKVLogLevel");
        // SetLogLevel hands the library a Java object and not a number, so the constant for the
        // level has to exist for the call to get through.
        levels.StaticConstant("LevelNone", JavaValue(std::make_shared<JavaObject>("com.tencent.mmkv.MMKVLogLevel")));
        JavaRuntime::Register(std::move(levels));
        JavaClass mmkv("com.tencent.mmkv.MMKV");
        mmkv.StaticMethod("initialize", {JavaKind::Object},
                          [this](const JavaArgs&)
                          {
                              calls.push_back("initialize");
                              return JavaValue("/root");
                          });
        mmkv.StaticMethod("defaultMMKV", {},
                          [this, hasDefault](const JavaArgs&)
                          {
                              // The instance gets an encode method even when it is not handed out;
                              // if a write did reach the library, it would show in calls.
                              auto instance = std::make_shared<JavaObject>("com.tencent.mmkv.MMKV");
                              instance->AddMethod("encode", {JavaKind::String, JavaKind::String},
                                                  [this](const JavaArgs&)
                                                  {
                                                      calls.push_back("encode");
                                                      return JavaValue(true);
                                                  });
                              return hasDefault ? JavaValue(instance) : JavaValue();
                          });
        mmkv.StaticMethod("setLogLevel", {JavaKind::Object},
                          [this](const JavaArgs&)
                          {
                              calls.push_back("setLogLevel");
                              return JavaValue();
                          });
        JavaRuntime::Register(std::move(mmkv));
    }
};

class MMKVFacade : public GameServicesTest
{
protected:
    // Describes the store before or without a successful start: writes vanish, reads give the
    // caller's default, and removals pass quietly. Written values differ from the defaults, so a
    // leak would show: level is set to 9 but must read back as the default 1.
    void ExpectUninitialisedStore()
    {
        MMKV::SaveString("k", "v");
        CPlayerPrefs::SetInt("level", 9);
        EXPECT_EQ(MMKV::GetString("k", ""), "");
        EXPECT_FALSE(MMKV::HasKey("k"));
        EXPECT_EQ(CPlayerPrefs::GetInt("level", 1), 1);
        EXPECT_EQ(MMKV::GetDouble("d", 2.5), 2.5);
        // Nothing to compare afterwards; these two must merely return without throwing.
        MMKV::RemoveKey("k");
        MMKV::CleanAll();
    }
};

} // namespace

TEST_F(MMKVFacade, BeforeTheHelperStartsThereIsNoStore)
{
    Sdk::RegisterAndroidClasses(Device());
    Kelvo::MMKV::MMKV::Init();
    ExpectUninitialisedStore(); // the helper starts with the next frame
    Frame();
    MMKV::SaveString("k", "v");
    EXPECT_EQ(MMKV::GetString("k", ""), "v");
}

TEST_F(MMKVFacade, WithoutAnApplicationTheStoreStaysUninitialised)
{
    Sdk::AndroidDeviceConfig device = Device();
    // The application is reached through the activity, so taking the activity away makes the start
    // fail with the exception expected below.
    device.hasActivity = false;
    Debug::Capture capture;
    StartStore(device);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "not find Application"));
    ExpectUninitialisedStore();
}

TEST_F(MMKVFacade, WithoutADefaultInstanceWritesAreDroppedButTheLogLevelStillArrives)
{
    Sdk::RegisterAndroidClasses(Device());
    RecordingLibrary library;
    library.Register(false);
    Debug::Capture capture;
    Kelvo::MMKV::MMKV::Init();
    Frame();
    EXPECT_TRUE(capture.Contains(LogType::Exception, "MMKV Initialize Failed"));
    EXPECT_TRUE(capture.Contains("mmkv root: /root"));
    // Its SaveString and SetInt run against the recording library too, and the exact list of calls
    // below proves that no encode came of them.
    ExpectUninitialisedStore();
    MMKV::SetLogLevel(LogLevel::LevelNone);
    // initialize ran before the missing instance was noticed. The log level needs no instance, as
    // setLogLevel is a static method, so it arrives even though the start failed.
    EXPECT_EQ(library.calls, (std::vector<std::string>{"initialize", "setLogLevel"}));
}

TEST_F(MMKVFacade, TheHelperSurvivesSceneLoadsAndCleanAllEmptiesTheStore)
{
    StartStore();
    auto* holder = GameObject::Find("MMKV");
    ASSERT_NE(holder, nullptr);
    // An object in this scene is not destroyed when another scene is loaded, which is what keeps
    // the helper alive.
    EXPECT_EQ(holder->scene(), &SceneManager::dontDestroyOnLoadScene());
    MMKV::SaveInt("i", 3);
    MMKV::SaveBool("b", true);
    EXPECT_EQ(MMKV::GetInt("i", 0), 3);
    EXPECT_TRUE(MMKV::GetBool("b", false));
    MMKV::CleanAll();
    EXPECT_FALSE(MMKV::HasKey("i"));
    EXPECT_FALSE(MMKV::HasKey("b"));
}

TEST_F(MMKVFacade, TheEditorStoreKeepsTypedValuesInThePreferenceFile)
{
    Kelvo::MMKV::EditorMMKV store;
    // 1LL << 40 is 1099511627776, too large for 32 bits, so a store that narrowed the value would
    // fail on reading it back.
    EXPECT_TRUE(store.PutLong("l", 1LL << 40));
    EXPECT_TRUE(store.PutDouble("d", 0.1));
    EXPECT_TRUE(store.PutBool("b", true));
    EXPECT_TRUE(store.PutString("s", "text"));
    // The number is stored as text with a point whatever the locale, and in a form short enough to
    // read yet exact enough to give the same double back.
    EXPECT_EQ(PlayerPrefs::GetString("d"), "0.1"); // invariant text
    World::Reset();                                // the next run reads the saved file
    Kelvo::MMKV::EditorMMKV reopened;
    EXPECT_EQ(reopened.GetLong("l", 0), 1LL << 40);
    EXPECT_EQ(reopened.GetDouble("d", 0), 0.1);
    EXPECT_TRUE(reopened.GetBool("b", false));
    EXPECT_EQ(reopened.GetString("s", ""), "text");
    PlayerPrefs::SetString("l", "12abc");
    // The text must be a number as a whole. "12abc" is not cut down to 12; the caller's default 5
    // comes back.
    EXPECT_EQ(reopened.GetLong("l", 5), 5);
    reopened.CleanAll();
    EXPECT_FALSE(reopened.HasKey("s"));
}
