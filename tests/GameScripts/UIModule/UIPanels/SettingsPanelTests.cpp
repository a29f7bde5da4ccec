// The settings and language dialogs over the home screen: the layout by consent, the switches (one change per
// double tap, the saved and audio states, the notification permission flow), the language dialog and its road
// back, and what each reports.
#include "Engine/Android/Permission.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/UIModule/Components/Effect/EffectPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/LanguagePanel/LanguagePanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/MaskPanel/MaskPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/Ump/UmpRequest.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "Sdk/Notification/DesktopNotifications.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace
{

using MainGame::HomePanel;
using MainGame::LanguagePanel;
using MainGame::SettingsPanel;
using MainGame::SettingSwitch;

// Runs the real app up to the home screen and works the dialogs by tapping. Panels are looked up
// anew on each call, so a closed one reads as null instead of leaving an old pointer behind. What
// was reported is read back from the recorded analytics file.
class SettingsPanelTest : public AppStartTest
{
protected:
    // A returning player on the home screen; `before` sets up the device just before the game starts.
    template <class Before>
    void StartHome(Before before)
    {
        // The level goes into the save before the app starts, so the app comes up as a game
        // already at level 5. `before` runs after the world reset and right before StartApp, so
        // whatever it sets is in place when the app first looks.
        Engine::Screen::SetSize(1080, 1920);
        StartStore();
        SaveData::SetGameLevel(5);
        Engine::World::Reset();
        before();
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Home() && Home()->entered(); }));
    }
    void StartHome()
    {
        StartHome([] {});
    }
    // Opens the settings by the home screen's button and waits out its pop-in.
    static void OpenSettings()
    {
        Tap(*Part<MyButton>(Home(), "GameArea/+Settings"));
        ASSERT_TRUE(StepUntil([] { return Settings() && Settings()->hasOpen(); }, 60));
        Seconds(0.4f);
    }

    template <class T>
    static T* Find()
    {
        // Gives null when no panel of that type is open; the waits below rely on this to see a
        // dialog come and go.
        return Lumo::UIMgr::S()->FindPanel<T>();
    }
    static HomePanel* Home() { return Find<HomePanel>(); }
    static SettingsPanel* Settings() { return Find<SettingsPanel>(); }
    static LanguagePanel* Languages() { return Find<LanguagePanel>(); }
    template <class T>
    static T* Part(Lumo::AbstractPanel* panel, const std::string& path)
    {
        // Gives null both for a path that does not exist and for a node without that component.
        Engine::Transform* node = panel->transform()->Find(path);
        return node ? node->gameObject()->GetComponent<T>() : nullptr;
    }
    static Engine::RectTransform* Rect(const std::string& path)
    {
        return dynamic_cast<Engine::RectTransform*>(Settings()->transform()->Find(path));
    }
    static SettingSwitch* Switch(const std::string& row)
    {
        // "Sound" becomes "+Content/+Center/Sound/+SoundSwitch", so the row name has to match both
        // the row node and the start of its switch's name.
        return Part<SettingSwitch>(Settings(), "+Content/+Center/" + row + "/+" + row + "Switch");
    }
    static Engine::Sprite* Icon(const std::string& row)
    {
        // The icon node repeats the row name: "Sound" becomes "+Content/+Center/Sound/+Sound".
        return Part<Engine::Image>(Settings(), "+Content/+Center/" + row + "/+" + row)->sprite();
    }
    // Adding a half rounds to the nearest frame at 60 per second: 0.4 gives 24.5, cut to 24
    // frames.
    static void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The events of that name in the order sent, each as an object of its parameters.
    static std::vector<nlohmann::json> Events(const std::string& name)
    {
        std::vector<nlohmann::json> found;
        // The file is read from the start on every call, so the result covers all events up to
        // now. If it does not exist yet, the list is simply empty.
        std::ifstream in(Sdk::Analytics::AnalyticsRecorder::FilePath("firebase"));
        for (std::string line; std::getline(in, line);)
        {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event.at("name") != name)
                continue;
            // The recorded array of name and value pairs is folded into one object: [{"name":
            // "from", "value": "home"}] becomes {"from": "home"}. An event without parameters
            // gives an empty object.
            nlohmann::json params = nlohmann::json::object();
            for (const nlohmann::json& param : event.value("params", nlohmann::json::array()))
                params[param.at("name").get<std::string>()] = param.at("value");
            found.push_back(params);
        }
        return found;
    }
    // A missing "from" reads as an empty string, so a check fails with a readable message instead
    // of an exception.
    static std::string From(const nlohmann::json& params) { return params.value("from", std::string()); }
};

