/*
 * Opening runs in a fixed order: the mode check, filling the widgets from saved values, attaching
 * the listeners, then building the A/B rows. Level jumps run as tasks that meet in
 * AfterLevelChange, while the pass and fail buttons only send an event and close the panel. The
 * sliders share one handler, which saves their three values together. Most widgets are tested
 * before use, so a layout that lacks one loses that control and keeps the rest.
 */
#include "GameScripts/UIModule/UIPanels/DebugPanel/DebugPanel.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Object.h"
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Data/RewardType.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/LocationUtilities.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "NativeBridges/Tools/NativeTools.h"
#include "Sdk/Ads/MaxSdk.h"

#include <charconv>
#include <fmt/format.h>

namespace MainGame
{

using Manager::LevelMgr;

const std::vector<DebugPanel::AbTestRow>& DebugPanel::AbTestRows()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The last number is the highest group offered: 3 gives buttons A, B and C.
    static const std::vector<AbTestRow> rows = {
        {"欧洲UMP弹窗实验", "TEST_EU_UMP", 2},
        {"1-52关增加块数关卡实验", "TEST_1_52_Level_V3", 3},
        {"上层请求完毕后，请求下层广告", "TEST_Inter_Price_Cache", 2},
        {"仅第五关出现一个插页广告的实验", "TEST_Level5_Inter", 2},
        {"新增条子表现效果实验", "TEST_Mahjong_Bamboo_V18", 2},
        {"新增字牌表现效果实验", "TEST_Mahjong_Honor_V18", 3},
        {"麻将撞击音效实验 ", "TEST_Voice_Crush", 4},
        {"Max聚合实验调整", "TEST_Mahjong_Max2025_V2", 2},
        {"双聚合实验", "TEST_Mahjong_Max2025", 2},
    };
    return rows;
}

std::optional<int> DebugPanel::ParseLevel(const std::string& text)
{
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, level);
    // The whole text has to be a number. "12" gives 12; "12a" stops before the end and gives
    // nothing, as do an empty text, a leading space or plus sign, and a value too large for int. A
    // minus sign is accepted, so "-3" gives -3: the range isn't checked here.
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return level;
}

std::string DebugPanel::SliderLabel(const char* name, float value)
{
    // Two decimals, so 0.5 under the name "Amplitude" reads "Amplitude: 0.50".
    return fmt::format("{}: {:.2f}", name, value);
}

void DebugPanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    // The paths below are relative to the panel and have to match the layout's object names, plus
    // signs included. A renamed object has to be renamed here too.
    const std::string content = kContent;
    Message = BindChild<Lumo::MyTMP>(*this, content + "+Message");
    // Image and input field are two components of the same object, hence the same path twice.
    Level_Image = BindChild<Engine::Image>(*this, content + "Level/+Level");
    Level_Input = BindChild<Engine::InputField>(*this, content + "Level/+Level");
    SkipLevel = BindChild<MyButton>(*this, content + "Level/+SkipLevel");
    LastLevel = BindChild<MyButton>(*this, content + "Level/+LastLevel");
    NextLevel = BindChild<MyButton>(*this, content + "Level/+NextLevel");
    PassLevel = BindChild<MyButton>(*this, content + "Level/+PassLevel");
    FailedLevel = BindChild<MyButton>(*this, content + "Level/+FailedLevel");
    AddProp = BindChild<MyButton>(*this, content + "Props/+AddProp");
    Creative = BindChild<MyButton>(*this, content + "Ads/+Creative");
    Mediation = BindChild<MyButton>(*this, content + "Ads/+Mediation");
    Vibrate = BindChild<MyButton>(*this, content + "+Vibrate");
    Clean = BindChild<MyButton>(*this, content + "+Clean");
    FCM = BindChild<MyButton>(*this, content + "+FCM");
    Amplitude = BindChild<Engine::Slider>(*this, content + "Amplitude/+Amplitude");
    AmplitudeText = BindChild<Lumo::MyTMP>(*this, content + "Amplitude/+AmplitudeText");
    Frequency = BindChild<Engine::Slider>(*this, content + "Frequency/+Frequency");
    FrequencyText = BindChild<Lumo::MyTMP>(*this, content + "Frequency/+FrequencyText");
    Duration = BindChild<Engine::Slider>(*this, content + "Duration/+Duration");
    DurationText = BindChild<Lumo::MyTMP>(*this, content + "Duration/+DurationText");
    Close = BindChild<MyButton>(*this, "Content/+Close");
}

void DebugPanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    // Tested before anything is filled or attached, so with the tools off no button gets a
    // listener and no row is built.
    if (Lumo::AppConfig::S()->debugToolMode != Lumo::AppConfig::DebugTool_MODE::Open)
    {
        Lumo::Log::w("[DebugPanel] the debug tools are off");
        CloseSelfPanel();
        return;
    }
    InitView();
    AddListeners();
    BuildAbTestRows();
}

void DebugPanel::InitView()
{
    // Has to come before the sliders are filled, because they take their values from
    // VibrateHelper.
    VibrateHelper::InitDebugSave();
    // Set without notifying, so that filling the sliders isn't taken for a user's change and saved
    // back.
    if (Amplitude)
        Amplitude->SetValueWithoutNotify(VibrateHelper::Amplitude);
    if (Frequency)
        Frequency->SetValueWithoutNotify(VibrateHelper::Frequency);
    if (Duration)
        Duration->SetValueWithoutNotify(VibrateHelper::Duration);
    // The silent setters don't trigger the labels, so they are written by hand, after all three
    // values are in place.
    UpdateSliderLabels();
    if (Level_Input)
        Level_Input->SetTextWithoutNotify(std::to_string(LevelMgr::S()->Level()));
    UpdateMessage();
}

void DebugPanel::AddListeners()
{
    // Skips a button that wasn't bound, so the list below needs no checks of its own.
    const auto listen = [](const Engine::Ref<MyButton>& button, std::function<void()> listener)
    {
        if (button)
            button->AddListener(std::move(listener));
    };
    listen(Close, [this] { CloseSelfPanel(); });
    // The click handler can't wait for the task, so Forget lets it run on by itself.
    listen(SkipLevel, [this] { OnSkipLevelClick().Forget(); });
    listen(LastLevel, [this] { OnLastLevelClick().Forget(); });
    listen(NextLevel, [this] { OnNextLevelClick().Forget(); });
    listen(PassLevel, [this] { OnPassLevelClick(); });
    listen(FailedLevel, [this] { OnFailedLevelClick(); });
    listen(AddProp, [this] { OnAddPropClick(); });
    listen(Vibrate, [] { VibrateHelper::Vibrate(); });
    listen(Creative, [] { Sdk::Ads::MaxSdk::ShowCreativeDebugger(); });
    listen(Mediation, [] { Sdk::Ads::MaxSdk::ShowMediationDebugger(); });
    listen(Clean, [this] { OnCleanClick(); });
    listen(FCM, [this] { OnFCMClick(); });
    // Any slider that moves calls the same handler, which reads all three again and ignores the
    // value passed in.
    for (Engine::Slider* slider : {Amplitude.Get(), Frequency.Get(), Duration.Get()})
        if (slider)
            slider->onValueChanged() += Engine::Action<float>::Bind(this, &DebugPanel::OnSliderChange);
}

void DebugPanel::BuildAbTestRows()
{
    // Both the template row and its parent are needed; without either the panel simply has no A/B
    // section.
    if (!testItem || !testItems)
        return;
    for (const AbTestRow& row : AbTestRows())
    {
        DebugAbTestItem* copy = Engine::Object::Instantiate(testItem.Get(), testItems.Get());
        if (!copy)
            continue;
        // Activates the copy itself, so the template can stay inactive in the layout.
        copy->gameObject()->SetActive(true);
        copy->Init(row.title, row.key, row.groups);
        _rows.emplace_back(copy);
    }
}

