#pragma once
// The top-layer panel of toasts and the loading spinner. PanelHelper opens it on first use and nothing closes it.
// A new effect panel shows nothing until asked.
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Effect/GameMessage.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <string>

class EffectPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(EffectPanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(EffectPanel, "EffectPanel", 0, 0)

public:
    Engine::Ref<Engine::CanvasGroup> Message_Group;
    Engine::Ref<GameMessage> Message_GameMessage;
    Engine::Ref<Engine::Image> Loading;

    void ShowMessage(const std::string& message, float time);
    void ShowLoading();
    void HideLoading();
    void RemoveEffect();

    void AutoUIInit() override;
    void OnUIInit() override;

private:
    void SetLoadingShown(bool shown);
};
