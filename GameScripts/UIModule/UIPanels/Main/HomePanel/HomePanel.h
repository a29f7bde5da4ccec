#pragma once
// The screen between levels: the scene background, the Play button labelled with the level to be played, and the
// settings button. The screen fades in over 0.5 s, then the Play button over 0.4 s; Play and Settings react only
// once the screen's fade has finished. Play opens the game screen and closes this screen 0.5 s later; taps after the
// first Play are ignored, so the game screen is asked for and the close scheduled once.
//
// Opened with one argument, fromGame (bool): false from the splash, true from the game screen's Back.
#include "Engine/Core/Ref.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RawImage.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/Widgets/SafeBackground.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <string>

namespace MainGame
{

class HomePanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(HomePanel, Lumo::AbstractPanel, group)
    LUMO_UI_INFO_CONFIG(HomePanel, "HomePanel", 0, 0)

public:
    static constexpr float FadeTime = 0.5f;
    static constexpr float PlayFadeTime = 0.4f;
    static constexpr float CloseDelay = 0.5f;

    Engine::Ref<Engine::CanvasGroup> group;

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;
    void OnClose() override;

    // The Play button's text for `level`: the localised "Level", a blank, the number.
    static std::string LevelLabel(int level);

    bool fromGame() const { return _fromGame; }
    bool entered() const { return _entered; }
    bool leaving() const { return _leaving; }

private:
    void PlayEntry();
    void UpdateLevel();
    void OnPlayClick();
    void OnSettingsClick();
    void OnLanguageChange(int key, const Engine::Args& args);

    bool _fromGame = false;
    bool _entered = false;
    bool _leaving = false;
    Engine::Ref<Engine::RawImage> Background_Image;
    Engine::Ref<SafeBackground> Background_SafeBackground;
    Engine::Ref<MyButton> Settings;
    Engine::Ref<MyButton> Play_MyButton;
    Engine::Ref<Engine::CanvasGroup> Play_Group;
    Engine::Ref<Lumo::MyTMP> Level;
};

} // namespace MainGame