void DebugPanel::UpdateMessage()
{
    if (!Message)
        return;
    LevelMgr* levels = LevelMgr::S();
    Message->SetText("Level = " + std::to_string(levels->Level()) +
                     "\nSeed Count = " + std::to_string(levels->LevelInfo().seeds.size()) +
                     "\nSeed Index = " + std::to_string(levels->LevelCache().seed) +
                     "\nCountry = " + GameScripts::Core::Utilities::LocationUtilities::GetCountyCode());
}

void DebugPanel::UpdateSliderLabels()
{
    if (AmplitudeText && Amplitude)
        AmplitudeText->SetText(SliderLabel("Amplitude", Amplitude->value()));
    if (FrequencyText && Frequency)
        FrequencyText->SetText(SliderLabel("Frequency", Frequency->value()));
    if (DurationText && Duration)
        DurationText->SetText(SliderLabel("Duration", Duration->value()));
}

void DebugPanel::OnSliderChange(float value)
{
    (void)value;
    UpdateSliderLabels();
    // The three values are saved as one set, with 0 standing in for a slider that isn't there.
    VibrateHelper::DebugSave(Amplitude ? Amplitude->value() : 0, Frequency ? Frequency->value() : 0,
                             Duration ? Duration->value() : 0);
}

Engine::Task<> DebugPanel::OnSkipLevelClick()
{
    const std::optional<int> level = ParseLevel(Level_Input ? Level_Input->text() : std::string());
    // Text that isn't a whole number leaves the level as it is, with no message.
    if (!level)
        co_return;
    Engine::Task<> jump = LevelMgr::S()->DebugUpdateToLevel(*level);
    // The rest waits for the jump to finish, so listeners and the message see the new level.
    co_await jump;
    AfterLevelChange();
}

Engine::Task<> DebugPanel::OnLastLevelClick()
{
    Engine::Task<> jump = LevelMgr::S()->DebugUpdateToLastLevel();
    co_await jump;
    AfterLevelChange();
}

Engine::Task<> DebugPanel::OnNextLevelClick()
{
    Engine::Task<> jump = LevelMgr::S()->DebugUpdateToNextLevel();
    co_await jump;
    AfterLevelChange();
}

void DebugPanel::AfterLevelChange()
{
    // Listeners hear of the change before the panel's own text is rebuilt from LevelMgr.
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::DebugChangeLevel);
    UpdateMessage();
}

void DebugPanel::OnPassLevelClick()
{
    // Sent while the panel is still open; the fail button below closes the panel first and sends
    // afterwards.
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::DebugPassLevel);
    CloseSelfPanel();
}

void DebugPanel::OnFailedLevelClick()
{
    CloseSelfPanel();
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::DebugFailedLevel);
}

void DebugPanel::OnAddPropClick()
{
    // Each tap requests 99 more of both props; no other kind is added.
    UserMgr::S()->AddProp(RewardType::Shuffle, 99);
    UserMgr::S()->AddProp(RewardType::Hint, 99);
}

void DebugPanel::OnCleanClick()
{
    CPlayerPrefs::DeleteAll();
    // Quits straight after the wipe, so play doesn't carry on with values read before it.
    Engine::Application::Quit();
}

void DebugPanel::OnFCMClick()
{
    const std::string token = SaveData::FCMToken();
    // An empty token leaves the clipboard untouched and only shows the failure message.
    if (token.empty())
    {
        PanelHelper::ShowMessage("Copy Failed, Token is null", kToastTime);
        return;
    }
    Kelvo::Tools::NativeTools::CopyTextToClipboard(token);
    PanelHelper::ShowMessage("Copy Succeed", kToastTime);
}

} // namespace MainGame
