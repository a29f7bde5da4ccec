// The consent SDK stand-in: updates answered on the SDK's thread from the settings file, the form in its overlay
// answered by pointer or by script, the stored consent string read back through the Android bridge, and reset.
#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/AndroidJavaObject.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/UI/EventSystem.h"
#include "Sdk/Android/AndroidClasses.h"
#include "Sdk/Consent/ConsentForm.h"
#include "Sdk/Consent/ConsentInformation.h"
#include "support/TestDir.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace Sdk::Consent
{
namespace
{

using namespace std::chrono_literals;

// Gives each test a fresh world over its own data folder. Batch mode is switched off because it
// makes the form answer itself, and the former setting is restored afterwards since it outlives
// the test.
class ConsentStandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        m_WasBatch = Engine::Application::isBatchMode();
        Engine::Application::SetBatchMode(false);
        Restart();
        WriteSettings(R"({"latencyMs": 5})");
    }
    void TearDown() override
    {
        Engine::World::Reset();
        Engine::Application::SetBatchMode(m_WasBatch);
    }

    // Plays a new run of the game: state in memory is dropped while the files in the data folder
    // stay. The reset comes first, then the registrations and the screen size on which the fixed
    // click position depends.
    void Restart()
    {
        Engine::World::Reset();
        Engine::RegisterEngineComponents();
        Engine::Screen::SetSize(540, 960);
        Sdk::RegisterAndroidClasses();
    }

    // Replaces the whole file, so a key left out of the JSON returns to its default. The temporary
    // stream closes at the end of the statement, before the next call can read the file. Tests
    // rewrite it between updates without a restart and expect the new settings to count.
    void WriteSettings(const std::string& json)
    {
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/consent.json") << json;
    }

    // Shared between the test and the SDK's thread, with the mutex guarding the fields. `onMain`
    // starts as true so that a callback that never ran cannot pass for one that ran off the main
    // thread.
    struct Answer
    {
        std::mutex mutex;
        bool done = false;
        bool onMain = true;
        std::optional<FormError> error;
    };

    // The callback holds a share of the answer, so a late call still has somewhere to write after
    // the test has returned.
    static ErrorCallback Into(const std::shared_ptr<Answer>& answer)
    {
        return [answer](std::optional<FormError> error)
        {
            std::lock_guard lock(answer->mutex);
            answer->done = true;
            answer->onMain = Engine::MainThreadDispatcher::IsMainThread();
            answer->error = std::move(error);
        };
    }

    // Takes the same lock as the callback. Once this returns true, the error and thread flag
    // written under that lock are visible too, which is why tests then read them without locking.
    static bool Done(const std::shared_ptr<Answer>& answer)
    {
        std::lock_guard lock(answer->mutex);
        return answer->done;
    }

    // Steps frames (1/60 s) until `done` or about two seconds of real time.
    template <typename Pred>
    static bool StepUntil(Pred done)
    {
        // The limit is in real time because the answers come from another thread after a real
        // delay, however many frames have been stepped.
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (!done() && std::chrono::steady_clock::now() < until)
        {
            Engine::Player::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, so a condition met during the last step still counts as success.
        return done();
    }

    std::shared_ptr<Answer> Update(DebugGeography geography = DebugGeography::Disabled,
                                   std::vector<std::string> testDevices = {})
    {
        ConsentRequestParameters parameters;
        parameters.consentDebugSettings.debugGeography = geography;
        parameters.consentDebugSettings.testDeviceHashedIds = std::move(testDevices);
        auto answer = std::make_shared<Answer>();
        ConsentInformation::Update(parameters, Into(answer));
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. After a timeout the caller gets an answer whose `done` is still false.
        EXPECT_TRUE(StepUntil([&] { return Done(answer); }));
        return answer;
    }

    // Unlike Update, this does not wait for the callback: an open form may need a click first. It
    // steps one frame and leaves the waiting to the caller.
    std::shared_ptr<Answer> ShowForm()
    {
        auto answer = std::make_shared<Answer>();
        ConsentForm::LoadAndShowConsentFormIfRequired(Into(answer));
        Engine::Player::Step(1.0f / 60.0f);
        return answer;
    }

    // The consent string as the game reads it: activity -> getSharedPreferences -> getString(key, null).
    static std::optional<std::string> StoredConsent()
    {
        Engine::AndroidJavaClass player(Engine::JavaRuntime::PlayerClassName);
        auto activity = player.GetStatic<Engine::AndroidJavaObject>("currentActivity");
        // The package name plus "_preferences" is Android's name for an app's default preferences,
        // and mode 0 is private.
        auto preferences = activity.Call<Engine::AndroidJavaObject>(
            "getSharedPreferences", activity.Call<std::string>("getPackageName") + "_preferences", 0);
        // The null default comes back as nullopt, which keeps "nothing stored" apart from a stored
        // string such as "0".
        return preferences.Call<std::optional<std::string>>("getString", std::string("IABTCF_PurposeConsents"),
                                                            nullptr);
    }

    // Press and release each get a frame of their own, so the UI sees two separate changes of the
    // button.
    static void ClickAt(Engine::Vector2 position)
    {
        Engine::Input::FeedMousePosition(position);
        Engine::Input::FeedMouseButton(0, true);
        Engine::Player::Step(1.0f / 60.0f);
        Engine::Input::FeedMouseButton(0, false);
        Engine::Player::Step(1.0f / 60.0f);
    }

    TestSupport::TestDir m_DataDir{"sdk-consent"};
    bool m_WasBatch = true;
};

TEST_F(ConsentStandInTest, ARegionThatRequiresConsentShowsTheFormAndStoresTheAnswer)
{
    std::shared_ptr<Answer> updated = Update();
    EXPECT_FALSE(updated->error);
    EXPECT_FALSE(updated->onMain);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(ConsentInformation::IsConsentFormAvailable());
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    EXPECT_EQ(StoredConsent(), std::nullopt);

    // The click below reaches the form through the event system, so one must exist; tests that
    // answer by script do without it.
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    std::shared_ptr<Answer> dismissed = ShowForm();
    ASSERT_NE(ConsentForm::Current(), nullptr);
    EXPECT_FALSE(Done(dismissed)); // a window waits for the player
    // Half of the 540 by 960 screen set in Restart.
    ClickAt({270, 480});           // "Consent to all", in the middle of the card
    ASSERT_TRUE(StepUntil([&] { return Done(dismissed); }));
    EXPECT_FALSE(dismissed->error);
    EXPECT_FALSE(dismissed->onMain);
    EXPECT_EQ(ConsentForm::Current(), nullptr);
    EXPECT_EQ(StoredConsent(), "11111111111");
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());

    // A later run finds the answer stored; the form is not shown again.
    Restart();
    // The stored string alone does not restore the status; it stays Unknown until an update has
    // run.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    Update();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    // With consent obtained, the callback still arrives without an error, though no form opens.
    std::shared_ptr<Answer> again = ShowForm();
    ASSERT_TRUE(StepUntil([&] { return Done(again); }));
    EXPECT_FALSE(again->error);
    EXPECT_EQ(ConsentForm::Current(), nullptr);
}

