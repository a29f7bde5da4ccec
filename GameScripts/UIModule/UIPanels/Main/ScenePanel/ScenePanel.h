#pragma once
// The scene change between two levels, opened by the success screen after the last level of a scene: the next
// scene's picture, its level band, title and text, and Continue, which starts the next level on the game screen.
// A plain full screen (no mask, no pop-in); it closes at once.
//
// Decisions:
// - Continue runs once: a second tap while the screen closes sends no second PlayNext or SceneChange.
#include "Engine/Core/Ref.h"
#include "GameScripts/Model/SceneInfo.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/Widgets/SafeBackground.h"
#include "GameScripts/UIModule/Components/Widgets/SceneBackground.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

namespace MainGame
{

class ScenePanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(ScenePanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(ScenePanel, "ScenePanel", 0, 0)

public:
    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;

    const SceneInfo& info() const { return _info; }

private:
    void InitView();
    void OnContinueClick();
    // The text of `key` in the current language, or `text` unchanged when there is no key.
    static std::string KeyOrText(const std::string& key, const std::string& text);

    SceneInfo _info;
    bool _closing = false;
    Engine::Ref<SafeBackground> Background_SafeBackground;
    Engine::Ref<SceneBackground> Background_SceneBackground;
    Engine::Ref<Lumo::MyTMP> Level;
    Engine::Ref<Lumo::MyTMP> Title;
    Engine::Ref<Lumo::MyTMP> Message;
    Engine::Ref<MyButton> Continue;
};

} // namespace MainGame
