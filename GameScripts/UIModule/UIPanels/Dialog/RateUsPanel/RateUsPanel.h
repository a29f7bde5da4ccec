#pragma once
// The rating dialog, queued by RateUsMgr after levels 9 and 300 with the level's best score and the score just
// reached. The player picks one to five stars (the first pick grows the card and enables Submit), sees a face and
// a text for the pick, and submits it; five stars start the in-app review flow and stop further requests. Every
// way out opens the success screen with the two scores.
//
// Decisions:
// - Submit and the X commit the dialog once (BaseDialogPanel::TryCommit): one submit count, one event, one review
//   request and one success screen. A tap during the pop-in does nothing, so the success screen never opens below
//   a dialog that stays; star taps after the commit are ignored.
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/RateUs/RateUsStar.h"
#include "GameScripts/UIModule/UIPanels/Dialog/BaseDialogPanel/BaseDialogPanel.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <string>
#include <vector>

namespace MainGame
{

class RateUsPanel : public BaseDialogPanel
{
    ENGINE_COMPONENT_DERIVED(RateUsPanel, BaseDialogPanel, background, content, stars, emojis)
    LUMO_UI_INFO_CONFIG(RateUsPanel, "RateUsPanel", 0, 0)

public:
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr Engine::Vector2 kBackgroundSize{950, 806};
    static constexpr Engine::Vector2 kContentSize{874, 342};

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> content;
    std::vector<Engine::Ref<RateUsStar>> stars;
    std::vector<Engine::Ref<Engine::Sprite>> emojis;

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using BaseDialogPanel::OnPanelOpen;

    int maxScore() const { return _maxScore; }
    int score() const { return _score; }
    int star() const { return _star; }
    bool showed() const { return _showed; }

private:
    void OnRateUsStarClick(int id);
    Engine::Task<> UpdateContent();
    void OnSubmitClick();
    void OnCloseClick();
    void OpenSucceed() const;

    int _star = 0;
    bool _showed = false;
    std::vector<std::string> _keys;
    int _count = 0;
    int _maxScore = 0;
    int _score = 0;
    Engine::Ref<Lumo::MyTMP> Title;
    Engine::Ref<MyButton> Close;
    Engine::Ref<Lumo::MyTMP> Message_MyTMP;
    Engine::Ref<Engine::Image> Emoji;
    Engine::Ref<MyButton> Submit;
};

} // namespace MainGame
