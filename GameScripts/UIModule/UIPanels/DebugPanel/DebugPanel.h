#pragma once
// The developer panel opened by the debug tools' floating button: level jumps, pass and fail, props, the haptic
// tuning and a test pulse, the ad network's debuggers, A/B group switches, the push token's copy and a full wipe.
// It opens only while the configuration asset's debug-tool switch is on; otherwise it closes itself at once.
// Main thread only.
#include "Engine/Core/Ref.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Slider.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/UIPanels/DebugPanel/DebugAbTestItem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <optional>
#include <string>

namespace MainGame
{

class DebugPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(DebugPanel, Lumo::AbstractPanel, testItems, testItem)
    LUMO_UI_INFO_CONFIG(DebugPanel, "DebugPanel", 0, 0)

public:
    struct AbTestRow
    {
        const char* title;
        const char* key;
        int groups;
    };
    static const std::vector<AbTestRow>& AbTestRows();

    Engine::Ref<Engine::Transform> testItems;
    Engine::Ref<DebugAbTestItem> testItem;

    // The level typed into the input: an integer, or nothing.
    static std::optional<int> ParseLevel(const std::string& text);
    static std::string SliderLabel(const char* name, float value);

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;

    const std::vector<Engine::Ref<DebugAbTestItem>>& rows() const { return _rows; }

private:
    static constexpr float kToastTime = 2.5f;
    static constexpr const char* kContent = "Content/Scroll View/Viewport/Content/";

    void InitView();
    void AddListeners();
    void BuildAbTestRows();
    void UpdateMessage();
    void UpdateSliderLabels();
    void OnSliderChange(float value);
    Engine::Task<> OnSkipLevelClick();
    Engine::Task<> OnLastLevelClick();
    Engine::Task<> OnNextLevelClick();
    void AfterLevelChange();
    void OnPassLevelClick();
    void OnFailedLevelClick();
    void OnAddPropClick();
    void OnCleanClick();
    void OnFCMClick();

    std::vector<Engine::Ref<DebugAbTestItem>> _rows;
    Engine::Ref<Lumo::MyTMP> Message;
    Engine::Ref<Engine::Image> Level_Image;
    Engine::Ref<Engine::InputField> Level_Input;
    Engine::Ref<MyButton> SkipLevel;
    Engine::Ref<MyButton> LastLevel;
    Engine::Ref<MyButton> NextLevel;
    Engine::Ref<MyButton> PassLevel;
    Engine::Ref<MyButton> FailedLevel;
    Engine::Ref<MyButton> AddProp;
    Engine::Ref<MyButton> Creative;
    Engine::Ref<MyButton> Mediation;
    Engine::Ref<MyButton> Vibrate;
    Engine::Ref<MyButton> Clean;
    Engine::Ref<MyButton> FCM;
    Engine::Ref<Engine::Slider> Amplitude;
    Engine::Ref<Lumo::MyTMP> AmplitudeText;
    Engine::Ref<Engine::Slider> Frequency;
    Engine::Ref<Lumo::MyTMP> FrequencyText;
    Engine::Ref<Engine::Slider> Duration;
    Engine::Ref<Lumo::MyTMP> DurationText;
    Engine::Ref<MyButton> Close;
};

} // namespace MainGame
