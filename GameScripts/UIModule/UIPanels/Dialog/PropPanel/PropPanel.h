#pragma once
// The prop offer, opened with the RewardType of the prop the player ran out of. Minimal for now: the prop's title and
// text, and a close button.
#include "Engine/Core/Ref.h"
#include "GameScripts/Data/RewardType.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyText.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

namespace MainGame
{

class PropPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(PropPanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(PropPanel, "PropPanel", 0, 0)

public:
    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;

    RewardType rewardType() const { return _rewardType; }

private:
    RewardType _rewardType = RewardType::None;
    bool _closing = false;
    Engine::Ref<Lumo::MyText> Title;
    Engine::Ref<Lumo::MyText> Text;
    Engine::Ref<MyButton> Close;
};

} // namespace MainGame
