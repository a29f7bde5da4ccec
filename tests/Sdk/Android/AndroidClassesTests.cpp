/*
 * Calls the simulated Java classes through the same bridge objects the game uses and checks their
 * answers: key-value store, device and advertising ids, activity queries and clipboard. A test
 * first registers the classes, with default or changed device facts, and only then looks them up
 * by name. World::Reset plays the end of the process: afterwards the classes must be registered
 * again, and only what was written to the data folder is still there. The advertising id is the
 * one answer that arrives on a worker thread, and GaidAnswer collects it.
 */
#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/AndroidJavaObject.h"
#include "Engine/Android/AndroidJavaProxy.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"
#include "Sdk/Android/StableId.h"
#include "SdkAndroidFixture.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

using namespace Engine;

namespace
{

// Looked up anew on each call, so it also works after a reset and a new registration. The result
// tests false when the device is configured without an activity.
AndroidJavaObject Activity()
{
    return AndroidJavaClass(JavaRuntime::PlayerClassName).GetStatic<AndroidJavaObject>("currentActivity");
}

// Initialises before asking for the store, as the store throws otherwise. The result can be an
// object that tests false when the file could not be opened.
AndroidJavaObject DefaultMMKV()
{
    AndroidJavaClass mmkv("com.tencent.mmkv.MMKV");
    mmkv.CallStatic<std::string>("initialize", Activity().Call<AndroidJavaObject>("getApplicationContext"));
    return mmkv.CallStatic<AndroidJavaObject>("defaultMMKV");
}

// Receives the reader's callback and lets the test wait for it. The fields are written on the
// worker thread, so they are to be read only with the mutex held.
class GaidAnswer : public AndroidJavaProxy
{
public:
    GaidAnswer() : AndroidJavaProxy("com.kelvo.gaid.helper.GAIDReader$ReaderCallback")
    {
        // The name and the argument kinds together select the handler, so they must match the call
        // the reader makes.
        Handle("onResult", {JavaKind::String, JavaKind::Bool},
               [this](const JavaArgs& args)
               {
                   std::lock_guard lock(mutex);
                   // A null id becomes an empty text, which then fails the format check in the
                   // test.
                   id = args[0].AsStringOrEmpty();
                   limited = args[1].AsBool();
                   thread = std::this_thread::get_id();
                   answered = true;
                   done.notify_all();
                   // The Java method returns nothing, which is expressed by an empty value.
                   return JavaValue();
               });
    }

    // The predicate covers both an answer that came before the wait began and a wake-up without
    // cause. Returns false if nothing has arrived within 5 seconds.
    bool Wait()
    {
        std::unique_lock lock(mutex);
        return done.wait_for(lock, std::chrono::seconds(5), [this] { return answered; });
    }

    std::mutex mutex;
    std::condition_variable done;
    bool answered = false;
    std::string id;
    // Starts as true, so finding false afterwards proves that the callback delivered the value.
    bool limited = true;
    std::thread::id thread;
};

} // namespace

// Adds nothing to the base fixture but a suite name for these tests.
class AndroidClasses : public SdkAndroidTest
{
};

TEST_F(AndroidClasses, TheKeyValueStoreKeepsTypedValuesAcrossARestart)
{
    Register();
    {
        // The handle lives in its own block, so it is gone before the world is reset.
        AndroidJavaObject kv = DefaultMMKV();
        ASSERT_TRUE(kv);
        EXPECT_TRUE(kv.Call<bool>("encode", "s", "text"));
        EXPECT_TRUE(kv.Call<bool>("encode", "i", 42));
        // The C++ type of the argument selects the Java overload; a plain -5 would be passed as an
        // int.
        EXPECT_TRUE(kv.Call<bool>("encode", "l", std::int64_t{-5}));
        EXPECT_TRUE(kv.Call<bool>("encode", "b", true));
        // 1.5 and 2.25 have exact binary forms, so they can be compared for equality after the
        // restart.
        EXPECT_TRUE(kv.Call<bool>("encode", "f", 1.5f));
        EXPECT_TRUE(kv.Call<bool>("encode", "d", 2.25));
    }
    World::Reset(); // the process ends
    Register();
    AndroidJavaObject kv = DefaultMMKV();
    EXPECT_EQ(kv.Call<std::string>("decodeString", "s", ""), "text");
    EXPECT_EQ(kv.Call<int>("decodeInt", "i", 0), 42);
    EXPECT_EQ(kv.Call<std::int64_t>("decodeLong", "l", std::int64_t{0}), -5);
    EXPECT_TRUE(kv.Call<bool>("decodeBool", "b", false));
    EXPECT_EQ(kv.Call<float>("decodeFloat", "f", 0.0f), 1.5f);
    EXPECT_EQ(kv.Call<double>("decodeDouble", "d", 0.0), 2.25);
    EXPECT_EQ(kv.Call<int>("decodeInt", "s", 7), 7); // another kind: the default
    // Reading into an optional keeps a missing key apart from an empty text.
    EXPECT_EQ(kv.Call<std::optional<std::string>>("decodeString", "missing"), std::nullopt);
    EXPECT_TRUE(kv.Call<bool>("containsKey", "s"));

    EXPECT_TRUE(kv.Call<bool>("encode", "s", std::optional<std::string>())); // null removes
    EXPECT_FALSE(kv.Call<bool>("containsKey", "s"));
    kv.Call("removeValueForKey", "i");
    EXPECT_FALSE(kv.Call<bool>("containsKey", "i"));
    kv.Call("clearAll");
    // Four of the six keys were still present before clearAll, so the zero is its work.
    EXPECT_EQ(kv.Call<std::int64_t>("count"), 0);
}