TEST_F(SettingsPanelTest, WithoutAConsentAnswerTheConsentButtonIsHiddenAndTheLayoutShorter)
{
    StartHome();
    OpenSettings();
    EXPECT_FALSE(Rect("+Content/+Center/+Ump")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Rect("+Content/+Center/+Language")->anchoredPosition().y, 131.0f);
    EXPECT_EQ(Rect("+Content/+Center")->sizeDelta(), Engine::Vector2(874, 850));
    EXPECT_EQ(Rect("+Content")->sizeDelta(), Engine::Vector2(950, 1066));
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(Events("Setting_Show").size(), 1u);
    EXPECT_EQ(From(Events("Setting_Show")[0]), "home");
}

// The consent button asks again from scratch: the spinner over the dialog, the old answer dropped, the form shown
// and answered anew, the spinner gone; the dialog stays open and no ad manager is started from here.
TEST_F(SettingsPanelTest, AfterAConsentAnswerTheConsentButtonShowsTheFormAgainAndTheDialogStays)
{
    StartHome(
        [this]
        {
            // These two values make the player one who has already answered. They are written
            // before the start so that the dialog finds them when it chooses its layout.
            Engine::PlayerPrefs::SetInt(UmpRequest::kPopSelectKey, 1);
            Engine::PlayerPrefs::SetInt(UmpRequest::kPopCountKey, 1);
            // An output stream does not create folders, so the folder comes first. The stream is a
            // temporary, closed at the end of its statement, so the file is complete before the
            // app starts.
            std::filesystem::create_directories(m_DataDir / "sdk");
            std::ofstream(m_DataDir / "sdk/consent.json") << R"({"latencyMs": 5, "answer": "all"})";
        });
    OpenSettings();
    ASSERT_TRUE(Rect("+Content/+Center/+Ump")->gameObject()->activeSelf());
    // With the button shown, all three measures are 110 greater than in the test above: 241
    // against 131, 960 against 850 and 1176 against 1066.
    EXPECT_FLOAT_EQ(Rect("+Content/+Center/+Language")->anchoredPosition().y, 241.0f);
    EXPECT_EQ(Rect("+Content/+Center")->sizeDelta(), Engine::Vector2(874, 960));
    EXPECT_EQ(Rect("+Content")->sizeDelta(), Engine::Vector2(950, 1176));
    // The state is noted before the tap and compared afterwards, so the test holds whether or not
    // ads had already started.
    const bool adsStarted = AdsHelper::S()->initialized();

    Tap(*Part<MyButton>(Settings(), "+Content/+Center/+Ump"));
    auto loading = []
    {
        // The effect panel may not exist yet, which counts as not loading.
        EffectPanel* effects = Find<EffectPanel>();
        return effects && effects->Loading->gameObject()->activeSelf();
    };
    // The spinner must be seen before waiting for it to go; otherwise the second wait would pass
    // at once, before the request had begun.
    ASSERT_TRUE(StepUntil(loading, 120));
    ASSERT_TRUE(StepUntil([&] { return !loading(); }, 900));
    EXPECT_EQ(Events("UMP_popup_show").size(), 1u);
    EXPECT_EQ(Events("UMP_popup_click_agree").size(), 1u);
    EXPECT_EQ(UmpRequest::GetCmpPopCount(), 1); // reset to 0, then this answer
    EXPECT_TRUE(UmpRequest::IsUMPSelect());
    EXPECT_EQ(AdsHelper::S()->initialized(), adsStarted);
    ASSERT_NE(Settings(), nullptr);
    EXPECT_FALSE(Settings()->committed());
}