TEST_F(ConsentStandInTest, ScriptedAndHeadlessAnswersStoreTheirStrings)
{
    // The last row has no scripted answer: batch mode alone makes the form answer, with the same
    // "0" as a decline.
    const struct
    {
        const char* settings;
        bool batch;
        const char* stored;
    } cases[] = {
        {R"({"latencyMs": 5, "answer": "all"})", false, "11111111111"},
        {R"({"latencyMs": 5, "answer": "partial"})", false, "11000000000"},
        {R"({"latencyMs": 5, "answer": "decline"})", false, "0"},
        {R"({"latencyMs": 5})", true, "0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        // Without this the answer stored by the previous case would count as obtained and no form
        // would run for this one.
        ConsentInformation::Reset();
        WriteSettings(c.settings);
        Engine::Application::SetBatchMode(c.batch);
        Update();
        std::shared_ptr<Answer> dismissed = ShowForm();
        ASSERT_TRUE(StepUntil([&] { return Done(dismissed); }));
        EXPECT_EQ(StoredConsent(), c.stored);
    }
}

TEST_F(ConsentStandInTest, NotRequiredAndFailuresAnswerWithoutAForm)
{
    WriteSettings(R"({"latencyMs": 5, "requiresConsent": false})");
    Update();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    // A form that is not needed is no failure: the callback comes with no error, so a caller can
    // always wait for it.
    std::shared_ptr<Answer> noForm = ShowForm();
    EXPECT_EQ(ConsentForm::Current(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Done(noForm); }));
    EXPECT_FALSE(noForm->error);

    WriteSettings(R"({"latencyMs": 5, "updateError": "Network error"})");
    std::shared_ptr<Answer> failed = Update();
    ASSERT_TRUE(failed->error);
    EXPECT_EQ(failed->error->message, "Network error");

    WriteSettings(R"({"latencyMs": 5, "formError": "Form unavailable"})");
    // `requiresConsent` is absent from these settings, so consent is required again and the form
    // request gets as far as the form's own error.
    Update();
    std::shared_ptr<Answer> formFailed = ShowForm();
    ASSERT_TRUE(StepUntil([&] { return Done(formFailed); }));
    ASSERT_TRUE(formFailed->error);
    EXPECT_EQ(formFailed->error->message, "Form unavailable");
    EXPECT_EQ(ConsentForm::Current(), nullptr);
}