TEST_F(AndroidClasses, TheStoreNeedsInitializeAndItsLogFollowsTheLogLevel)
{
    Register();
    AndroidJavaClass mmkv("com.tencent.mmkv.MMKV");
    EXPECT_THROW(mmkv.CallStatic<AndroidJavaObject>("defaultMMKV"), AndroidJavaException);

    Debug::Capture capture;
    AndroidJavaClass levels("com.tencent.mmkv.MMKVLogLevel");
    // Set before initialize, because that call already writes the root folder to the log.
    mmkv.CallStatic("setLogLevel", levels.GetStatic<AndroidJavaObject>("LevelNone"));
    // Takes the activity itself here, while DefaultMMKV passes its application context; both are
    // accepted.
    std::string root = mmkv.CallStatic<std::string>("initialize", Activity());
    EXPECT_EQ(root, (m_DataDir / "mmkv").string());
    EXPECT_TRUE(mmkv.CallStatic<AndroidJavaObject>("defaultMMKV"));
    EXPECT_FALSE(capture.Contains("[MMKV]"));

    // The log level belongs to the world: after the reset it is back to its default and the line
    // appears again.
    World::Reset();
    Register();
    Debug::Capture second;
    DefaultMMKV();
    EXPECT_TRUE(second.Contains("[MMKV] root dir: "));
}

TEST_F(AndroidClasses, AnUnopenableStoreGivesNoDefaultInstance)
{
    std::filesystem::create_directories(m_DataDir / "mmkv" / "mmkv.default.db"); // a folder where the file goes
    Register();
    Debug::Capture capture;
    // The failure shows as an object that tests false plus an error in the log, not as an
    // exception.
    EXPECT_FALSE(DefaultMMKV());
    EXPECT_TRUE(capture.Contains(LogType::Error, "[MMKV]"));
}

TEST_F(AndroidClasses, TheDeviceIdStaysTheSameAcrossCallsAndRestarts)
{
    Register();
    AndroidJavaClass tools("com.kelvo.unity.tools.DeviceTools");
    std::string id = tools.CallStatic<std::string>("getDeviceID", Activity());
    EXPECT_TRUE(Sdk::StableId::IsValid(id, Sdk::StableId::Form::Hex16)) << id;
    EXPECT_EQ(tools.CallStatic<std::string>("getDeviceID", Activity()), id);
    World::Reset();
    Register();
    // Uses a new class object and a new activity after the restart, so the equal id can only come
    // from the data folder.
    EXPECT_EQ(AndroidJavaClass("com.kelvo.unity.tools.DeviceTools").CallStatic<std::string>("getDeviceID", Activity()),
              id);
    EXPECT_THROW(tools.CallStatic<std::string>("getDeviceID", nullptr), AndroidJavaException);
}

TEST_F(AndroidClasses, ADamagedIdFileIsReplacedByANewId)
{
    std::filesystem::create_directories(m_DataDir / "sdk");
    // Has to be in place before the id is first asked for, since an existing file is where the id
    // is taken from.
    std::ofstream(m_DataDir / "sdk" / "device_id") << "not an id";
    Register();
    Debug::Capture capture;
    std::string id =
        AndroidJavaClass("com.kelvo.unity.tools.DeviceTools").CallStatic<std::string>("getDeviceID", Activity());
    EXPECT_TRUE(Sdk::StableId::IsValid(id, Sdk::StableId::Form::Hex16));
    // Exactly one warning: the damaged file is reported, but neither silently nor repeatedly.
    EXPECT_EQ(capture.Count(LogType::Warning), 1);
}

TEST_F(AndroidClasses, TheAdvertisingIdIsAnsweredOnAWorkerThread)
{
    Register();
    // Shared ownership, because the answer comes on another thread after the call that passes the
    // proxy has returned.
    auto answer = std::make_shared<GaidAnswer>();
    AndroidJavaClass("com.kelvo.gaid.helper.GAIDReader").CallStatic("getGAID", Activity(), answer);
    ASSERT_TRUE(answer->Wait());
    std::lock_guard lock(answer->mutex);
    EXPECT_NE(answer->thread, std::this_thread::get_id());
    EXPECT_FALSE(answer->limited);
    EXPECT_TRUE(Sdk::StableId::IsValid(answer->id, Sdk::StableId::Form::Uuid)) << answer->id;
    auto info = AndroidJavaClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
                    .CallStatic<AndroidJavaObject>("getAdvertisingIdInfo", Activity());
    // The direct query and the callback are two ways to the same id and must agree.
    EXPECT_EQ(info.Call<std::string>("getId"), answer->id);
}