TEST_F(SettingsPanelTest, ADoubleTapOnASwitchGivesOneChangeAndOneEvent)
{
    StartHome();
    OpenSettings();
    ASSERT_TRUE(Lumo::AudioMgr::S()->isSoundEnable());
    SettingSwitch* sound = Switch("Sound");
    ASSERT_TRUE(sound->Enable());
    EXPECT_EQ(Icon("Sound"), Settings()->soundOn.Get());
    // The two taps come with no wait between them. If both counted, the switch would be back on
    // and two events would be recorded.
    Tap(*sound);
    Tap(*sound);
    EXPECT_FALSE(sound->Enable());
    EXPECT_FALSE(Lumo::AudioMgr::S()->isSoundEnable());
    EXPECT_EQ(Icon("Sound"), Settings()->soundOff.Get());
    // The logical state and the icon change at the tap, but the knob and background are checked
    // only after the slide has run out, with 3 extra frames.
    Seconds(SettingSwitch::kAnimSeconds + 0.05f);
    EXPECT_FALSE(sound->animating());
    // The knob rests at -kKnobX when off, measured from the middle of the switch.
    EXPECT_NEAR(sound->point->localPosition().x, -SettingSwitch::kKnobX, 0.01f);
    EXPECT_EQ(sound->bg->sprite(), sound->disableBg.Get());
    const std::vector<nlohmann::json> events = Events("Setting_Sound");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(From(events[0]), "home");
    EXPECT_EQ(events[0].value("state", ""), "off");

    // The other rows write their own state.
    Tap(*Switch("Music"));
    Tap(*Switch("Vibrate"));
    EXPECT_FALSE(Lumo::AudioMgr::S()->isMusicEnable());
    EXPECT_FALSE(SaveData::Vibration());
    EXPECT_EQ(Icon("Vibrate"), Settings()->vibrateOff.Get());
    ASSERT_EQ(Events("Setting_Music").size(), 1u);
    ASSERT_EQ(Events("Setting_Vibration").size(), 1u);
    EXPECT_EQ(Events("Setting_Vibration")[0].value("state", ""), "off");
}

TEST_F(SettingsPanelTest, NotificationsOffThenOnWithThePermissionGrantedStayOn)
{
    StartHome();
    // No permission answer is set up here, and the setting is already on when the home screen is
    // reached.
    ASSERT_TRUE(SaveData::UserNotificationOpened());
    OpenSettings();
    SettingSwitch* notify = Switch("Notification");
    ASSERT_TRUE(notify->Enable());
    Tap(*notify);
    EXPECT_FALSE(SaveData::UserNotificationOpened());
    EXPECT_EQ(Events("Notification_Click_Close").size(), 1u);
    // The pause keeps the next tap from being swallowed as the second half of a double tap.
    Seconds(0.3f);
    Tap(*notify);
    // A refusal would flip the switch back some frames after the tap, as the next test shows, so a
    // full second passes before it is trusted to stay on.
    Seconds(1.0f);
    EXPECT_TRUE(notify->Enable());
    EXPECT_TRUE(SaveData::UserNotificationOpened());
    EXPECT_EQ(Icon("Notification"), Settings()->notifyOn.Get());
    EXPECT_EQ(Events("Notification_Click_Open").size(), 1u);
}

TEST_F(SettingsPanelTest, NotificationsRefusedInTheSystemDialogTurnTheSwitchBackOff)
{
    StartHome(
        [] {
            // The refusal is set before the app starts, so the setting is already off when the
            // home screen is reached.
            Engine::Permission::SetPlayerAnswer(Sdk::DesktopNotifications::kPermission, Engine::PermissionAnswer::Deny);
        });
    ASSERT_FALSE(SaveData::UserNotificationOpened());
    OpenSettings();
    SettingSwitch* notify = Switch("Notification");
    ASSERT_FALSE(notify->Enable());
    Tap(*notify);
    // The switch goes on at the tap, before the system dialog is answered; the refusal then turns
    // it off again within the wait.
    EXPECT_TRUE(notify->Enable());
    ASSERT_TRUE(StepUntil([notify] { return !notify->Enable(); }, 120));
    // These checks follow with no frames in between: the refusal puts the knob straight on the off
    // side without a slide.
    EXPECT_FALSE(notify->animating());
    EXPECT_NEAR(notify->point->localPosition().x, -SettingSwitch::kKnobX, 0.01f);
    EXPECT_EQ(Icon("Notification"), Settings()->notifyOff.Get());
    EXPECT_FALSE(SaveData::UserNotificationOpened());
}