TEST_F(ConsentStandInTest, DebugGeographyCountsOnlyForAListedTestDevice)
{
    WriteSettings(R"({"latencyMs": 5, "requiresConsent": false})");
    Update(DebugGeography::EEA, {"00000000000000000000000000000000"});
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired);
    const std::string device = ConsentInformation::DeviceHashedId();
    EXPECT_EQ(device.size(), 32u);
    // The settings are the same as before; only listing this device's own id lets the debug
    // geography override `requiresConsent: false`.
    Update(DebugGeography::EEA, {device});
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentStandInTest, ResetForgetsTheStoredAnswer)
{
    WriteSettings(R"({"latencyMs": 5, "answer": "partial"})");
    Update();
    std::shared_ptr<Answer> dismissed = ShowForm();
    ASSERT_TRUE(StepUntil([&] { return Done(dismissed); }));
    ASSERT_EQ(StoredConsent(), "11000000000");
    // Clears both the stored string and the status in memory. The update below then ends at
    // Required, where a surviving answer would have given Obtained.
    ConsentInformation::Reset();
    EXPECT_EQ(StoredConsent(), std::nullopt);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    Update();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentStandInTest, TheFormIsDrawnAboveTheGame)
{
    auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    // Graphics is given a plain pointer to a renderer owned by this test, so it has to be cleared
    // before the renderer is destroyed.
    Engine::Render::Graphics::SetRenderer(renderer.get());
    Update();
    std::shared_ptr<Answer> dismissed = ShowForm();
    Engine::Player::Step(1.0f / 60.0f);
    Engine::Render::Image frame = renderer->ReadPixels();
    EXPECT_TRUE(frame.SavePng(testing::TempDir() + "consent-form.png"));
    const auto button = frame.GetPixel(270, 480); // "Consent to all"
    // A strong blue at the middle of the card tells that the button was drawn there.
    EXPECT_GT(button.b, 180);
    Engine::Render::Graphics::SetRenderer(nullptr);
    // Answers the open form directly, without a click, so that its callback is finished before the
    // test ends.
    ConsentForm::Current()->Choose(ConsentForm::Choice::Decline);
    ASSERT_TRUE(StepUntil([&] { return Done(dismissed); }));
}

} // namespace
} // namespace Sdk::Consent