TEST_F(AndroidClasses, AResetWhileAnAnswerIsPendingDropsIt)
{
    Sdk::AndroidDeviceConfig device = Device();
    // Ten seconds, far beyond the length of the test, so the answer is surely still pending at the
    // reset.
    device.advertisingIdDelayMs = 10000;
    Sdk::RegisterAndroidClasses(device);
    auto answer = std::make_shared<GaidAnswer>();
    AndroidJavaClass("com.kelvo.gaid.helper.GAIDReader").CallStatic("getGAID", Activity(), answer);
    World::Reset(); // stops and joins the reader's worker
    std::lock_guard lock(answer->mutex);
    EXPECT_FALSE(answer->answered);
}

TEST_F(AndroidClasses, TheActivityAnswersPackageSystemAndDeviceQueries)
{
    Sdk::AndroidDeviceConfig device = Device();
    // These facts are set explicitly, so the answers below show that the given configuration is
    // used.
    device.versionName = "2.3.4";
    device.versionCode = 234;
    device.language = "th";
    device.country = "TH";
    Sdk::RegisterAndroidClasses(device);
    AndroidJavaObject activity = Activity();
    auto info = activity.Call<AndroidJavaObject>("getPackageManager")
                    .Call<AndroidJavaObject>("getPackageInfo", activity.Call<std::string>("getPackageName"), 0);
    EXPECT_EQ(info.Get<int>("versionCode"), 234);
    EXPECT_EQ(info.Get<std::string>("versionName"), "2.3.4");
    // Only the app's own package is known; another name throws, as a missing package does on
    // Android.
    EXPECT_THROW(
        activity.Call<AndroidJavaObject>("getPackageManager").Call<AndroidJavaObject>("getPackageInfo", "x", 0),
        AndroidJavaException);
    EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), 34);
    EXPECT_EQ(AndroidJavaClass("com.kelvo.installer.helper.InstallerHelper")
                  .CallStatic<std::string>("getInstallerPackageName", activity),
              "com.android.vending");

    auto configuration = activity.Call<AndroidJavaObject>("getResources").Call<AndroidJavaObject>("getConfiguration");
    EXPECT_EQ(configuration.Get<float>("fontScale"), 1.0f);
    EXPECT_EQ(configuration.Get<AndroidJavaObject>("locale").Call<std::string>("getLanguage"), "th");

    // An empty object that getMemoryInfo fills in, so the values are read from the argument and
    // not from a result.
    AndroidJavaObject memory("android.app.ActivityManager$MemoryInfo");
    activity.Call<AndroidJavaObject>("getSystemService", "activity").Call("getMemoryInfo", memory);
    EXPECT_GT(memory.Get<std::int64_t>("totalMem"), 0);
    EXPECT_GT(memory.Get<std::int64_t>("availMem"), 0);
    // An unknown service gives null and not an exception.
    EXPECT_FALSE(activity.Call<AndroidJavaObject>("getSystemService", "no such service"));
}

TEST_F(AndroidClasses, TheClipboardWorksWithoutAVideoSubsystem)
{
    Register();
    AndroidJavaClass tools("com.kelvo.unity.tools.NativeTools");
    tools.CallStatic("saveToClipboard", Activity(), "token-123");
    EXPECT_EQ(tools.CallStatic<std::string>("readClipboard", Activity()), "token-123");
}

TEST_F(AndroidClasses, TheDeviceFileOverridesFactsAndCanRemoveTheActivity)
{
    std::filesystem::create_directories(m_DataDir / "sdk");
    // The file shows three cases: a valid override, an explicit null that removes the installer,
    // and a text where a number belongs, which is ignored with a warning.
    std::ofstream(Sdk::AndroidDeviceConfig::FilePath(m_DataDir.string()))
        << R"({"sdkInt": 30, "installerPackage": null, "versionCode": "twelve", "hasActivity": false})";
    Debug::Capture capture;
    Sdk::AndroidDeviceConfig device = Sdk::AndroidDeviceConfig::Load(m_DataDir.string());
    EXPECT_EQ(device.sdkInt, 30);
    EXPECT_FALSE(device.installerPackage);
    // Compared with a freshly built configuration, so the test stays right if the default changes.
    EXPECT_EQ(device.versionCode, Sdk::AndroidDeviceConfig().versionCode);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "versionCode"));

    Sdk::RegisterAndroidClasses(device);
    // Without an activity the lookup still works and yields null, and classes that need none, such
    // as the version, go on answering.
    EXPECT_FALSE(Activity());
    EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), 30);
}
