#include "GameScripts/UIModule/UIPanels/Dialog/PropPanel/PropPanel.h"

#include "GameScripts/UIModule/UIPanels/UIBind.h"

namespace MainGame
{

void PropPanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Title = BindChild<Lumo::MyText>(*this, "Content/Title");
    Text = BindChild<Lumo::MyText>(*this, "Content/+Text");
    Close = BindChild<MyButton>(*this, "Content/+Close");
}

void PropPanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    _rewardType = args.Get<RewardType>(0, RewardType::None);
    const bool shuffle = _rewardType == RewardType::Shuffle;
    using Lumo::LanguageDefine;
    if (Title)
        Title->SetKeyValue(shuffle ? LanguageDefine::Popup_Shuffle_Title : LanguageDefine::Popup_Hint_Title, {});
    if (Text)
        Text->SetKeyValue(shuffle ? LanguageDefine::Popup_Shuffle_Text : LanguageDefine::Popup_Hint_Text, {});
    if (Close)
        Close->AddListener(
            [this]
            {
                if (_closing)
                    return;
                _closing = true;
                CloseSelfPanel();
            });
}

} // namespace MainGame