TEST_F(SettingsPanelTest, LanguageDialogChangesTheLanguageAtOnceAndItsXReturnsToTheSettings)
{
    StartHome();
    OpenSettings();
    Tap(*Part<MyButton>(Settings(), "+Content/+Center/+Language"));
    // The language dialog replaces the settings dialog, so the wait needs both: the new one open
    // and the old one gone.
    ASSERT_TRUE(StepUntil([] { return Languages() && Languages()->hasOpen() && !Settings(); }, 120));
    Seconds(0.4f);
    EXPECT_EQ(Events("Setting_Language").size(), 1u);
    ASSERT_EQ(Events("Setting_Language_Show").size(), 1u);
    EXPECT_EQ(From(Events("Setting_Language_Show")[0]), "home");
    EXPECT_NE(Find<MainGame::MaskPanel>(), nullptr);

    // Every language under its own name, the current one ticked.
    ASSERT_EQ(Languages()->items.size(), static_cast<size_t>(Lumo::kLanguageCount));
    for (const auto& item : Languages()->items)
    {
        EXPECT_EQ(item->text->text(), MainGame::LanguageItem::NativeName(item->language));
        // Nothing has changed the language so far, so English must be the only one ticked.
        EXPECT_EQ(item->tick->activeSelf(), item->language == Lumo::AllLanguage::English);
    }
    // Searches the open dialog again on every call. The null is cast because all returns of a
    // lambda must have the same type for it to be deduced.
    auto itemOf = [](Lumo::AllLanguage lan)
    {
        for (const auto& item : Languages()->items)
            if (item->language == lan)
                return item.Get();
        return static_cast<MainGame::LanguageItem*>(nullptr);
    };
    // The language in use changes nothing; another changes every text at once and the dialog stays.
    Tap(*itemOf(Lumo::AllLanguage::English)->button);
    EXPECT_EQ(Lumo::I18NMgr::S()->language(), Lumo::AllLanguage::English);
    Tap(*itemOf(Lumo::AllLanguage::Russian)->button);
    EXPECT_EQ(Lumo::I18NMgr::S()->language(), Lumo::AllLanguage::Russian);
    EXPECT_TRUE(itemOf(Lumo::AllLanguage::Russian)->tick->activeSelf());
    EXPECT_FALSE(itemOf(Lumo::AllLanguage::English)->tick->activeSelf());
    // The expected label is built after the change, so it is in Russian, and 5 is the level saved
    // by StartHome. It shows that the home screen behind the dialog was updated too.
    EXPECT_EQ(Part<Engine::Text>(Home(), "GameArea/+Play/+Level")->text(), HomePanel::LevelLabel(5));
    EXPECT_EQ(Part<Engine::Text>(Languages(), "Content/Title/Text")->text(), "Язык");
    EXPECT_FALSE(Languages()->committed());

    // X, twice: one settings dialog, from home still, without a second "Setting_Show".
    MyButton* close = Part<MyButton>(Languages(), "Content/+Close");
    // The second tap hits the same button with no wait after the first, and must not bring up a
    // second settings dialog.
    Tap(*close);
    Tap(*close);
    ASSERT_TRUE(StepUntil([] { return Settings() && Settings()->hasOpen() && !Languages(); }, 120));
    // 1 stands for home: the close event below reports the same origin as "home". The origin has
    // to survive the trip through the language dialog.
    EXPECT_EQ(Settings()->from(), 1);
    EXPECT_EQ(Events("Setting_Show").size(), 1u);
    EXPECT_NE(Find<MainGame::MaskPanel>(), nullptr);
    Seconds(0.4f);
    Tap(*Part<MyButton>(Settings(), "+Content/+Close"));
    ASSERT_TRUE(StepUntil([] { return !Settings(); }, 60));
    // The mask stayed through the change of dialogs and goes only with the last one.
    EXPECT_EQ(Find<MainGame::MaskPanel>(), nullptr);
    ASSERT_EQ(Events("Setting_Close").size(), 1u);
    EXPECT_EQ(From(Events("Setting_Close")[0]), "home");
}

TEST(LanguageItemTest, EveryLanguageHasItsOwnName)
{
    std::set<std::string_view> names;
    // A set drops duplicates, so its size equals the language count only if no two names are the
    // same. The loop relies on the languages being numbered from 1 without gaps.
    for (int lan = 1; lan <= Lumo::kLanguageCount; ++lan)
        names.insert(MainGame::LanguageItem::NativeName(static_cast<Lumo::AllLanguage>(lan)));
    EXPECT_EQ(names.size(), static_cast<size_t>(Lumo::kLanguageCount));
    EXPECT_EQ(MainGame::LanguageItem::NativeName(Lumo::AllLanguage::German), "Deutsch");
    EXPECT_EQ(MainGame::LanguageItem::NativeName(Lumo::AllLanguage::Thai), "ไทย");
    // Unknown falls back to the English name, so it has to lie outside the range looped over
    // above, or the names would no longer all differ.
    EXPECT_EQ(MainGame::LanguageItem::NativeName(Lumo::AllLanguage::Unknown), "English");
}

} // namespace
