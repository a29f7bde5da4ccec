/*
 * Looks up the toast box and the spinner by node name and forwards show and hide calls to them.
 * AutoUIInit has to fill the references before OnUIInit clears the panel through RemoveEffect; a
 * missing part is skipped by a null test.
 */
#include "GameScripts/UIModule/Components/Effect/EffectPanel.h"

#include "Engine/Core/GameObject.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIFinder.h"

void EffectPanel::AutoUIInit()
{
    AbstractPanel::AutoUIInit();
    // The fade group and the toast script sit on the same node.
    Message_Group = Lumo::UIFinder::Find<Engine::CanvasGroup>(transform(), "+Message");
    Message_GameMessage = Lumo::UIFinder::Find<GameMessage>(transform(), "+Message");
    Loading = Lumo::UIFinder::Find<Engine::Image>(transform(), "+Loading");
}

void EffectPanel::OnUIInit()
{
    AbstractPanel::OnUIInit();
    RemoveEffect();
}

void EffectPanel::ShowMessage(const std::string& message, float time)
{
    if (Message_GameMessage)
        Message_GameMessage->ShowMessage(message, time);
}

void EffectPanel::ShowLoading()
{
    SetLoadingShown(true);
}

void EffectPanel::HideLoading()
{
    SetLoadingShown(false);
}

void EffectPanel::RemoveEffect()
{
    if (Message_GameMessage)
        Message_GameMessage->HideMessage();
    SetLoadingShown(false);
}

void EffectPanel::SetLoadingShown(bool shown)
{
    if (Loading)
        Loading->gameObject()->SetActive(shown);
}
